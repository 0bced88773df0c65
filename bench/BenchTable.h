// A started game for the benchmarks: the real layout and images, a fixed clock, a seed, silent
// audio and a temporary data folder removed afterwards.
#pragma once

#include "common/Layout.h"
#include "runtime/Clock.h"
#include "runtime/DrawList.h"
#include "runtime/ImageManifest.h"
#include "table/Game.h"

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
          clock(LocalTime{15, 6, 2026, 14, 0, 0}) {
        std::filesystem::create_directories(dir);
        game = std::make_unique<Game>(Game::Setup{images, layout, dir, &clock, 1});
        game->start();
        table = &game->table();
    }
    ~BenchTable() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchTable(const BenchTable&) = delete;
    BenchTable& operator=(const BenchTable&) = delete;

    // One of the game's frames: the logic frame, then the draw list.
    void frame() { game->frame(canvas); }

    std::filesystem::path dir;
    ImageManifest images;
    Layout layout;
    FixedClock clock;
    DrawList canvas;
    std::unique_ptr<Game> game;
    Table* table = nullptr;
};

} // namespace six
