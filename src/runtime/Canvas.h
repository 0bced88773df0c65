// What the table draws on: images, texts and sparks, in table pixels. The platform renders it
// with SDL; tests record the calls.
#pragma once

#include "runtime/ImageManifest.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace six {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color&) const = default;
};

// Parses "#RRGGBB".
Color colorFromHex(std::string_view hex);

enum class Font { Points, Large };

struct ImageDraw {
    ImageId image = kNoImage;
    int frame = 0;
    double x = 0, y = 0; // the entity's position: where the image's origin goes
    double angle = 0;    // degrees, counterclockwise
    double scale = 1;
    double alpha = 1;
};

struct ParticleDraw {
    ImageId shape = kNoImage;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double angle = 0; // degrees, counterclockwise
    Color color;
    double alpha = 1;
    bool additive = false;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawImage(const ImageDraw& d) = 0;
    // Text centred horizontally on x, its top edge at y.
    virtual void drawText(Font font, std::string_view text, Color color, double x, double y) = 0;
    virtual void drawParticles(const std::vector<ParticleDraw>& particles) = 0;
};

} // namespace six
