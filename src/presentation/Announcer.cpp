// The turn in words.
#include "presentation/Announcer.h"

#include "presentation/Settings.h"
#include "presentation/WholeNumberText.h"
#include "turn/Payout.h"
#include "turn/Square.h"

#include <cmath>

namespace six {

namespace {

// Turns what changes on the table into lines of speech and vibration cues, both held until
// takeLines and takeCues collect them. Each update looks at the turn once, then compares the bowl
// and the squares' totals with what the previous update remembered, so only changes are said. The
// totals remembered during betting also serve at the open press, where the dice, the net result
// and the balance follow in that order.
std::string symbolName(Symbol s, Lang lang) {
    return std::string(word("symbol." + std::string(symbolWord(s)), lang));
}

// The symbol a die shows (its one flag set).
Symbol dieShows(const GameState& st, int die) {
    for (Symbol s : kSymbols)
        if (st.flag(die, s) == 1)
            return s;
    // A die with no flag at 1 is named as bau, so the caller has a symbol to say in every case.
    return Symbol::bau;
}

} // namespace

Announcer::Announcer() : TableEntity(Kind::Announcer) {}

void Announcer::say(std::string line) {
    // Nobody takes them in a window or a replay: only the newest are kept.
    if (lines_.size() >= kKeptLines)
        lines_.erase(lines_.begin());
    lines_.push_back(std::move(line));
}

void Announcer::onUpdate() {
    const SettingsHolder& holder = settingsOf(world());
    const Lang lang = holder.lang();
    const GameState& st = state();
    const TurnWatch::Event ev = watch_.look(st);
    if (ev == TurnWatch::Event::Shake) {
        // Without this, a first stake no larger than last turn's total on its square would go
        // unsaid.
        totals_.fill(0);
        if (holder.settings().haptics)
            cue(HapticCue::Shake);
    }
    // The bowl shows frame 1 from its landing until the open press.
    const bool down = table().the(Kind::diabay).frame == 1;
    if (down && !bowlDown_)
        say(std::string(word("say.bowl_down", lang)));
    // Remembering the state makes the line come once per landing, not on each update the bowl lies
    // there.
    bowlDown_ = down;
    for (Symbol s : kSymbols) {
        // The whole total is said, not the addition: a square going from 10 to 30 is announced
        // with 30. A total that falls is stored silently, so its next growth is spoken again.
        const double now = Square::of(table(), s).datdiem;
        if (watch_.turnUnderWay() && now > totals_[idx(s)])
            say(fillWord(word("say.stake", lang),
                         {{"square", symbolName(s, lang)}, {"total", wholeNumberText(now)}}));
        if (watch_.turnUnderWay())
            totals_[idx(s)] = now;
    }
    if (ev != TurnWatch::Event::Open)
        return;
    say(fillWord(word("say.dice", lang), {{"a", symbolName(dieShows(st, 0), lang)},
                                          {"b", symbolName(dieShows(st, 1), lang)},
                                          {"c", symbolName(dieShows(st, 2), lang)}}));
    double staked = 0, back = 0;
    for (Symbol s : kSymbols) {
        staked += totals_[idx(s)];
        // The multiplier's share counts the stake as money back, which is why the stakes come off
        // below: 20 staked and 40 back is a win of 20. With nothing staked no result is said, only
        // the balance.
        back += payoutMultiplier(st.shown(s)) * totals_[idx(s)];
    }
    if (staked > 0) {
        const double net = back - staked;
        if (net > 0)
            say(fillWord(word("say.win", lang), {{"n", wholeNumberText(net)}}));
        else if (net < 0)
            say(fillWord(word("say.lose", lang), {{"n", wholeNumberText(-net)}}));
        else
            say(std::string(word("say.even", lang)));
        if (net > 0 && holder.settings().haptics)
            cue(HapticCue::Win);
    }
    say(fillWord(word("say.balance", lang), {{"n", wholeNumberText(st.diemluu)}}));
}

void Announcer::cue(HapticCue c) {
    if (cues_.size() >= kKeptLines)
        cues_.erase(cues_.begin());
    cues_.push_back(c);
}

std::vector<std::string> Announcer::takeLines() {
    return std::exchange(lines_, {});
}

std::vector<HapticCue> Announcer::takeCues() {
    return std::exchange(cues_, {});
}

} // namespace six
