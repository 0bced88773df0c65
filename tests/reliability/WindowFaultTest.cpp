// The windowed game on a virtual X display, shrunk to 1 x 1 and back, hidden for seconds and
// shown again, and losing focus: it goes on running and quits cleanly afterwards.
#include "ProcessRun.h"
#include "runtime/IniFile.h"
#include "support/TableFixture.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace six::test {
namespace {

namespace fs = std::filesystem;

// An X server of our own on the first free display number from 90 on.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int n = 90 + ::getpid() % 50; n < 200 && !server_; ++n) {
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            ProcessOptions options;
            options.args = {":" + std::to_string(n), "-screen",   "0",
                            "1024x1280x24",          "-nolisten", "tcp"};
            server_ = std::make_unique<ChildProcess>(SIX_XVFB, options);
            for (int i = 0; i < 100 && !fs::exists(socket) && server_->running(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Ours only if our server is still up (another may have taken the number first).
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!fs::exists(socket) || !server_->running()) {
                server_.reset();
                continue;
            }
            name_ = ":" + std::to_string(n);
        }
    }
    ~VirtualDisplay() {
        if (server_)
            server_->stop(SIGTERM);
    }
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

TEST(WindowFaultTest, ShrunkHiddenAndUnfocusedTheGameGoesOnAndQuitsCleanly) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "could not start Xvfb";
    TempDir data;
    ProcessOptions game;
    game.args = {"--data-dir", data.path().string()};
    game.environment = {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11",
                        "SDL_AUDIODRIVER=dummy"};
    // Under the sanitizers: the X and D-Bus client libraries keep a few hundred bytes to the end
    // of the process, from frames the leak checker cannot name; memory errors are still caught,
    // and the other runs of the game keep the leak check.
    const char* asan = std::getenv("ASAN_OPTIONS");
    game.environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                               (asan && *asan ? ":" : "") + "detect_leaks=0");
    ChildProcess running(gameBinary(), game);

    ProcessOptions poke;
    poke.args = {"Six Squares"};
    poke.environment = {"DISPLAY=" + display.name()};
    poke.limit = std::chrono::seconds(60);
    const ProcessResult poked = runProcess(SIX_XPOKE, poke);
    ASSERT_EQ(poked.exitCode, 0) << poked.errorText;

    ASSERT_TRUE(running.running()) << "the game ended while its window was poked";
    const ProcessResult r = running.stop(SIGTERM);
    EXPECT_TRUE(r.exited) << "ended by signal " << r.signal << ": " << r.errorText;
    EXPECT_EQ(r.exitCode, 0) << r.errorText;
    EXPECT_EQ(r.errorText.find("sixsquares:"), std::string::npos) << r.errorText;
    EXPECT_EQ(r.errorText.find("runtime error"), std::string::npos) << r.errorText;
    IniFile ini;
    ini.open(data.path() / "data4.ini");
    EXPECT_EQ(ini.readNumber("1", "diem", 0), 999);
}

} // namespace
} // namespace six::test
