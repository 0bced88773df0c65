// Text textures, keyed on font and text, rasterized once in white and tinted when drawn, so a
// changing balance renders anew only when its text changes.
#pragma once

#include "platform/draw/FontSet.h"
#include "platform/sdl/SdlHandles.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace six {

// Entries left undrawn for a while are dropped.
class TextCache {
public:
    // Opens both fonts at an output scale (output pixels per table pixel); throws
    // std::runtime_error naming a font file that will not open.
    TextCache(SDL_Renderer* renderer, const FontSet& fonts, double outputScale = 1);

    // Sets the output pixels per table pixel; reopens the fonts and drops the texts when it
    // changed.
    void setOutputScale(double scale);
    double outputScale() const { return outputScale_; }

    struct Entry {
        TexturePtr texture;
        int w = 0, h = 0; // output pixels
        std::uint64_t lastUsed = 0;
    };
    // The white texture of a text (nullptr texture for an empty text or a failure).
    const Entry& get(Font font, const std::string& text);
    // Ends one presented frame: drops the entries not drawn in the last kKeepFrames frames.
    void endFrame();

    size_t size() const { return entries_.size(); }
    // How many texts have been rasterized so far.
    int renders() const { return renders_; }

    static constexpr std::uint64_t kKeepFrames = 120;

private:
    void openFonts();

    SDL_Renderer* renderer_;
    const FontSet& fontSet_;
    std::array<FontPtr, kFontCount> fonts_;
    double outputScale_ = 1;
    std::map<std::pair<Font, std::string>, Entry, std::less<>> entries_;
    std::uint64_t now_ = 0;
    int renders_ = 0;
};

} // namespace six
