// legibility --seeds N --turns T: plays T turns on each of N seeded tables, every turn with
// stakes of random values on all six squares, and counts what a player would misread: chips at
// rest (stakes, and house chips where they stop) off their own square, over another square, a
// button or a spot, or hanging off the table; settled dice whose turned faces overlap; and the
// fewest frames the first house chip of a winning square is seen on that square.
#include "support/Turns.h"
#include "turn/tien.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace six::test {
namespace {

struct Counts {
    long turns = 0;
    long stakes = 0;       // stake chips that came to rest
    long houseStops = 0;   // house chips that stopped on their square
    long offOwnSquare = 0; // chips at rest that miss the region of their own square
    long overOtherSquare = 0;
    long overButton = 0; // a rack button, the shake button or the sound toggle
    long overSpot = 0;
    long offTable = 0;
    long throws = 0;
    long overlappingDice = 0;
    long firstHouseChips = 0;
    int fewestFramesInSight = 1 << 30;
};

// The corners of a square face of side w centred on p, turned counterclockwise by deg degrees
// (y grows downward).
std::array<Vec2, 4> faceCorners(Vec2 p, double w, double deg) {
    const double a = degToRad(deg), c = std::cos(a), s = std::sin(a), h = w / 2;
    std::array<Vec2, 4> out;
    const std::array<Vec2, 4> local = {{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
    for (size_t i = 0; i < 4; ++i)
        out[i] = {p.x + local[i].x * c + local[i].y * s, p.y - local[i].x * s + local[i].y * c};
    return out;
}

// Two convex quadrilaterals overlap unless an edge normal of one of them separates them.
bool overlap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
    for (const auto* poly : {&a, &b})
        for (size_t i = 0; i < 4; ++i) {
            const Vec2 p = (*poly)[i], q = (*poly)[(i + 1) % 4];
            const Vec2 n{q.y - p.y, p.x - q.x};
            auto span = [&](const std::array<Vec2, 4>& v) {
                double lo = 1e300, hi = -1e300;
                for (const Vec2& c : v) {
                    const double d = c.x * n.x + c.y * n.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = span(a);
            const auto [blo, bhi] = span(b);
            if (ahi <= blo || bhi <= alo)
                return false;
        }
    return true;
}

class Legibility {
public:
    Legibility(std::uint64_t seed, Counts& counts)
        : rig_(seed), rng_(seed * 0x9E3779B97F4A7C15ULL + 1), counts_(counts) {
        rig_.start();
        const Table& t = rig_.table();
        for (Symbol s : kSymbols)
            squares_.push_back(squareKind(s));
        for (int c = 0; c < kChipCount; ++c)
            buttons_.push_back(chipKind(c));
        buttons_.push_back(Kind::mosoc);
        buttons_.push_back(Kind::amthanh);
        width_ = t.layout().width;
        height_ = t.layout().height;
    }

    bool turn() {
        if (!shakeAndLand(rig_))
            return false;
        // Two stakes on every square in a shuffled order, then a few more anywhere.
        std::vector<Symbol> order;
        for (int round = 0; round < 2; ++round)
            order.insert(order.end(), kSymbols.begin(), kSymbols.end());
        for (int extra = static_cast<int>(rng_() % 7); extra > 0; --extra)
            order.push_back(kSymbols[rng_() % kSymbolCount]);
        std::shuffle(order.begin(), order.end(), rng_);
        for (Symbol s : order) {
            rig_.press(chipKind(static_cast<int>(rng_() % kChipCount)));
            step();
            rig_.release(squareKind(s));
            step();
        }
        for (int f = 0; f <= Mosoc::kLockFrames; ++f)
            step();
        checkDice();
        rig_.press(Kind::mosoc);
        step();
        if (button(rig_).trinhtu != 0)
            return false;
        for (int f = 0; f < 3000 && rig_.world().exists(Kind::tien); ++f)
            step();
        if (rig_.world().exists(Kind::tien) || !runUntilReadyToShake(rig_))
            return false;
        ++counts_.turns;
        return rig_.table().restarts() == 0;
    }

private:
    struct Seen {
        Vec2 at;
        Vec2 target;
        double vitri = 0;
    };
    // A house chip after it turned for the player: its square and its frames on it so far.
    struct Leaving {
        Kind square;
        int inSight = 0;
        bool first = false;
        bool done = false;
    };

    // One frame, then every chip looked at.
    void step() {
        rig_.run();
        std::map<std::uint64_t, Seen> now;
        rig_.world().each(Kind::tien, [&](Entity& e) {
            const auto& chip = static_cast<const Tien&>(e);
            now[e.serial()] = {e.pos(), {chip.bayvex, chip.bayvey}, chip.vitri};
            const auto before = seen_.find(e.serial());
            if (chip.vitri == Tien::kStake && e.speed == 0 && chip.bayvex != 0 &&
                std::abs(e.x - chip.bayvex) <= Tien::kStakeScatter &&
                std::abs(e.y - chip.bayvey) <= Tien::kStakeScatter &&
                rested_.insert(e.serial()).second) {
                // At rest on its square (a stake waits at the player spot for one frame first).
                ++counts_.stakes;
                checkAtRest(squareAt({chip.bayvex, chip.bayvey}), e.pos());
            }
            if (chip.vitri == Tien::kReturning && before != seen_.end() &&
                before->second.vitri == Tien::kHouse)
                houseChipStopped(e.serial(), before->second);
        });
        // A house chip gone without being seen to turn reached the player spot in the frame it
        // stopped: it was seen on its square only where it stopped.
        for (const auto& [serial, before] : seen_)
            if (before.vitri == Tien::kHouse && !now.count(serial))
                houseChipStopped(serial, before);
        for (auto& [serial, l] : leaving_) {
            if (l.done)
                continue;
            const auto it = now.find(serial);
            const bool onSquare =
                it != now.end() && rig_.table().the(l.square).shape().contains(it->second.at);
            // Its frame at the stop point was counted when it turned.
            if (onSquare && it->second.vitri == Tien::kReturning)
                ++l.inSight;
            if (!onSquare) {
                l.done = true;
                if (l.first) {
                    ++counts_.firstHouseChips;
                    counts_.fewestFramesInSight = std::min(counts_.fewestFramesInSight, l.inSight);
                }
            }
        }
        if (now.empty()) {
            leaving_.clear();
            paidSquares_.clear();
            rested_.clear();
        }
        seen_ = std::move(now);
    }

    // A house chip stopped where it stood at the end of the last frame, and turned.
    void houseChipStopped(std::uint64_t serial, const Seen& before) {
        ++counts_.houseStops;
        const Kind sq = squareAt(before.target);
        checkAtRest(sq, before.at);
        const bool first = !paidSquares_.count(sq);
        paidSquares_.insert(sq);
        const bool stopOnSquare = rig_.table().the(sq).shape().contains(before.at);
        leaving_[serial] = {sq, stopOnSquare ? 1 : 0, first, false};
    }

    Kind squareAt(Vec2 target) {
        for (Kind k : squares_)
            if (rig_.table().the(k).x == target.x && rig_.table().the(k).y == target.y)
                return k;
        std::fprintf(stderr, "legibility: a chip aims at no square\n");
        std::exit(1);
    }

    void checkAtRest(Kind own, Vec2 p) {
        // Every chip image is the same round size.
        const Table& t = rig_.table();
        const ImageInfo& im = t.images().info(t.images().find(chipImageName(0)));
        Shape chip;
        chip.type = Shape::Type::Circle;
        chip.radius = im.radius;
        chip.centre = p;
        if (!chip.overlaps(t.the(own).shape()))
            ++counts_.offOwnSquare;
        for (Kind k : squares_)
            if (k != own && chip.overlaps(t.the(k).shape())) {
                ++counts_.overOtherSquare;
                break;
            }
        for (Kind k : buttons_)
            if (chip.overlaps(t.the(k).shape())) {
                ++counts_.overButton;
                break;
            }
        if (chip.overlaps(t.the(Kind::vitri1).shape()) ||
            chip.overlaps(t.the(Kind::vitri2).shape()))
            ++counts_.overSpot;
        const double r = im.width / 2;
        if (p.x - r < 0 || p.x + r > width_ || p.y - r < 0 || p.y + r > height_)
            ++counts_.offTable;
    }

    // The dice have long settled when the reveal lock has run out: their turned faces.
    void checkDice() {
        ++counts_.throws;
        std::array<std::array<Vec2, 4>, kDiceCount> faces;
        const Kind dice[] = {Kind::x1, Kind::x2, Kind::x3};
        for (int d = 0; d < kDiceCount; ++d) {
            const Entity& die = rig_.table().the(dice[d]);
            faces[static_cast<size_t>(d)] = faceCorners(
                die.pos(), rig_.table().images().info(die.image).width * die.scale, die.angle);
        }
        if (overlap(faces[0], faces[1]) || overlap(faces[0], faces[2]) ||
            overlap(faces[1], faces[2]))
            ++counts_.overlappingDice;
    }

    TableRig rig_;
    std::mt19937_64 rng_;
    Counts& counts_;
    std::vector<Kind> squares_, buttons_;
    double width_ = 0, height_ = 0;
    std::map<std::uint64_t, Seen> seen_;
    std::map<std::uint64_t, Leaving> leaving_;
    std::set<Kind> paidSquares_;
    std::set<std::uint64_t> rested_;
};

int usage() {
    std::fprintf(stderr, "usage: legibility [--seeds N] [--turns T]\n");
    return 2;
}

int run(int argc, char** argv) {
    long seeds = 40, turns = 25;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        if (i + 1 >= argc)
            return usage();
        if (std::strcmp(argv[i], "--seeds") == 0)
            seeds = std::strtol(argv[++i], &end, 10);
        else if (std::strcmp(argv[i], "--turns") == 0)
            turns = std::strtol(argv[++i], &end, 10);
        else
            return usage();
        if (!end || *end != '\0' || seeds < 1 || turns < 1)
            return usage();
    }
    // The save file is written at every open press: keep it in memory where that is possible.
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
    const auto began = std::chrono::steady_clock::now();
    Counts c;
    int broken = 0;
    for (long seed = 1; seed <= seeds; ++seed) {
        Legibility table(static_cast<std::uint64_t>(seed), c);
        for (long n = 0; n < turns; ++n)
            if (!table.turn()) {
                std::fprintf(stderr, "legibility: seed %ld, turn %ld did not play out\n", seed, n);
                ++broken;
                break;
            }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("legibility: %ld seeds, %ld turns, %.1f s\n", seeds, c.turns, seconds);
    std::printf("  chips at rest: %ld stakes, %ld house chips where they stopped\n", c.stakes,
                c.houseStops);
    std::printf("  off their own square %ld, over another square %ld, over a button %ld, over a "
                "spot %ld, off the table %ld\n",
                c.offOwnSquare, c.overOtherSquare, c.overButton, c.overSpot, c.offTable);
    std::printf("  settled throws %ld, with overlapping faces %ld\n", c.throws, c.overlappingDice);
    std::printf("  first house chips of a winning square %ld, fewest frames in sight on it %d\n",
                c.firstHouseChips, c.firstHouseChips ? c.fewestFramesInSight : 0);
    const bool clear = broken == 0 && c.offOwnSquare + c.overOtherSquare + c.overButton +
                                              c.overSpot + c.offTable + c.overlappingDice ==
                                          0;
    const bool inSight = c.firstHouseChips > 0 && c.fewestFramesInSight >= 3;
    if (clear && inSight)
        std::printf("legibility: every chip, die and payout reads true\n");
    return clear && inSight ? 0 : 1;
}

} // namespace
} // namespace six::test

int main(int argc, char** argv) {
    return six::test::run(argc, argv);
}
