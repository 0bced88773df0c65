// The strip of the last ten results.
#include "presentation/History.h"

#include "presentation/Die.h"
#include "presentation/OverlayText.h"

#include <string>

namespace six {

History::History() : TableEntity(Kind::History) {
    depth = kOverlayDepth;
}

void History::onCreate() {
    for (Symbol s : kSymbols)
        faces_[idx(s)] = table().images().require("die_" + std::string(symbolWord(s)));
}

void History::onUpdate() {
    if (watch_.look(state()) != TurnWatch::Event::Open)
        return;
    Result r{};
    for (int d = 0; d < kDiceCount; ++d) {
        const auto s = shownSymbol(state(), d);
        if (!s)
            return; // no result yet
        r[static_cast<size_t>(d)] = *s;
    }
    results_.push_front(r);
    if (results_.size() > kResults)
        results_.pop_back();
}

void History::onDraw(Canvas& canvas) {
    const double span = (kResults - 1) * kResultStep;
    for (size_t i = 0; i < results_.size(); ++i) {
        const double cx = x - span / 2 + static_cast<double>(i) * kResultStep;
        for (int d = 0; d < kDiceCount; ++d) {
            ImageDraw face;
            face.image = faces_[idx(results_[i][static_cast<size_t>(d)])];
            face.x = cx + (d - 1) * kFaceStep;
            face.y = y;
            face.scale = kFaceScale;
            face.alpha = i == 0 ? 1 : 0.75;
            canvas.drawImage(face);
        }
    }
}

} // namespace six
