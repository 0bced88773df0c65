// The headless run.
#include "app/HeadlessRun.h"

#include "app/AssetsDir.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "common/SaveFile.h"
#include "platform/draw/Screenshot.h"
#include "runtime/Clock.h"
#include "runtime/DrawList.h"
#include "table/Game.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace six {

namespace {

volatile std::sig_atomic_t quitRequested = 0;

extern "C" void requestQuit(int) {
    quitRequested = 1;
}

// SIGINT and SIGTERM end the run after the frame that is running, the save file whole; a second
// one ends it at once. A read of the script is not resumed, so a run still reading one ends too.
void catchQuitSignals() {
    struct sigaction quit {};
    quit.sa_handler = requestQuit;
    sigemptyset(&quit.sa_mask);
    quit.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &quit, nullptr);
    ::sigaction(SIGTERM, &quit, nullptr);
}

// Reads the script as a stream, at most kMaxScriptBytes of it. Nothing when a quit signal came
// while it was read.
std::optional<Script> readScript(const std::string& file) {
    const std::string name = file == "-" ? "on standard input" : file;
    auto refuse = [&](const std::string& why) { return UsageError("the script " + name + why); };
    int fd = STDIN_FILENO;
    if (file != "-") {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw refuse(" cannot be read: " + std::generic_category().message(errno));
    }
    struct Closer {
        int fd;
        ~Closer() {
            if (fd != STDIN_FILENO)
                ::close(fd);
        }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        throw refuse(" is a folder");
    ScriptReader reader;
    std::int64_t total = 0;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (quitRequested)
            return std::nullopt;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw refuse(" cannot be read: " + std::generic_category().message(errno));
        if (n == 0)
            return reader.finish();
        total += n;
        if (total > kMaxScriptBytes)
            throw refuse(" is longer than " + std::to_string(kMaxScriptBytes >> 20) +
                         " MiB, the most a script may hold");
        reader.feed(std::string_view(buf, static_cast<size_t>(n)));
    }
}

} // namespace

int runHeadless(const Options& o, const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
    catchQuitSignals();
    std::optional<Script> script = Script{};
    if (o.script)
        script = readScript(*o.script);
    if (!script)
        return kExitOk; // asked to quit before anything ran

    std::optional<Screenshot> shot;
    if (o.screenshot)
        shot.emplace(images, assetsDir, layout.width, layout.height, o.scale);
    else
        checkImageFiles(images, assetsDir);

    std::ofstream dumpFile;
    if (o.dump) {
        dumpFile.open(*o.dump, std::ios::binary | std::ios::trunc);
        if (!dumpFile)
            throw std::runtime_error("cannot write the dump file " + o.dump->string());
    }
    std::ostream& dump = o.dump ? static_cast<std::ostream&>(dumpFile) : std::cout;

    // Held until the run has ended: one game per data folder.
    const SaveFolderLock folder(dataDir);
    std::optional<FixedClock> clock;
    if (o.clock)
        clock.emplace(*o.clock, 0.0);
    // A replay's words are English unless asked: the same script draws the same table anywhere.
    Game game({images, layout, dataDir, clock ? &*clock : nullptr, o.rngSeed, nullptr, nullptr,
               o.lang, Lang::en});
    game.start();
    Replay replay(game, dump);
    replay.stopWhen(&quitRequested);
    replay.run(*script, o.frames);

    if (shot && !replay.stopped()) {
        if (replay.framesRun() == 0) {
            // A run of no frames has drawn nothing yet: the started table, drawn once.
            DrawList frame;
            game.drawBeforeFirstFrame(frame);
            shot->write(frame, *o.screenshot);
        } else {
            shot->write(replay.lastFrame(), *o.screenshot);
        }
    }
    return game.table().save().saveUnsavedBalance() ? kExitOk : kExitFailure;
}

} // namespace six
