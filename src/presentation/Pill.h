// Our own presentation: a figure or a word on a dark pill that fits it, so it reads the same on
// the felt, on a square's ivory and over chips of any colour.
#pragma once

#include "common/TableAccess.h"
#include "runtime/Canvas.h"

#include <string>
#include <string_view>

namespace six {

// The pills of the art: a dark one for stakes, a green one for wins, a red one for losses.
enum class PillInk { Stake, Win, Loss };

// About how wide a text comes out in a font, in table pixels: the table's fonts are one bold
// face, whose digits, signs and capitals are close to these shares of its size.
double textWidth(Font font, std::string_view text);
// The font's size in table pixels, and where the top of a line goes for its capitals and digits
// to stand centred on a height.
double fontSize(Font font);
double textTopFor(Font font, double centreY);

// The width of the narrowest pill that holds a text.
double pillWidth(Font font, std::string_view text);
// The text centred on (x, y), on the narrowest pill that holds it.
void drawOnPill(Canvas& canvas, const TableAccess& table, PillInk pill, Font font,
                std::string_view text, Color ink, double x, double y);
// The same, the pill's right end at x.
void drawOnPillLeftOf(Canvas& canvas, const TableAccess& table, PillInk pill, Font font,
                      std::string_view text, Color ink, double x, double y);

} // namespace six
