// The mark of an unsaved balance.
#include "presentation/SaveMark.h"

#include "common/SaveFile.h"
#include "presentation/OverlayText.h"
#include "presentation/Pill.h"
#include "presentation/Settings.h"

namespace six {

// Draws a warning a fixed step under the balance, asking for the save state afresh at each draw,
// so it keeps no state of its own.
SaveMark::SaveMark() : TableEntity(Kind::SaveMark) {
    depth = kOverlayDepth;
}

void SaveMark::onDraw(Canvas& canvas) {
    // Either trouble alone is enough to show the mark.
    if (!table().save().balanceUnsaved() && dataFolderKept())
        return;
    const Vec2 anchor = table().the(Kind::vitritien).pos();
    drawOnPill(canvas, table(), PillInk::Loss, Font::Large,
               word("mark.not_saved", settingsOf(world()).lang()), kLossInk, anchor.x,
               anchor.y + kNetY + kMarkStep);
}

} // namespace six
