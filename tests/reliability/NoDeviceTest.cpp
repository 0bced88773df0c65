// The windowed game without a display, and without a sound device: one clear line and a failing
// exit code for the first, a silent game that quits cleanly for the second.
#include "ProcessRun.h"
#include "runtime/IniFile.h"
#include "support/TableFixture.h"

#include <csignal>
#include <gtest/gtest.h>

namespace six::test {
namespace {

TEST(NoDeviceTest, NoDisplayEndsWithOneClearLineAndAFailingCode) {
    TempDir data;
    ProcessOptions options;
    options.args = {"--data-dir", data.path().string()};
    options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    options.limit = std::chrono::seconds(30);
    const ProcessResult r = runProcess(gameBinary(), options);
    ASSERT_FALSE(r.overran) << "the game waited for a display that is not there";
    ASSERT_TRUE(r.exited) << "ended by signal " << r.signal << ": " << r.errorText;
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.errorText.find("no display"), std::string::npos) << r.errorText;
    // One line of our own; a display library may add its own complaint before it.
    size_t ours = 0;
    for (size_t at = r.errorText.find("sixsquares:"); at != std::string::npos;
         at = r.errorText.find("sixsquares:", at + 1))
        ++ours;
    EXPECT_EQ(ours, 1u) << r.errorText;
}

TEST(NoDeviceTest, NoSoundDeviceGivesASilentGameThatQuitsCleanly) {
    TempDir data;
    ProcessOptions options;
    options.args = {"--data-dir", data.path().string()};
    // SDL's offscreen window stands in for a display; the sound driver does not exist.
    options.environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=no-such-driver"};
    options.killAfter = std::chrono::seconds(3);
    options.killSignal = SIGTERM; // SDL turns it into a quit request
    const ProcessResult r = runProcess(gameBinary(), options);
    ASSERT_TRUE(r.exited) << "ended by signal " << r.signal << ": " << r.errorText;
    EXPECT_EQ(r.exitCode, 0) << r.errorText;
    EXPECT_NE(r.errorText.find("no audio device"), std::string::npos) << r.errorText;
    // It really played: the table start wrote the first balance.
    IniFile ini;
    ini.open(data.path() / "data4.ini");
    EXPECT_EQ(ini.readNumber("1", "diem", 0), 999);
}

} // namespace
} // namespace six::test
