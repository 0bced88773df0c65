// The headless run.
#include "app/HeadlessRun.h"

#include "app/AssetsDir.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "core/Table.h"
#include "platform/DrawList.h"
#include "platform/Screenshot.h"
#include "runtime/Audio.h"
#include "runtime/Clock.h"
#include "runtime/Random.h"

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

std::uint64_t sparkSeed(std::uint64_t seed) {
    return mix64(seed ^ 0x5A5A5A5A5A5A5A5AULL);
}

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

    std::unique_ptr<Clock> clock;
    if (o.clock)
        clock = std::make_unique<FixedClock>(*o.clock, 0.0);
    else
        clock = std::make_unique<RealClock>();
    std::unique_ptr<Random> random, sparks;
    if (o.rngSeed) {
        random = std::make_unique<Random>(*clock, *o.rngSeed);
        sparks = std::make_unique<Random>(*clock, sparkSeed(*o.rngSeed));
    } else {
        random = std::make_unique<Random>(*clock);
        sparks = std::make_unique<Random>(*clock);
    }
    NullAudio audio;

    Table table(Table::Services{images, layout, *clock, *random, *sparks, audio, dataDir});
    table.start();
    DrawList frame;
    Replay replay(
        table, frame, [&frame] { frame.clear(); }, dump);
    replay.run(script, o.frames);

    if (shot) {
        // A run of no frames has drawn nothing yet.
        if (replay.framesRun() == 0)
            table.draw(frame);
        shot->write(frame, *o.screenshot);
    }
    return kExitOk;
}

} // namespace six
