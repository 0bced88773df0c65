// A started game for the benchmarks: the real layout and images, a fixed clock, a seed, silent
// audio and a temporary data folder removed afterwards.
#pragma once

#include "common/Kind.h"
#include "common/Layout.h"
#include "runtime/Clock.h"
#include "runtime/DrawList.h"
#include "runtime/ImageManifest.h"
#include "table/Game.h"
#include "turn/Square.h"
#include "turn/tien.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace six {

// A house chip on its way, and where it set out from.
struct FlyingChip {
    Tien* chip;
    Vec2 start;
};

// `resting` stakes lying on the six squares around their centres, then `flying` house chips
// setting out from around the house spot to the squares, made in that order as in a turn,
// each rotated by whole degrees as the table gives them.
inline std::vector<FlyingChip> placeChips(Table& table, const ImageManifest& images, int resting,
                                          int flying) {
    Random& random = table.random();
    const Vec2 house = table.the(Kind::vitri1).pos();
    std::vector<FlyingChip> out;
    for (int i = 0; i < resting + flying; ++i) {
        const Symbol s = kSymbols[static_cast<size_t>(i % kSymbolCount)];
        const Square& sq = Square::of(table, s);
        auto& chip = static_cast<Tien&>(table.spawn(Kind::tien, sq.x, sq.y));
        chip.image = images.find(chipImageName(i % kChipCount));
        chip.bayvex = sq.x;
        chip.bayvey = sq.y;
        chip.angle = static_cast<double>(random.integer(0, 360));
        if (i < resting) {
            chip.vitri = Tien::kStake;
            chip.counter(i % kChipCount, s) = 1;
            chip.x = sq.x + static_cast<double>(random.integer(-80, 80));
            chip.y = sq.y + static_cast<double>(random.integer(-80, 80));
        } else {
            chip.vitri = Tien::kHouse;
            chip.bayve = chipSymbolCode(s);
            chip.x = house.x + static_cast<double>(random.integer(-100, 100));
            chip.y = house.y + static_cast<double>(random.integer(-100, 100));
            chip.moveToward(sq.pos(), Tien::kHouseSpeed);
            out.push_back({&chip, chip.pos()});
        }
    }
    return out;
}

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

    using Flying = FlyingChip;
    // `resting` stakes on the squares, then `flying` house chips (see placeChips below).
    std::vector<Flying> placeChips(int resting, int flying) {
        return six::placeChips(*table, images, resting, flying);
    }
};

} // namespace six
