// One frame's draw calls in the order the table made them: what the window presents, what a
// screenshot writes, and what tests and benchmarks read.
#pragma once

#include "runtime/Canvas.h"

#include <string>
#include <vector>

namespace six {

class DrawList final : public Canvas {
public:
    struct Text {
        Font font = Font::Points;
        std::string text;
        Color color;
        double x = 0, y = 0;
    };
    // One call: which list it went to and where it lies there.
    struct Item {
        enum class Type { Image, Text, Particles };
        Type type;
        size_t index; // into images / texts; into particleRuns for Particles
    };
    // A run of particles handed over in one call.
    struct ParticleRun {
        size_t first = 0;
        size_t count = 0;
    };

    void drawImage(const ImageDraw& d) override;
    void drawText(Font font, std::string_view text, Color color, double x, double y) override;
    void drawParticles(const std::vector<ParticleDraw>& particles) override;
    void clear();

    std::vector<Item> items;
    std::vector<ImageDraw> images;
    std::vector<Text> texts;
    std::vector<ParticleDraw> particles;
    std::vector<ParticleRun> particleRuns;
};

} // namespace six
