// The notice of a save file kept aside.
#include "presentation/SaveKept.h"

#include "presentation/OverlayText.h"

namespace six {

SaveKept::SaveKept() : TableEntity(Kind::savekept) {
    depth = kOverlayDepth;
}

void SaveKept::onDraw(Canvas& canvas) {
    const auto& copy = table().save().keptCopy();
    if (!copy)
        return;
    // On the plate's lower half, clear of the bet prompt.
    Vec2 at = table().the(Kind::diaduoi).pos();
    at.y += 3 * kMarkHeight;
    drawShadowedText(canvas, Font::Large, "SAVE UNREADABLE", kLossInk, at.x, at.y - kMarkHeight);
    drawShadowedText(canvas, Font::Large, "KEPT AS", kLossInk, at.x, at.y);
    drawShadowedText(canvas, Font::Large, copy->filename().string(), kLossInk, at.x,
                     at.y + kMarkHeight);
}

} // namespace six
