// What the presentation extras share: their depth, in front of every chip and behind the HUD,
// their inks, and text with a shadow so it reads on the felt, on the squares and over chips.
#pragma once

#include "runtime/Canvas.h"

#include <string_view>

namespace six {

// Chips take the depths 25 - dosau, ever smaller; the extras stand in front of any realistic run.
inline constexpr double kOverlayDepth = -1e9;
// From a square's edge to the text on it, and the height of a line of the points font, in
// table pixels.
inline constexpr double kOverlayInset = 6;
inline constexpr double kMarkHeight = 34;
inline constexpr Color kStakeInk{255, 255, 255};
inline constexpr Color kWinInk{255, 215, 64};
inline constexpr Color kLossInk{255, 120, 120};
inline constexpr Color kShadowInk{0, 0, 0};

// The text with a dark copy 2 px below and to the right of it.
inline void drawShadowedText(Canvas& canvas, Font font, std::string_view text, Color ink, double x,
                             double y) {
    canvas.drawText(font, text, kShadowInk, x + 2, y + 2);
    canvas.drawText(font, text, ink, x, y);
}

} // namespace six
