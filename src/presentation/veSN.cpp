// The serial label: a fresh colour row drawn every frame, the seed and "TZ604" in it.
#include "presentation/veSN.h"

#include "presentation/WholeNumberText.h"

#include <array>
#include <cmath>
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

int serialPlateFrame(Color c) {
    // The relative luminance of sRGB; above 0.19 a colour reads better on the dark plate.
    auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return luminance > 0.19 ? 1 : 0;
}

void VeSN::onDraw(Canvas& canvas) {
    const auto row = table().random().integer(1, 19);
    mau = static_cast<double>(row);
    if (!visible)
        return;
    const Color colour = serialColour(static_cast<int>(row));
    // The plate is drawn with the label, not as an entity: it follows the colour of the frame.
    if (plate_ == kNoImage)
        plate_ = table().images().find("snplate");
    if (plate_ != kNoImage)
        canvas.drawImage({plate_, serialPlateFrame(colour), x, y, 0, 1, 1});
    canvas.drawText(Font::Large, serialText(state().tao_day), colour, x, y);
}

void VeSN::dumpFields(nlohmann::json& out) const {
    out["mau"] = mau;
}

} // namespace six
