// Figures and words on pills.
#include "presentation/Pill.h"

#include <array>
#include <string>

namespace six {

namespace {

// Estimates a text's width from its characters, picks the narrowest pill image that leaves room
// for padding, and draws the text centred over it. The widths here are ascending, because the
// search takes the first that fits, and they form part of the image names, so this list and the
// art must change together.
constexpr std::array<int, 8> kPillWidths{44, 60, 76, 92, 108, 124, 140, 156};
constexpr double kPillPadding = 16; // both sides together

std::string_view pillName(PillInk pill) {
    switch (pill) {
    case PillInk::Stake:
        return "stake";
    case PillInk::Win:
        return "win";
    case PillInk::Loss:
        return "loss";
    }
    return "stake";
}

} // namespace

double fontSize(Font font) {
    return font == Font::Points ? 30 : 22;
}

// 0.565 is the middle of that reach, so a 22 px line starts 12.43 px above the centre.
double textTopFor(Font font, double centreY) {
    // The face's capitals reach from 0.2 to 0.93 of its size below the top of its line.
    return centreY - fontSize(font) * 0.565;
}

double textWidth(Font font, std::string_view text) {
    double em = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes above 0x7F would be negative where char is signed, and the comparisons with 0xE2
        // and 0xC3 would then fail.
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue; // the rest of a character already counted
        if (c >= '0' && c <= '9')
            em += 0.70;
        else if (c == ' ')
            em += 0.35;
        else if (c == '!' || c == 'I')
            em += 0.44;
        else if (c >= 0x80 && i + 2 < text.size() && c == 0xE2)
            em += 0.84; // the minus and the times signs
        else if (c == '+' || c == 0xC3)
            em += 0.84;
        else
            em += 0.80;
    }
    return em * fontSize(font);
}

double pillWidth(Font font, std::string_view text) {
    // "+40" in the large font is (0.84 + 0.70 + 0.70) * 22 = 49.28, with padding 65.28, so it gets
    // the 76 pill.
    const double need = textWidth(font, text) + kPillPadding;
    for (int w : kPillWidths)
        if (w >= need)
            return w;
    // A text too long for every pill still gets the widest one.
    return kPillWidths.back();
}

void drawOnPill(Canvas& canvas, const TableAccess& table, PillInk pill, Font font,
                std::string_view text, Color ink, double x, double y) {
    const int width = static_cast<int>(pillWidth(font, text));
    const ImageId image =
        table.images().find("pill_" + std::string(pillName(pill)) + "_" + std::to_string(width));
    // The text is drawn even when no image has that name.
    if (image != kNoImage)
        canvas.drawImage({image, 0, x, y, 0, 1, 1});
    canvas.drawText(font, text, ink, x, textTopFor(font, y));
}

void drawOnPillLeftOf(Canvas& canvas, const TableAccess& table, PillInk pill, Font font,
                      std::string_view text, Color ink, double x, double y) {
    // Half the pill's width turns a right end into a centre: 117 with a 76 pill gives 79.
    drawOnPill(canvas, table, pill, font, text, ink, x - pillWidth(font, text) / 2, y);
}

} // namespace six
