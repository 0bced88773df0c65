// A small tool that synthesizes every sound, prints how long each took and writes them as WAV
// files into a folder, for listening and for timing the start-up synthesis.
#include "sound/Synth.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    double total = 0;
    for (const std::string& name : six::soundNames()) {
        const auto start = std::chrono::steady_clock::now();
        const six::SoundBuffer sound = six::synthesize(name);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        total += took.count();
        const std::filesystem::path file = folder / (name + ".wav");
        if (!six::writeWav(sound, file)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%-6s %6.2f s  synthesized in %7.2f ms\n", name.c_str(), sound.seconds(),
                    took.count());
    }
    std::printf("all    synthesized in %7.2f ms\n", total);
    return 0;
}
