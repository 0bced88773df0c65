// soak --turns N --seed S: plays N turns in process with random stakes on random squares and
// chip values, and checks after every turn that the dice, the balance, the save file and the
// chips agree, and that memory stays flat from turn 1,000 (or half way) to the end.
#include "runtime/IniFile.h"
#include "support/Turns.h"
#include "turn/tien.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SIX_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIX_SOAK_ASAN 1
#endif
#endif
#ifdef SIX_SOAK_ASAN
// The sanitizer runtime's count of live heap bytes (its malloc replaces the C library's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace six::test {
namespace {

// What the heap in use may wander by between the checkpoint and the end.
constexpr double kHeapSlackKiB = 256;
// A chip that ends at a spot was this near it (table pixels) in the frame before.
constexpr double kSpotReach = 150;

struct Memory {
    double heapKiB = 0;    // bytes in use on the heap
    double rssKiB = 0;     // resident now
    double peakRssKiB = 0; // the most resident so far
};

Memory measure() {
    Memory m;
#ifdef SIX_SOAK_ASAN
    m.heapKiB = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1024;
#else
    const struct mallinfo2 mi = mallinfo2();
    m.heapKiB = static_cast<double>(mi.uordblks + mi.hblkhd) / 1024;
#endif
    long pages = 0, resident = 0;
    if (std::ifstream statm("/proc/self/statm"); statm >> pages >> resident)
        m.rssKiB =
            static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024;
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    m.peakRssKiB = static_cast<double>(ru.ru_maxrss);
    return m;
}

class Soak {
public:
    Soak(std::uint64_t seed) : rig_(seed), rng_(seed ^ 0x9E3779B97F4A7C15ULL) {
        rig_.start();
        start_ = rig_.state().diemluu;
        for (int c = 0; c < kChipCount; ++c)
            chipValueByImage_[rig_.table().images().find(chipImageName(c))] = kChipValues[c];
    }

    // One turn; returns false after recording a fault.
    bool turn(long n) {
        turn_ = n;
        // The rig's recording of sound calls is the fixture's, not the game's: keep it short.
        rig_.audio.calls.clear();
        if (!shakeAndLand(rig_))
            return fail("the bowl did not land (restarts " +
                        std::to_string(rig_.table().restarts()) + ", tien " +
                        std::to_string(rig_.world().count(Kind::tien)) + ", trinhtu " +
                        formatNumber(button(rig_).trinhtu) + ", frame " +
                        formatNumber(button(rig_).frame) + ")");
        checkDice();
        PerSymbol staked{};
        const int stakes = static_cast<int>(rng_() % 6);
        for (int i = 0; i < stakes; ++i) {
            const int chip = static_cast<int>(rng_() % kChipCount);
            const Symbol s = kSymbols[rng_() % kSymbolCount];
            stakeOn(rig_, chip, s);
            staked[idx(s)] += kChipValues[chip];
            stakedTotal_ += kChipValues[chip];
            ++stakeCount_;
        }
        double paid = 0;
        for (Symbol s : kSymbols) {
            if (Square::of(rig_.table(), s).datdiem != staked[idx(s)])
                fail("square total differs from the stakes placed on it");
            if (const int shown = rig_.state().shown(s); shown > 0)
                paid += (shown + 1) * staked[idx(s)];
        }
        paidTotal_ += paid;
        if (!openAfterLock(rig_))
            return fail("the open press was refused");
        const double expected = start_ - stakedTotal_ + paidTotal_;
        if (rig_.state().diemluu != expected)
            return fail("balance " + formatNumber(rig_.state().diemluu) + ", expected " +
                        formatNumber(expected));
        IniFile ini;
        ini.open(rig_.saveFile());
        if (const double d = ini.readNumber("1", "diem", -1); d != rig_.state().diemluu)
            return fail("diem on disk " + formatNumber(d) + " is not diemluu");
        ini.close();
        const double carried = playOutChips();
        if (rig_.world().exists(Kind::tien))
            return fail("chips never ended");
        if (carried != paid)
            return fail("chips brought " + formatNumber(carried) +
                        " to the player, the payout was " + formatNumber(paid));
        if (!runUntilReadyToShake(rig_))
            return fail("the button never became the shake button again");
        if (rig_.table().restarts() != 0)
            return fail("the table restarted");
        return faults_ == 0;
    }

    long frames() { return static_cast<long>(rig_.world().frame()); }
    long stakes() const { return stakeCount_; }
    long chipsEnded() const { return chipsEnded_; }
    int faults() const { return faults_; }
    double balance() { return rig_.state().diemluu; }

private:
    void checkDice() {
        const GameState& st = rig_.state();
        for (int d = 0; d < kDiceCount; ++d) {
            double set = 0;
            for (Symbol s : kSymbols) {
                const double f = st.flag(d, s);
                if (f != 0 && f != 1)
                    fail("a die flag is neither 0 nor 1");
                set += f;
            }
            if (set != 1)
                fail("die " + std::to_string(d + 1) + " has " + formatNumber(set) + " flags set");
        }
        int counted = 0;
        for (Symbol s : kSymbols)
            counted += st.shown(s);
        if (counted != 3)
            fail("the counts add to " + std::to_string(counted));
        if (st.racongi < 1 || st.racongi > 6 || st.racongi != static_cast<int>(st.racongi))
            fail("racongi is " + formatNumber(st.racongi));
    }

    // Runs until no chip is left and returns the points carried by the chips that ended at the
    // player spot. A chip ends at the spot it was nearest to in its last frame: one at rest on a
    // square beside the player spot can start its return and reach it within a single frame.
    double playOutChips() {
        struct Seen {
            Vec2 at;
            int value;
        };
        const Vec2 player = rig_.table().the(Kind::vitri2).pos();
        const Vec2 house = rig_.table().the(Kind::vitri1).pos();
        double carried = 0;
        std::map<std::uint64_t, Seen> last;
        for (int f = 0; f < 3000; ++f) {
            std::map<std::uint64_t, Seen> now;
            rig_.world().each(Kind::tien, [&](Entity& e) {
                auto v = chipValueByImage_.find(e.image);
                now[e.serial()] = {e.pos(), v == chipValueByImage_.end() ? -1 : v->second};
            });
            for (const auto& [serial, seen] : last) {
                if (now.count(serial))
                    continue;
                ++chipsEnded_;
                const double toPlayer = squaredDistance(seen.at, player);
                const double toHouse = squaredDistance(seen.at, house);
                if (std::min(toPlayer, toHouse) > kSpotReach * kSpotReach)
                    fail("a chip ended away from both spots");
                if (seen.value < 0)
                    fail("a chip without a chip image");
                if (toPlayer < toHouse)
                    carried += seen.value;
            }
            if (now.empty())
                break;
            last = std::move(now);
            rig_.run();
        }
        return carried;
    }

    bool fail(const std::string& what) {
        if (++faults_ <= 20)
            std::fprintf(stderr, "soak: turn %ld: %s\n", turn_, what.c_str());
        return false;
    }

    TableRig rig_;
    std::mt19937_64 rng_;
    std::map<ImageId, int> chipValueByImage_;
    double start_ = 0;
    double stakedTotal_ = 0;
    double paidTotal_ = 0;
    long stakeCount_ = 0;
    long chipsEnded_ = 0;
    long turn_ = 0;
    int faults_ = 0;
};

int usage() {
    std::fprintf(stderr, "usage: soak [--turns N] [--seed S]\n");
    return 2;
}

int run(int argc, char** argv) {
    long turns = 100000;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        if (i + 1 >= argc)
            return usage();
        if (std::strcmp(argv[i], "--turns") == 0)
            turns = std::strtol(argv[++i], &end, 10);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[++i], &end, 10);
        else
            return usage();
        if (!end || *end != '\0' || turns < 1)
            return usage();
    }
    // The save file is written at every open press: keep it in memory where that is possible.
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);

    const long checkpoint = turns >= 2000 ? 1000 : turns / 2;
    const auto began = std::chrono::steady_clock::now();
    Memory atCheckpoint;
    long played = 0;
    {
        Soak soak(seed);
        for (long n = 1; n <= turns; ++n) {
            if (!soak.turn(n) && soak.faults() > 20)
                break;
            played = n;
            if (n == checkpoint)
                atCheckpoint = measure();
        }
        const Memory end = measure();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf(
            "soak: %ld turns, %ld frames, %ld stakes, %ld chips ended, balance %s, %.1f s\n",
            played, soak.frames(), soak.stakes(), soak.chipsEnded(),
            formatNumber(soak.balance()).c_str(), seconds);
        std::printf("soak: turn %ld: heap %.0f KiB, RSS %.0f KiB, peak RSS %.0f KiB\n", checkpoint,
                    atCheckpoint.heapKiB, atCheckpoint.rssKiB, atCheckpoint.peakRssKiB);
        std::printf("soak: turn %ld: heap %.0f KiB, RSS %.0f KiB, peak RSS %.0f KiB\n", played,
                    end.heapKiB, end.rssKiB, end.peakRssKiB);
        int faults = soak.faults();
        // Flat: the heap in use may wander by what a few chips and particles take, no more.
        if (played > checkpoint && end.heapKiB > atCheckpoint.heapKiB + kHeapSlackKiB) {
            std::fprintf(stderr, "soak: the heap grew by %.0f KiB after turn %ld\n",
                         end.heapKiB - atCheckpoint.heapKiB, checkpoint);
            ++faults;
        }
        if (faults == 0)
            std::printf("soak: every invariant held\n");
        return faults == 0 ? 0 : 1;
    }
}

} // namespace
} // namespace six::test

int main(int argc, char** argv) {
    return six::test::run(argc, argv);
}
