// What the table draws on: images, texts and sparks, in table pixels. The platform renders it
// with SDL; tests record the calls.
#pragma once

#include "runtime/ImageManifest.h"

#include <cstddef>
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

// The table's fonts: the balance's, the large one, and the small one of our own texts.
enum class Font { Points, Large, Small };
inline constexpr size_t kFontCount = 3;

struct ImageDraw {
    ImageId image = kNoImage;
    int frame = 0;
    double x = 0, y = 0; // the entity's position: where the image's origin goes
    double angle = 0;    // degrees, counterclockwise
    double scale = 1;
    double alpha = 1;
    // Who drew it: the drawing entity's serial (0 for the table itself), stamped by the canvas
    // from the world's draw, so an image can be found again in the next frame's drawing.
    std::uint64_t source = 0;
    bool operator==(const ImageDraw&) const = default;
};

struct ParticleDraw {
    ImageId shape = kNoImage;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double angle = 0; // degrees, counterclockwise
    Color color;
    double alpha = 1;
    bool additive = false;
    std::uint32_t serial = 0; // the spark's birth number (0 for none)
    bool operator==(const ParticleDraw&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // The entity whose draw handler runs now (its serial; 0 for none): the world sets it around
    // each handler, and the images drawn meanwhile carry it as their source.
    void setSource(std::uint64_t serial) { source_ = serial; }
    std::uint64_t source() const { return source_; }
    virtual void drawImage(const ImageDraw& d) = 0;
    // Text centred horizontally on x, its top edge at y.
    virtual void drawText(Font font, std::string_view text, Color color, double x, double y) = 0;
    virtual void drawParticles(const std::vector<ParticleDraw>& particles) = 0;

private:
    std::uint64_t source_ = 0;
};

} // namespace six
