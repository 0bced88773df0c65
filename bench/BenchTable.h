// A started table for the benchmarks: the real layout and images, a fixed clock, seeded random
// sources, silent audio and a temporary data folder removed afterwards.
#pragma once

#include "core/Layout.h"
#include "core/Table.h"
#include "runtime/Audio.h"
#include "runtime/Canvas.h"
#include "runtime/Clock.h"
#include "runtime/ImageManifest.h"
#include "runtime/Random.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace six {

struct BenchTable {
    explicit BenchTable(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              ("sixsquares-" + name + "-" + std::to_string(::getpid()))),
          images(ImageManifest::load(SIX_ASSETS_DIR)), layout(Layout::load(SIX_ASSETS_DIR)),
          clock(LocalTime{15, 6, 2026, 14, 0, 0}), random(clock, 1), sparkRandom(clock, 2) {
        std::filesystem::create_directories(dir);
        table = std::make_unique<Table>(
            Table::Services{images, layout, clock, random, sparkRandom, audio, dir});
        table->start();
    }
    ~BenchTable() {
        table.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchTable(const BenchTable&) = delete;
    BenchTable& operator=(const BenchTable&) = delete;

    // One frame as the app runs it: the logic frame, then the draw list.
    void frame() {
        table->step();
        canvas.clear();
        table->draw(canvas);
    }

    std::filesystem::path dir;
    ImageManifest images;
    Layout layout;
    FixedClock clock;
    Random random;
    Random sparkRandom;
    NullAudio audio;
    RecordingCanvas canvas;
    std::unique_ptr<Table> table;
};

} // namespace six
