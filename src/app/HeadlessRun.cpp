// The headless run.
#include "app/HeadlessRun.h"

#include "app/AssetsDir.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "platform/Screenshot.h"
#include "runtime/Clock.h"
#include "runtime/DrawList.h"
#include "table/Game.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace six {

namespace {

std::string readScript(const std::string& file) {
    if (file == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>());
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw UsageError("cannot read the script file " + file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int runHeadless(const Options& o, const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
    const Script script = o.script ? parseScript(readScript(*o.script)) : Script{};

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

    std::optional<FixedClock> clock;
    if (o.clock)
        clock.emplace(*o.clock, 0.0);
    Game game({images, layout, dataDir, clock ? &*clock : nullptr, o.rngSeed});
    game.start();
    Replay replay(game, dump);
    replay.run(script, o.frames);

    if (shot) {
        if (replay.framesRun() == 0) {
            // A run of no frames has drawn nothing yet: the started table, drawn once.
            DrawList frame;
            game.table().draw(frame);
            shot->write(frame, *o.screenshot);
        } else {
            shot->write(replay.lastFrame(), *o.screenshot);
        }
    }
    return kExitOk;
}

} // namespace six
