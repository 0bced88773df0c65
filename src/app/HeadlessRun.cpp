// The headless run.
#include "app/HeadlessRun.h"

#include "app/AssetsDir.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "common/SaveFile.h"
#include "platform/draw/Screenshot.h"
#include "runtime/Clock.h"
#include "runtime/DrawList.h"
#include "runtime/QuitRequest.h"
#include "table/Game.h"

#include <cerrno>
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

// Reads the script as a stream, at most kMaxScriptBytes of commands in it (its comments and
// blank lines are read and dropped, however long). Nothing when a quit signal came while it was
// read.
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
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (quitRequested())
            return std::nullopt;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw refuse(" cannot be read: " + std::generic_category().message(errno));
        if (n == 0)
            return reader.finish();
        reader.feed(std::string_view(buf, static_cast<size_t>(n)));
        if (reader.commandBytes() > kMaxScriptBytes)
            throw refuse(" holds more than " + std::to_string(kMaxScriptBytes >> 20) +
                         " MiB of commands, the most a script may hold");
    }
}

// A screenshot that could not be written at the end is told before anything runs: its folder
// must be there and writable, and the file no folder.
void checkScreenshotPlace(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    auto refuse = [&](const std::string& why) {
        return std::runtime_error("cannot write the screenshot " + file.string() + ": " + why);
    };
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        throw refuse(std::generic_category().message(errno));
    if (!S_ISDIR(st.st_mode))
        throw refuse(std::generic_category().message(ENOTDIR));
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw refuse(std::generic_category().message(errno));
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw refuse(std::generic_category().message(EISDIR));
}

} // namespace

int runHeadless(const Options& o, const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
    std::optional<Script> script = Script{};
    if (o.script)
        script = readScript(*o.script);
    if (!script)
        return kExitOk; // asked to quit before anything ran

    std::optional<Screenshot> shot;
    if (o.screenshot) {
        checkScreenshotPlace(*o.screenshot);
        shot.emplace(images, assetsDir, layout.width, layout.height, o.scale);
    } else {
        checkImageFiles(images, assetsDir);
    }

    std::ofstream dumpFile;
    if (o.dump) {
        errno = 0;
        dumpFile.open(*o.dump, std::ios::binary | std::ios::trunc);
        if (!dumpFile)
            throw std::runtime_error(
                "cannot write the dump file " + o.dump->string() +
                (errno != 0 ? ": " + std::generic_category().message(errno) : std::string()));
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
    replay.stopWhen(&quitRequestFlag);
    try {
        replay.run(*script, o.frames);
    } catch (const ScriptStopped&) {
        // What ran until then was played: a balance whose write failed gets its last try, and
        // the screenshot of a run that did not finish is not written.
        game.table().save().saveUnsavedBalance();
        throw;
    }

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
