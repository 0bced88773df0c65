// The headless run.
#include "app/HeadlessRun.h"

#include "app/AssetsDir.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "common/SaveFile.h"
#include "platform/Screenshot.h"
#include "runtime/Clock.h"
#include "runtime/DrawList.h"
#include "system/Program.h"
#include "table/Game.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace six {

namespace {

volatile std::sig_atomic_t quitRequested = 0;

void requestQuit() {
    quitRequested = 1;
}

// Reads the script as a stream, at most kMaxScriptBytes of it. Nothing when a quit request came
// while it was read (a read waiting on standard input returns then).
std::optional<Script> readScript(const std::string& file) {
    const std::string name = file == "-" ? "on standard input" : file;
    auto refuse = [&](const std::string& why) { return UsageError("the script " + name + why); };
    std::ifstream named;
    std::FILE* in = stdin;
    if (file != "-") {
        const auto path = utf8Path(file);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec))
            throw refuse(" is a folder");
        named.open(path, std::ios::binary);
        if (!named)
            throw refuse(" cannot be read: " + std::generic_category().message(errno));
        in = nullptr;
    }
    ScriptReader reader;
    std::int64_t total = 0;
    char buf[1 << 16];
    for (;;) {
        size_t n = 0;
        bool failed = false;
        if (in) {
            n = std::fread(buf, 1, sizeof buf, in);
            failed = n == 0 && std::ferror(in);
            std::clearerr(in);
        } else {
            named.read(buf, sizeof buf);
            n = static_cast<size_t>(named.gcount());
            failed = n == 0 && named.bad();
        }
        if (quitRequested)
            return std::nullopt;
        if (failed && errno == EINTR)
            continue;
        if (failed)
            throw refuse(" cannot be read: " + std::generic_category().message(errno));
        if (n == 0)
            return reader.finish();
        total += static_cast<std::int64_t>(n);
        if (total > kMaxScriptBytes)
            throw refuse(" is longer than " + std::to_string(kMaxScriptBytes >> 20) +
                         " MiB, the most a script may hold");
        reader.feed(std::string_view(buf, n));
    }
}

} // namespace

int runHeadless(const Options& o, const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
    // A quit request ends the run after the frame that is running, the save file whole; a second
    // one ends it at once.
    sys::onQuitRequest(requestQuit);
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
    Game game({images, layout, dataDir, clock ? &*clock : nullptr, o.rngSeed});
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
