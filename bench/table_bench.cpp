// The cost of the flying chips: one of the game's frames with N chips in flight and at rest, and
// the open press with N winning stakes, against a bare loop that moves plain structs.
#include "AllocationCount.h"
#include "BenchTable.h"
#include "common/Kind.h"
#include "common/Layout.h"
#include "runtime/Audio.h"
#include "runtime/Clock.h"
#include "runtime/ImageManifest.h"
#include "runtime/Random.h"
#include "table/Table.h"
#include "turn/Square.h"
#include "turn/mosoc.h"
#include "turn/tien.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace six {
namespace {

// A started table with helpers to stake and to fix the dice.
struct ChipTable : BenchTable {
    ChipTable() : BenchTable("table-bench") {}
    Square& square(Symbol s) { return Square::of(*table, s); }
    void setDice(Symbol s) {
        for (int d = 0; d < kDiceCount; ++d)
            for (Symbol o : kSymbols)
                table->state().flag(d, o) = o == s ? 1 : 0;
    }
};

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Frames between two resets of the flying chips: house chips need more than this to cross from
// the house spot to the nearest square (at least 275 px at 30 px a frame), so no chip changes
// role while it is measured.
constexpr int kFramesPerReset = 8;

// Half of the N chips are stakes at rest on the six squares, half house chips flying in from
// around the house spot at 30 px a frame, created in that order as in a turn. Every kFramesPerReset
// frames the flying chips are put back at their start (not timed); the reported time is per frame,
// the game's whole frame: the logic frame and its draw list.
void BM_TableFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    ChipTable t;
    Table& table = *t.table;
    const std::vector<BenchTable::Flying> flying = t.placeChips(n / 2, n - n / 2);
    t.frame(); // the draw list's storage grows once, to the table's size
    long allocated = 0;
    for (auto _ : state) {
        for (const BenchTable::Flying& f : flying)
            f.chip->setPos(f.start);
        const long before = allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerReset; ++i)
            t.frame();
        state.SetIterationTime(secondsSince(t0) / kFramesPerReset);
        allocated += allocations.load() - before;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocated) /
        static_cast<double>(std::max<std::int64_t>(1, state.iterations() * kFramesPerReset));
    if (table.world().count(Kind::tien) != static_cast<size_t>(n))
        state.SkipWithError("a chip changed role or left while measured");
    state.counters["chips"] = n;
    state.counters["ns_per_chip"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9 * (n > 0 ? n : 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void chipCounts(benchmark::internal::Benchmark* b) {
    for (int n : {0, 100, 1000, 10000, 100000})
        b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_TableFrame)->Apply(chipCounts);

// The baseline: a bare loop that moves plain structs by their speed along their direction, the
// motion law of the table's entities.
struct Plain {
    double x, y, speed, direction;
};

void BM_BareMotion(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Plain> items(n);
    for (size_t i = 0; i < n; ++i)
        items[i] = {static_cast<double>(i % 540), static_cast<double>(i % 960), 30,
                    static_cast<double>(i % 360)};
    for (auto _ : state) {
        for (Plain& p : items) {
            const double r = degToRad(p.direction);
            p.x += p.speed * std::cos(r);
            p.y -= p.speed * std::sin(r);
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareMotion)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A stricter baseline: the same structs with their velocity already split into x and y.
struct PlainVelocity {
    double x, y, vx, vy;
};

void BM_BareMotionVelocity(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<PlainVelocity> items(n);
    for (size_t i = 0; i < n; ++i)
        items[i] = {static_cast<double>(i % 540), static_cast<double>(i % 960), 1.5, -2.5};
    for (auto _ : state) {
        for (PlainVelocity& p : items) {
            p.x += p.vx;
            p.y += p.vy;
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareMotionVelocity)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The open press with N stakes at rest on the gourd and the gourd on all three dice: the press's
// frame (payout, timers of every chip) and the next (each stake brings three house chips), so
// 3N chips are created. Setting up the stakes is not timed.
void BM_OpenPress(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto t = std::make_unique<ChipTable>();
        Table& table = *t->table;
        table.world().queuePointer({PointerEvent::Type::Press, table.the(Kind::mosoc).pos()});
        for (int i = 0; i < 3; ++i)
            t->frame();
        t->setDice(Symbol::bau);
        Square& gourd = t->square(Symbol::bau);
        Random& random = table.random();
        for (int i = 0; i < n; ++i)
            gourd.onPointerRelease();
        // The stakes are put straight at rest on the square, and the lock's 20 frames skipped.
        table.world().each(Kind::tien, [&](Entity& e) {
            auto& chip = static_cast<Tien&>(e);
            chip.clearTimer(Tien::kFlightTimer);
            chip.x = chip.bayvex + static_cast<double>(random.integer(-80, 80));
            chip.y = chip.bayvey + static_cast<double>(random.integer(-80, 80));
        });
        table.state().chomo = 0;
        table.world().queuePointer({PointerEvent::Type::Press, table.the(Kind::mosoc).pos()});

        const auto t0 = std::chrono::steady_clock::now();
        t->frame();
        t->frame();
        state.SetIterationTime(secondsSince(t0));

        if (table.world().count(Kind::tien) != static_cast<size_t>(4 * n))
            state.SkipWithError("the open press did not bring three house chips per stake");
        t.reset();
    }
    state.counters["stakes"] = n;
    state.counters["ns_per_stake"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9 * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenPress)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace six

BENCHMARK_MAIN();
