// The size the window opens at: the largest with the table's shape that fits a share of the
// display's usable area, so the table is as large on a phone-shaped screen as on a wide one.
#pragma once

namespace six {

struct WindowSize {
    int w = 0, h = 0;
    bool operator==(const WindowSize&) const = default;
};

// The smallest window the table is shown in: a quarter of its size each way.
WindowSize minimumWindowSize(double tableW, double tableH);

// The largest window of the table's aspect within share × the usable area (screen coordinates),
// never below the minimum; the table's own size when the usable area is not known (0 or less).
WindowSize fittedWindowSize(double tableW, double tableH, int usableW, int usableH,
                            double share = 0.9);

} // namespace six
