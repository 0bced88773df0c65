// The table fitted into a window: the largest uniform scale that shows the whole table, centred,
// with bars on the two remaining sides. Maps table pixels to output pixels and back.
#pragma once

#include "runtime/Geometry.h"

#include <optional>

namespace six {

struct Letterbox {
    double scale = 1;                // output pixels per table pixel
    double offsetX = 0, offsetY = 0; // where the table's top-left corner lands, output pixels
    double tableW = 0, tableH = 0;

    static Letterbox fit(double tableW, double tableH, double outputW, double outputH);

    Vec2 toOutput(Vec2 table) const {
        return {offsetX + table.x * scale, offsetY + table.y * scale};
    }
    // The table point under an output pixel; nothing when it falls in a bar.
    std::optional<Vec2> toTable(Vec2 output) const;
};

} // namespace six
