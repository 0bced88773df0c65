// The cost of one table frame with both spark effects at their steady state: the logic frame
// plus building the draw list into a recording canvas, against the 33 ms frame budget at 30 Hz.
#include "BenchTable.h"
#include "common/Kind.h"
#include "common/Layout.h"
#include "runtime/Audio.h"
#include "runtime/Canvas.h"
#include "runtime/Clock.h"
#include "runtime/ImageManifest.h"
#include "runtime/Random.h"
#include "table/Table.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace six {
namespace {

// A started table run long enough for the sparks to settle: the stream has handed over at least
// once and the puffs have been replaced.
struct SparkTable : BenchTable {
    SparkTable() : BenchTable("presentation-bench") {
        for (int i = 0; i < 400; ++i)
            frame();
    }
    size_t liveSparks() {
        ParticleSystem& ps = table->world().particles();
        size_t n = 0;
        for (ParticleSystemId id : ps.systemIds())
            n += ps.liveCount(id);
        return n;
    }
};

// One logic frame plus the draw list, as the app runs every frame.
void BM_FrameWithSparks(benchmark::State& state) {
    SparkTable t;
    for (auto _ : state) {
        t.frame();
        benchmark::DoNotOptimize(t.canvas.particles.data());
    }
    state.counters["sparks"] = static_cast<double>(t.liveSparks());
    state.counters["drawn_images"] = static_cast<double>(t.canvas.images.size());
    state.counters["drawn_sparks"] = static_cast<double>(t.canvas.particles.size());
}
BENCHMARK(BM_FrameWithSparks)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace six

BENCHMARK_MAIN();
