// The balance text: red points centred on the balance anchor, its top edge on the anchor.
#include "presentation/ve2.h"

#include "presentation/WholeNumberText.h"

namespace six {

std::string balanceText(double diemluu) {
    return wholeNumberText(diemluu) + "$";
}

void Ve2::onDraw(Canvas& canvas) {
    if (!visible)
        return;
    static const Color kRed = colorFromHex("#FF0000");
    const Vec2 anchor = table().the(Kind::vitritien).pos();
    // The balance's plate is drawn with it, so it stays under the text wherever the anchor is.
    if (plate_ == kNoImage)
        plate_ = table().images().find("balanceplate");
    if (plate_ != kNoImage)
        canvas.drawImage({plate_, 0, anchor.x, anchor.y, 0, 1, 1});
    canvas.drawText(Font::Points, balanceText(state().diemluu), kRed, anchor.x, anchor.y);
}

} // namespace six
