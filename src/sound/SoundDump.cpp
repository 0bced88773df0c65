// A small tool that synthesizes every sound, prints how long each took (the best of a few runs, so
// a busy machine does not inflate it) and writes them as WAV files into a folder, for listening
// and for timing the start-up synthesis.
#include "sound/Synth.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    double total = 0;
    for (six::SoundId id : six::kSoundIds) {
        const std::string name(six::soundName(id));
        six::SoundBuffer sound;
        double best = 1e9;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            sound = six::synthesize(id);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        total += best;
        const std::filesystem::path file = folder / (name + ".wav");
        if (!six::writeWav(sound, file)) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%-6s %6.2f s  synthesized in %7.2f ms\n", name.c_str(), sound.seconds(), best);
    }
    std::printf("all    synthesized in %7.2f ms\n", total);
    return 0;
}
