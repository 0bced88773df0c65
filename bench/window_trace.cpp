// The real window loop (GameWindow's passes and waits) under a display, with a record of every
// present, for the acceptance checks that a benchmark's frame times cannot show:
//
//   window_trace fly      a stake is placed and the table opened; for each present while a chip
//                         flies, its drawn position (it must move at every present, not every
//                         other one)
//   window_trace resize   the window's size changes every 20 ms for two seconds, then rests; the
//                         gaps between presents while resizing and after
//   window_trace idle     presents and the loop's passes at the idle table
//   window_trace rest N   the table with N chips resting on its squares, run until the window
//                         is closed (bench/chips.sh measures it: CPU, presents, memory)
//
// Each prints one line per present (or a summary) on standard output.
#include "BenchTable.h"
#include "common/Kind.h"
#include "common/Layout.h"
#include "platform/window/GameWindow.h"
#include "runtime/ImageManifest.h"
#include "table/Game.h"
#include "table/Table.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace six {
namespace {

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Trace {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sixsquares-trace-" + std::to_string(::getpid()));
    ImageManifest images = ImageManifest::load(SIX_ASSETS_DIR);
    Layout layout = Layout::load(SIX_ASSETS_DIR);
    GameWindow window{{images, layout.width, layout.height, SIX_ASSETS_DIR, false}};
    Game game{{images, layout, dir, nullptr, std::nullopt, &window.audio()}};

    Trace() { game.start(); }
    ~Trace() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A press and a release at an entity's centre, reaching it in the next logic frame.
    void click(Kind k) {
        const Vec2 at = game.table().the(k).pos();
        game.world().queuePointer({PointerEvent::Type::Press, at});
        game.world().queuePointer({PointerEvent::Type::Release, at});
    }
};

int fly() {
    Trace t;
    std::map<std::uint64_t, Vec2> last; // each chip's drawn place at the last present
    int frames = 0, presents = 0, flyingPresents = 0, stood = 0;
    const auto t0 = std::chrono::steady_clock::now();
    std::printf("# ms blend logic_frames chip x y (one line per flying chip per present)\n");
    while (since(t0) < 5 && t.window.pass(t.game)) {
        const GameWindow::PassRecord& r = t.window.lastPass();
        frames += r.logicFrames;
        // The turn of a game: shake, a stake, the open press.
        if (r.logicFrames > 0) {
            if (frames == 20)
                t.click(Kind::mosoc);
            if (frames == 60) {
                t.click(Kind::chip10k);
                const Vec2 square = t.game.table().the(Kind::iconbau).pos();
                t.game.world().queuePointer({PointerEvent::Type::Release, square});
            }
            if (frames == 100)
                t.click(Kind::mosoc);
        }
        if (r.presented) {
            ++presents;
            std::vector<std::uint64_t> chips;
            t.game.world().each(Kind::tien, [&](Entity& e) { chips.push_back(e.serial()); });
            bool anyFlying = false;
            for (const ImageDraw& d : t.window.frames().lastImages()) {
                if (std::find(chips.begin(), chips.end(), d.source) == chips.end())
                    continue;
                const auto was = last.find(d.source);
                const bool moved =
                    was == last.end() || was->second.x != d.x || was->second.y != d.y;
                const Entity* e = nullptr;
                t.game.world().each(Kind::tien, [&](Entity& c) {
                    if (c.serial() == d.source)
                        e = &c;
                });
                if (e && e->speed != 0) {
                    anyFlying = true;
                    stood += moved ? 0 : 1;
                    std::printf("%9.1f %5.3f %4d chip%llu %7.2f %7.2f%s\n", r.at * 1000, r.blend,
                                frames, static_cast<unsigned long long>(d.source), d.x, d.y,
                                moved ? "" : "  (did not move)");
                }
                last[d.source] = {d.x, d.y};
            }
            flyingPresents += anyFlying ? 1 : 0;
        }
        t.window.waitForNextPass();
    }
    std::printf("# %d logic frames, %d presents, %d with a chip in flight, %d times a flying chip "
                "was drawn where it had been at the present before\n",
                frames, presents, flyingPresents, stood);
    return 0;
}

int resize() {
    Trace t;
    SDL_Window* w = t.window.sdlWindow();
    const auto t0 = std::chrono::steady_clock::now();
    double lastPresent = -1, lastResize = -1;
    std::vector<double> during, after;
    double longestPass = 0, longestResize = 0;
    int step = 0;
    for (;;) {
        const double began = since(t0);
        if (began > 5 || !t.window.pass(t.game))
            break;
        const double now = since(t0);
        longestPass = std::max(longestPass, now - began);
        if (t.window.lastPass().presented) {
            if (lastPresent >= 0)
                (now < 3 ? during : after).push_back(now - lastPresent);
            lastPresent = now;
        }
        // From 1 s to 3 s: a new size every 20 ms, growing and shrinking like a dragged corner.
        if (now > 1 && now < 3 && now - lastResize >= 0.02) {
            const double phase = step++ * 0.05;
            SDL_SetWindowSize(w, 540 + static_cast<int>(200 * std::sin(phase)),
                              960 + static_cast<int>(150 * std::sin(phase * 0.7)));
            lastResize = since(t0);
            longestResize = std::max(longestResize, lastResize - now);
        }
        t.window.waitForNextPass();
    }
    auto report = [](const char* what, std::vector<double> gaps) {
        if (gaps.empty())
            return;
        std::sort(gaps.begin(), gaps.end());
        std::printf("%s: %zu presents, median gap %.1f ms, 99th percentile %.1f ms, longest %.1f "
                    "ms\n",
                    what, gaps.size() + 1, gaps[gaps.size() / 2] * 1000,
                    gaps[gaps.size() * 99 / 100] * 1000, gaps.back() * 1000);
    };
    std::printf("%d sizes in 2 s; the longest pass took %.1f ms, the longest size change %.1f ms\n",
                step, longestPass * 1000, longestResize * 1000);
    report("while resizing (1 s to 3 s)", during);
    report("after (the size settled)", after);
    return 0;
}

int idle() {
    Trace t;
    const auto t0 = std::chrono::steady_clock::now();
    int passes = 0, presents = 0, frames = 0;
    double lastPresent = -1;
    std::vector<std::string> recent;
    std::vector<double> presentPasses;
    for (;;) {
        const double began = since(t0);
        if (began > 5 || !t.window.pass(t.game))
            break;
        if (t.window.lastPass().presented)
            presentPasses.push_back(since(t0) - began);
        ++passes;
        const GameWindow::PassRecord& r = t.window.lastPass();
        presents += r.presented ? 1 : 0;
        frames += r.logicFrames;
        const double until = t.window.untilNextPass();
        char line[160];
        std::snprintf(line, sizeof line, "  pass at %8.1f ms: %d logic, %s, then wait %.1f ms",
                      began * 1000, r.logicFrames, r.presented ? "present" : "no present",
                      until * 1000);
        recent.emplace_back(line);
        if (recent.size() > 6)
            recent.erase(recent.begin());
        if (r.presented) {
            if (lastPresent >= 0 && r.at - lastPresent > 0.025) {
                std::printf("gap of %.1f ms before the present at %.1f ms:\n",
                            (r.at - lastPresent) * 1000, r.at * 1000);
                for (const auto& l : recent)
                    std::printf("%s\n", l.c_str());
            }
            lastPresent = r.at;
        }
        t.window.waitForNextPass();
    }
    std::printf("5 s idle: %d passes, %d logic frames, %d presents\n", passes, frames, presents);
    std::sort(presentPasses.begin(), presentPasses.end());
    if (!presentPasses.empty())
        std::printf("a pass that presents: median %.2f ms, 90th percentile %.2f ms, longest %.2f "
                    "ms\n",
                    presentPasses[presentPasses.size() / 2] * 1000,
                    presentPasses[presentPasses.size() * 9 / 10] * 1000,
                    presentPasses.back() * 1000);
    return 0;
}

int rest(int chips) {
    Trace t;
    placeChips(t.game.table(), t.images, chips, 0);
    while (t.window.pass(t.game))
        t.window.waitForNextPass();
    const size_t left = t.game.world().count(Kind::tien);
    if (left != static_cast<size_t>(chips)) {
        std::fprintf(stderr, "window_trace: %zu of %d chips left at the end\n", left, chips);
        return 1;
    }
    return 0;
}

} // namespace
} // namespace six

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "fly";
    try {
        if (mode == "fly")
            return six::fly();
        if (mode == "resize")
            return six::resize();
        if (mode == "idle")
            return six::idle();
        if (mode == "rest" && argc > 2)
            return six::rest(std::stoi(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_trace: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: window_trace fly|resize|idle|rest N\n");
    return 2;
}
