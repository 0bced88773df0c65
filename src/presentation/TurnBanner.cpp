// The banner of the turn's win.
#include "presentation/TurnBanner.h"

#include "presentation/OverlayText.h"
#include "presentation/Pill.h"
#include "presentation/Settings.h"
#include "presentation/WholeNumberText.h"
#include "presentation/Words.h"
#include "sound/Synth.h"
#include "turn/Square.h"

namespace six {

// Sums up a turn at the open press and shows the outcome for a limited number of frames. onUpdate
// takes the figures once, from the squares' stakes and the dice, and onDraw works from those kept
// fields. A frame count above zero is what makes the banner show, and the next shake sets it to
// zero.
TurnBanner::TurnBanner() : TableEntity(Kind::TurnBanner) {
    depth = kOverlayDepth;
}

void TurnBanner::onCreate() {
    plate_ = table().images().find("winbanner");
    goldPlate_ = table().images().find("triplebanner");
    burst_ = table().images().find("burst");
}

void TurnBanner::onUpdate() {
    // Counted down before the watch is read, so a banner set up in this call keeps its full count.
    if (framesLeft_ > 0) {
        --framesLeft_;
        ++shownFor_;
    }
    switch (watch_.look(state())) {
    case TurnWatch::Event::Shake:
        framesLeft_ = 0;
        break;
    case TurnWatch::Event::Open: {
        // The stake totals still hold the turn's stakes until the next shake clears them.
        double staked = 0;
        gross_ = 0;
        triple_ = false;
        for (Symbol s : kSymbols) {
            const double stake = Square::of(table(), s).datdiem;
            const int n = state().shown(s);
            staked += stake;
            // The stake comes back with the win: 10 on a symbol on two dice adds 3 * 10 = 30.
            if (n > 0)
                gross_ += (n + 1) * stake;
            triple_ = triple_ || (n == kDiceCount && stake > 0);
        }
        // An unstaked turn shows no banner; a staked one without a win still does.
        framesLeft_ = staked <= 0 ? 0 : triple_ ? kTripleFrames : kShownFrames;
        shownFor_ = 0;
        if (triple_)
            table().audio().play(soundName(SoundId::Triple), kTripleSoundPriority, false);
        break;
    }
    case TurnWatch::Event::None:
        break;
    }
}

void TurnBanner::onDraw(Canvas& canvas) {
    if (!showing())
        return;
    const Lang lang = settingsOf(world()).lang();
    if (triple_ && burst_ != kNoImage)
        canvas.drawImage({burst_, 0, x, y, shownFor_ * kBurstTurn, 1, 0.9});
    const ImageId plate = triple_ ? goldPlate_ : plate_;
    if (plate != kNoImage)
        canvas.drawImage({plate, 0, x, y, 0, 1, 1});
    // A triple needs a stake, so its gross is above zero and the gold plate never carries the
    // no-win text.
    if (gross_ > 0) {
        const auto title = word(triple_ ? "banner.triple" : "banner.win", lang);
        canvas.drawText(Font::Large, title, kBannerTitleInk, x, textTopFor(Font::Large, y - 22));
        canvas.drawText(Font::Points, "+" + wholeNumberText(gross_), kBannerFigureInk, x,
                        textTopFor(Font::Points, y + 16));
    } else {
        canvas.drawText(Font::Large, word("banner.no_win", lang), kBannerTitleInk, x,
                        textTopFor(Font::Large, y - 4));
    }
}

} // namespace six
