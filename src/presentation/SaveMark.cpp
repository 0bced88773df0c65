// The mark of an unsaved balance.
#include "presentation/SaveMark.h"

#include "common/SaveFile.h"
#include "presentation/OverlayText.h"

namespace six {

SaveMark::SaveMark() : TableEntity(Kind::SaveMark) {
    depth = kOverlayDepth;
}

void SaveMark::onDraw(Canvas& canvas) {
    if (!table().save().balanceUnsaved() && dataFolderKept())
        return;
    const Vec2 anchor = table().the(Kind::vitritien).pos();
    drawShadowedText(canvas, Font::Large, "NOT SAVED", kLossInk, anchor.x,
                     anchor.y + 2 * kMarkHeight);
}

} // namespace six
