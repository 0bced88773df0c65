// sixsquares: the table game in a window, or headless for replays; every start-up failure ends
// here in one line on stderr (in a window, a save file the game cannot use is told in a message
// box too).
#include "app/AssetsDir.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Script.h"
#include "app/WindowedRun.h"
#include "common/Layout.h"
#include "common/SaveFile.h"
#include "runtime/ImageManifest.h"
#include "sound/Synth.h"
#include "system/Program.h"

#include <SDL.h>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

int exportSounds(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (six::SoundId id : six::kSoundIds) {
        const auto path = dir / (std::string(six::soundName(id)) + ".wav");
        if (!six::writeWav(six::synthesize(id), path)) {
            std::fprintf(stderr, "sixsquares: cannot write %s\n", path.string().c_str());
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
    return six::runWindowed(images, layout, assets, dataDir, o.fullscreen);
}

// A player who started the game from a menu has no terminal to read the line in.
void showErrorBox(std::string reason) {
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    const std::string text = "Six Squares cannot start.\n\n" + reason + ".";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Six Squares", text.c_str(), nullptr);
}

} // namespace

int main(int argc, char** argv) {
    six::sys::prepareStandardStreams();
    const six::CommandLine cl = six::parseCommandLine(argc, argv);
    if (cl.exitCode) {
        (cl.messageIsError ? std::cerr : std::cout) << cl.message;
        return *cl.exitCode;
    }
    try {
        return run(cl.options);
    } catch (const six::ScriptError& e) {
        std::fprintf(stderr, "sixsquares: %s\n", e.what());
        return six::kExitUsage;
    } catch (const six::UsageError& e) {
        std::fprintf(stderr, "sixsquares: %s\n", e.what());
        return six::kExitUsage;
    } catch (const six::SaveFileError& e) {
        std::fprintf(stderr, "sixsquares: %s\n", e.what());
        if (!cl.options.headless)
            showErrorBox(e.what());
        return six::kExitFailure;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sixsquares: %s\n", e.what());
        return six::kExitFailure;
    }
}
