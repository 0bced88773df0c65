// The strip of the last ten results and the counts of their symbols.
#include "presentation/History.h"

#include "presentation/Die.h"
#include "presentation/OverlayText.h"
#include "presentation/Pill.h"

#include <string>

namespace six {

// Keeps a short queue of results and draws it as a strip with a tally beside it. Each update asks
// the turn watch for an event, and an open press puts the three dice, read from the game state's
// flags, at the front of the queue. Drawing works from that queue alone, and the tally is counted
// afresh from it, so throws and figures cannot disagree.
History::History() : TableEntity(Kind::History) {
    depth = kOverlayDepth;
}

void History::onCreate() {
    for (Symbol s : kSymbols)
        faces_[idx(s)] = table().images().require("die_" + std::string(symbolWord(s)));
    for (Symbol s : kSymbols)
        coins_[idx(s)] = table().images().require("spin_" + std::string(symbolWord(s)));
    // The plate and the mark may be absent, and onDraw then leaves them out; the faces and coins
    // are required.
    plate_ = table().images().find("historyplate");
    newest_ = table().images().find("historymark");
}

void History::onUpdate() {
    if (watch_.look(state()) != TurnWatch::Event::Open)
        return;
    Result r{};
    for (int d = 0; d < kDiceCount; ++d) {
        const auto s = shownSymbol(state(), d);
        // A throw is stored whole or not at all: one die without a symbol drops it.
        if (!s)
            return; // no result yet
        r[static_cast<size_t>(d)] = *s;
    }
    results_.push_front(r);
    if (results_.size() > kResults)
        results_.pop_back();
}

std::array<int, kSymbolCount> History::counts() const {
    std::array<int, kSymbolCount> out{};
    // Three dice a throw make the counts add up to three times the results held, 30 for a full
    // strip.
    for (const Result& r : results_)
        for (Symbol s : r)
            ++out[idx(s)];
    return out;
}

void History::onDraw(Canvas& canvas) {
    if (results_.empty())
        return; // nothing to show or count before the first throw
    if (plate_ != kNoImage)
        canvas.drawImage({plate_, 0, x, y, 0, 1, 1});
    for (size_t i = 0; i < results_.size(); ++i) {
        // Columns run rightward from the newest: the third throw, i = 2, stands at x - 236 + 72 =
        // x - 164.
        const double cx = x + kFirstColumn + static_cast<double>(i) * kResultStep;
        if (i == 0 && newest_ != kNoImage)
            canvas.drawImage({newest_, 0, cx, y, 0, 1, 1});
        for (int d = 0; d < kDiceCount; ++d) {
            ImageDraw face;
            face.image = faces_[idx(results_[i][static_cast<size_t>(d)])];
            face.x = cx;
            // Die 1 sits on the strip's centre line, dice 0 and 2 stand 25 above and below it.
            face.y = y + (d - 1) * kFaceStep;
            face.scale = kFaceScale;
            canvas.drawImage(face);
        }
    }
    // The counts: two columns of three, in the order the squares lie on the table.
    static constexpr std::array<Symbol, kSymbolCount> kAsTheSquaresLie = {
        Symbol::bau, Symbol::cua, Symbol::tom, Symbol::ca, Symbol::ga, Symbol::nai};
    const auto n = counts();
    for (size_t k = 0; k < kAsTheSquaresLie.size(); ++k) {
        const Symbol s = kAsTheSquaresLie[k];
        const double cx = x + kCountColumns[k % 2];
        // The whole-number division gives the row and the remainder the column: k = 5 is row 2,
        // column 1, so nai stands at x + 200, y + 25.
        const double cy = y + (static_cast<double>(k / 2) - 1) * kFaceStep;
        ImageDraw face;
        face.image = coins_[idx(s)];
        face.x = cx;
        face.y = cy;
        face.scale = kCountScale;
        canvas.drawImage(face);
        canvas.drawText(Font::Large, std::to_string(n[idx(s)]), kCountInk, cx + kCountGap,
                        textTopFor(Font::Large, cy));
    }
}

} // namespace six
