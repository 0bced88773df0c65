// The cost of a presented table frame as the window makes it, on SDL's software renderer into an
// offscreen surface and, where a display offers it, on the OpenGL renderer into an offscreen
// target: the full table with 0 to 10,000 chips resting on the squares, and with 100 chips in
// flight. The display refreshes twice per logic frame, so every other present runs a logic
// frame first. After the runs, each median is given as a ratio to the 0-chip frame.
#include "BenchTable.h"
#include "common/Kind.h"
#include "platform/draw/FontSet.h"
#include "platform/draw/Renderer.h"
#include "platform/sdl/SdlHandles.h"
#include "runtime/FrameBlend.h"
#include "turn/Square.h"
#include "turn/tien.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace six {
namespace {

// Where a frame is drawn: the software renderer into a surface, or OpenGL into a target
// texture of a hidden window.
struct Output {
    SurfacePtr surface;
    WindowPtr window;
    RendererPtr renderer;
    TexturePtr target;

    int w = 0, h = 0;

    // The output is the table at scale 1.
    static std::unique_ptr<Output> software(int w, int h) {
        auto o = std::make_unique<Output>();
        o->w = w;
        o->h = h;
        o->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        o->renderer.reset(SDL_CreateSoftwareRenderer(o->surface.get()));
        return o->renderer ? std::move(o) : nullptr;
    }
    static std::unique_ptr<Output> opengl(int w, int h) {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return nullptr;
        auto o = std::make_unique<Output>();
        o->w = w;
        o->h = h;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        o->window.reset(
            SDL_CreateWindow("render bench", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
        if (!o->window)
            return nullptr;
        o->renderer.reset(SDL_CreateRenderer(o->window.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!o->renderer)
            return nullptr;
        o->target.reset(SDL_CreateTexture(o->renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, w, h));
        if (!o->target || SDL_SetRenderTarget(o->renderer.get(), o->target.get()) != 0)
            return nullptr;
        return o;
    }
    // Waits until the frame is really drawn (a pixel read back waits for the GPU).
    void finish() {
        SDL_RenderFlush(renderer.get());
        if (target) {
            Uint32 px = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer.get(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        }
    }
};

struct ChipTable : BenchTable {
    ChipTable() : BenchTable("render-bench") {}
};

// Logic frames between two resets of the flying chips (not timed): none reaches a square
// meanwhile (at least 275 px at 30 px a frame).
constexpr int kFramesPerReset = 8;

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <bool kOpenGl> void BM_PresentedFrame(benchmark::State& state) {
    const int resting = static_cast<int>(state.range(0));
    const int flying = static_cast<int>(state.range(1));
    ChipTable t;
    const int w = static_cast<int>(t.layout.width), h = static_cast<int>(t.layout.height);
    std::unique_ptr<Output> out = kOpenGl ? Output::opengl(w, h) : Output::software(w, h);
    if (!out) {
        state.SkipWithError("no such renderer here");
        return;
    }
    const std::vector<BenchTable::Flying> fly = t.placeChips(resting, flying);
    const FontSet fonts = FontSet::load(SIX_ASSETS_DIR);
    Renderer renderer(out->renderer.get(), t.images, SIX_ASSETS_DIR, fonts, t.layout.width,
                      t.layout.height, w, h);
    FrameBlend frames;
    auto logicFrame = [&] {
        t.game->frame(frames.startFrame());
        frames.finishFrame();
    };
    // Settled: two logic frames drawn, the resting chips seen at rest.
    for (int i = 0; i < 4; ++i) {
        logicFrame();
        renderer.present(frames, 1, w, h, 0);
    }
    int present = 0;
    double renderSeconds = 0;
    for (auto _ : state) {
        if (present % (2 * kFramesPerReset) == 0)
            for (const BenchTable::Flying& f : fly)
                f.chip->setPos(f.start);
        const auto t0 = std::chrono::steady_clock::now();
        if (present % 2 == 0)
            logicFrame();
        const auto t1 = std::chrono::steady_clock::now();
        renderer.present(frames, present % 2 == 0 ? 0.25 : 0.75, w, h, 0);
        out->finish();
        renderSeconds += secondsSince(t1);
        state.SetIterationTime(secondsSince(t0));
        ++present;
    }
    state.counters["layer_drawings"] = renderer.layerDrawings();
    state.counters["rasters"] = renderer.imageCache().rasterizations();
    state.counters["render_us"] = benchmark::Counter(
        renderSeconds * 1e6 / static_cast<double>(std::max<std::int64_t>(1, present)));
    if (t.table->world().count(Kind::tien) != static_cast<size_t>(resting + flying))
        state.SkipWithError("a chip left while measured");
}

// Every run presents the same stretch of the table's life (the spark effects hand over every
// 150 to 200 logic frames, and their sparks are most of what is drawn anew): 300 logic frames,
// five times over. `--smoke` (the tests) presents a few frames once, so the benchmark cannot rot.
struct RunLength {
    int presents = 600;
    int repetitions = 5;
};

void registerRuns(RunLength length) {
    auto chipCounts = [length](benchmark::internal::Benchmark* b) {
        for (int n : {0, 100, 1000, 3000, 10000})
            b->Args({n, 0});
        b->Args({0, 100});
        b->Iterations(length.presents)
            ->Repetitions(length.repetitions)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    };
    chipCounts(benchmark::RegisterBenchmark("Software", BM_PresentedFrame<false>));
    chipCounts(benchmark::RegisterBenchmark("OpenGL", BM_PresentedFrame<true>));
}

// The usual console output, then each median as a ratio to its renderer's 0-chip frame.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" &&
                !r.error_occurred)
                medians_[r.run_name.function_name][chips(r.run_name.args)] =
                    r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [renderer, byArgs] : medians_) {
            const auto zero = byArgs.find({0, 0});
            if (zero == byArgs.end())
                continue;
            std::printf("\n%s: median presented frame as a ratio to the 0-chip frame (%.0f us)\n",
                        renderer.c_str(), zero->second);
            for (const auto& [n, us] : byArgs)
                std::printf("  %6d resting, %4d flying: %9.0f us  %5.2fx\n", n.first, n.second, us,
                            us / zero->second);
        }
    }

private:
    // "resting/flying" as numbers.
    static std::pair<int, int> chips(const std::string& args) {
        const auto slash = args.find('/');
        return {std::atoi(args.substr(0, slash).c_str()),
                std::atoi(args.substr(slash + 1).c_str())};
    }
    std::map<std::string, std::map<std::pair<int, int>, double>> medians_;
};

} // namespace
} // namespace six

int main(int argc, char** argv) {
    six::RunLength length;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--smoke") {
            length = {4, 1};
            std::copy(argv + i + 1, argv + argc + 1, argv + i); // argv[argc] is null
            --argc;
            break;
        }
    six::registerRuns(length);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A display, when there is one, for the OpenGL runs; the software ones need none.
    if (std::getenv("DISPLAY") && SDL_Init(SDL_INIT_VIDEO) != 0)
        std::fprintf(stderr, "no display for the OpenGL runs: %s\n", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (TTF_Init() != 0)
        return 1;
    six::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
