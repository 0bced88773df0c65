// The notice of a save file kept aside.
#include "presentation/SaveKept.h"

#include "presentation/OverlayText.h"
#include "presentation/Pill.h"
#include "presentation/Settings.h"

namespace six {

SaveKept::SaveKept() : TableEntity(Kind::SaveKept) {
    depth = kOverlayDepth;
}

void SaveKept::onDraw(Canvas& canvas) {
    const auto& copy = table().save().keptCopy();
    if (!copy)
        return;
    // On the plate's lower half, clear of the bet prompt: three lines on a plate of their own.
    const Vec2 at = table().the(Kind::diaduoi).pos();
    const double top = at.y + 2 * kMarkStep;
    const ImageId plate = table().images().find("keptplate");
    if (plate != kNoImage)
        canvas.drawImage({plate, 0, at.x, top + kMarkStep, 0, 1, 1});
    const std::string lines[] = {
        std::string(word("mark.save_unreadable", settingsOf(world()).lang())),
        std::string(word("mark.kept_as", settingsOf(world()).lang())), copy->filename().string()};
    for (int i = 0; i < 3; ++i)
        canvas.drawText(Font::Large, lines[i], kLossInk, at.x,
                        textTopFor(Font::Large, top + i * 30));
}

} // namespace six
