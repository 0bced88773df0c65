// A preloaded library that notes every SDL_RenderPresent of a program it is loaded into, for the
// benchmark scripts: the same measurement of any build, old or new, and of the empty SDL program.
//
//   PRESENT_LOG=file    one line per present at exit: seconds on the monotonic clock
//   PRESENT_EXIT=n      after the n-th present, write the log and end the program at once
//
// The log's first lines are "peak_kb N" (the process's peak resident memory at the last
// present) and "first_wall SECONDS" (the wall clock at the first present, to set against the
// time a script started the program), then one "present SECONDS" line per present.
#include <SDL.h>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxPresents = 1 << 20;
std::array<double, kMaxPresents> presents;
std::atomic<size_t> count{0};
long peakKb = 0;
double firstWall = 0;

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

long readPeakKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

void writeLog() {
    const char* path = std::getenv("PRESENT_LOG");
    if (!path)
        return;
    FILE* f = std::fopen(path, "w");
    if (!f)
        return;
    std::fprintf(f, "peak_kb %ld\n", peakKb);
    std::fprintf(f, "first_wall %.6f\n", firstWall);
    const size_t n = count.load();
    for (size_t i = 0; i < n && i < kMaxPresents; ++i)
        std::fprintf(f, "present %.6f\n", presents[i]);
    std::fclose(f);
}

struct AtExit {
    ~AtExit() { writeLog(); }
} atExit;

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    const size_t i = count.fetch_add(1);
    if (i == 0) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        firstWall = static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
    if (i < kMaxPresents)
        presents[i] = monotonicSeconds();
    peakKb = readPeakKb();
    static const long exitAfter =
        std::getenv("PRESENT_EXIT") ? std::atol(std::getenv("PRESENT_EXIT")) : 0;
    if (exitAfter > 0 && static_cast<long>(i + 1) >= exitAfter) {
        writeLog();
        std::fflush(nullptr);
        _exit(0);
    }
}
