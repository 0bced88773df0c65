// sixsquares: the table game in a window, or headless for replays; every start-up failure ends
// here in one line on stderr (in a window, a save file the game cannot use is told in a message
// box too). SIGINT and SIGTERM end it with its exit code in every state: 0 once it has run, 1
// with the message box open.
#include "app/AssetsDir.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Printable.h"
#include "app/QuitSignals.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "app/WindowedRun.h"
#include "common/Layout.h"
#include "common/SaveFile.h"
#include "platform/window/MessageBox.h"
#include "runtime/ImageManifest.h"
#include "runtime/QuitRequest.h"
#include "sound/Synth.h"
#include "system/Heap.h"
#include "system/Program.h"

#include <SDL.h> // SDL's own entry, where a system wants one
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace {

// One line on standard error, whatever bytes the reason holds (a path, a script's text).
void report(const std::string& what) {
    std::fprintf(stderr, "sixsquares: %s\n", six::printable(what).c_str());
}

int exportSounds(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        report("cannot make the folder " + dir.string() + ": " + ec.message());
        return six::kExitFailure;
    }
    for (six::SoundId id : six::kSoundIds) {
        if (six::quitRequested())
            return six::kExitOk;
        const auto path = dir / (std::string(six::soundName(id)) + ".wav");
        errno = 0;
        if (!six::writeWav(six::synthesize(id), path)) {
            const int why = errno;
            report("cannot write " + path.string() +
                   (why != 0 ? ": " + std::generic_category().message(why) : std::string()));
            return six::kExitFailure;
        }
    }
    return six::kExitOk;
}

int run(const six::Options& o) {
    if (o.exportSounds)
        return exportSounds(*o.exportSounds);
    const auto assets = six::findAssetsDir(o.assetsDir, six::executableDir());
    const auto layout = six::Layout::load(assets);
    const auto images = six::ImageManifest::load(assets);
    const auto dataDir = o.dataDir ? *o.dataDir : six::defaultDataDir();
    if (o.headless)
        return six::runHeadless(o, images, layout, assets, dataDir);
    // Held until the game has ended, taken before the window opens: one game per data folder.
    const six::SaveFolderLock folder(dataDir);
    if (six::quitRequested())
        return six::kExitOk; // asked to end before the window opened
    // The quit signals stay ours: the window ends on the quit request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return six::runWindowed(images, layout, assets, dataDir, o.fullscreen, o.lang);
}

// The message box of a start failure; a quit request ends it too (app/QuitSignals.h).
void showStartFailureBox(const std::string& reason) {
    if (six::quitRequested())
        return; // asked to end: the line on stderr is all
    six::showEndedByQuit(six::showStartFailure, reason);
}

} // namespace

int main(int argc, char** argv) {
    six::sys::keepHeapSmall();
    six::sys::prepareStandardStreams();
    six::catchQuitSignals();
    const six::CommandLine cl = six::parseCommandLine(argc, argv);
    if (cl.exitCode) {
        (cl.messageIsError ? std::cerr : std::cout) << cl.message;
        return *cl.exitCode;
    }
    try {
        return run(cl.options);
    } catch (const six::ScriptStopped& e) {
        report(e.what());
        return six::kExitScriptStopped;
    } catch (const six::ScriptError& e) {
        report(e.what());
        return six::kExitUsage;
    } catch (const six::UsageError& e) {
        report(e.what());
        return six::kExitUsage;
    } catch (const six::SaveFileError& e) {
        report(e.what());
        if (!cl.options.headless)
            showStartFailureBox(six::printable(e.what()));
        return six::kExitFailure;
    } catch (const std::exception& e) {
        report(e.what());
        return six::kExitFailure;
    }
}
