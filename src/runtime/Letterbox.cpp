// Letterbox arithmetic.
#include "runtime/Letterbox.h"

#include <algorithm>

namespace six {

Letterbox Letterbox::fit(double tableW, double tableH, double outputW, double outputH) {
    Letterbox b;
    b.tableW = tableW;
    b.tableH = tableH;
    if (tableW <= 0 || tableH <= 0 || outputW <= 0 || outputH <= 0)
        return b;
    b.scale = std::min(outputW / tableW, outputH / tableH);
    b.offsetX = (outputW - tableW * b.scale) / 2;
    b.offsetY = (outputH - tableH * b.scale) / 2;
    return b;
}

std::optional<Vec2> Letterbox::toTable(Vec2 output) const {
    const Vec2 t{(output.x - offsetX) / scale, (output.y - offsetY) / scale};
    if (t.x < 0 || t.y < 0 || t.x >= tableW || t.y >= tableH)
        return std::nullopt;
    return t;
}

} // namespace six
