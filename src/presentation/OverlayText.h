// What the presentation extras share: their depth, in front of every chip and behind the HUD,
// where their figures stand on a square and their inks.
#pragma once

#include "presentation/Words.h"
#include "runtime/Canvas.h"

namespace six {

// Chips take the depths 25 - dosau, ever smaller; the extras stand in front of any realistic run.
inline constexpr double kOverlayDepth = -1e9;
// The pills on a square, from its centre: their right ends 8 px inside the square's right edge,
// the stake total in the upper corner, the turn's result in the lower one. The pile of stakes
// lies at the left end, the symbol in the middle stays clear.
inline constexpr double kPillRight = 117;
inline constexpr double kStakeY = -46;
inline constexpr double kResultY = 46;
// From the balance's anchor down to the pill of the net result, and on to the next pill.
inline constexpr double kNetY = 62;
inline constexpr double kMarkStep = 34;
// Inks, each on the pill it is drawn on: white on the dark stake pill, gold on the green win
// pill, pale rose on the red loss pill; gold and white on the banner's lacquer.
inline constexpr Color kStakeInk{255, 255, 255};
inline constexpr Color kWinInk{255, 215, 64};
inline constexpr Color kLossInk{255, 205, 205};
inline constexpr Color kCountInk{255, 255, 255};
inline constexpr Color kBannerTitleInk{255, 226, 122};
inline constexpr Color kBannerFigureInk{255, 255, 255};

} // namespace six
