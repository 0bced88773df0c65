// Window size arithmetic.
#include "platform/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace six {

// Both sizes scale the table's own dimensions, and the quarter size worked out here is also the
// floor fittedWindowSize falls back to.
WindowSize minimumWindowSize(double tableW, double tableH) {
    return {static_cast<int>(std::lround(tableW / 4)), static_cast<int>(std::lround(tableH / 4))};
}

WindowSize fittedWindowSize(double tableW, double tableH, int usableW, int usableH, double share) {
    if (tableW <= 0 || tableH <= 0)
        return {};
    if (usableW <= 0 || usableH <= 0)
        return {static_cast<int>(std::lround(tableW)), static_cast<int>(std::lround(tableH))};
    // The tighter side sets the scale: a 600 by 800 table in 1920 by 1080 at 0.9 gets min(2.88,
    // 1.215), so 729 by 972.
    const double k = std::min(usableW * share / tableW, usableH * share / tableH);
    // Rounded down, so the window never passes the share it was given.
    const WindowSize fitted{static_cast<int>(std::floor(tableW * k + 1e-9)),
                            static_cast<int>(std::floor(tableH * k + 1e-9))};
    const WindowSize least = minimumWindowSize(tableW, tableH);
    // One short side is enough; the minimum may then exceed the share.
    if (fitted.w < least.w || fitted.h < least.h)
        return least;
    return fitted;
}

} // namespace six
