// The serial label: a fresh colour row drawn every frame, the seed and "TZ604" in it.
#include "presentation/veSN.h"

#include "presentation/wholeNumberText.h"

#include <array>
#include <nlohmann/json.hpp>

namespace six {

std::string serialText(double tao_day) {
    return wholeNumberText(tao_day) + "TZ604";
}

Color serialColour(int mau) {
    // Rows 9 and 16 hold the same light grey, so it comes up twice as often as the others.
    static const std::array<Color, 19> kRows = {
        colorFromHex("#00FFFF"), colorFromHex("#000000"), colorFromHex("#0000FF"),
        colorFromHex("#404040"), colorFromHex("#FF00FF"), colorFromHex("#808080"),
        colorFromHex("#008000"), colorFromHex("#00FF00"), colorFromHex("#C0C0C0"),
        colorFromHex("#800000"), colorFromHex("#000080"), colorFromHex("#808000"),
        colorFromHex("#FFA040"), colorFromHex("#800080"), colorFromHex("#FF0000"),
        colorFromHex("#C0C0C0"), colorFromHex("#008080"), colorFromHex("#FFFFFF"),
        colorFromHex("#FFFF00"),
    };
    return kRows.at(static_cast<size_t>(mau - 1));
}

void VeSN::onDraw(Canvas& canvas) {
    const auto row = table().random().integer(1, 19);
    mau = static_cast<double>(row);
    if (!visible)
        return;
    canvas.drawText(Font::Large, serialText(state().tao_day), serialColour(static_cast<int>(row)),
                    x, y);
}

void VeSN::dumpFields(nlohmann::json& out) const {
    out["mau"] = mau;
}

} // namespace six
