// A flying chip: stake flight and rest, the payout at the open press (losses to the house, house
// chips to winning squares), the returns to the player and the end at one of the two spots.
#include "turn/tien.h"

#include "sound/SoundId.h"
#include "turn/BettingOpen.h"
#include "turn/Square.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace six {

namespace {

std::int64_t whole(double v) {
    return static_cast<std::int64_t>(std::llround(v));
}

} // namespace

Tien::Tien() : TableEntity(Kind::tien) {
    depth = kDefaultDepth;
}

Square& Tien::squareOf(Symbol s) const {
    return Square::of(table(), s);
}

double& Tien::counter(int chipIndex, Symbol s) {
    if (!counters_)
        counters_ = std::make_unique<Counters>();
    return counters_->at(static_cast<size_t>(chipIndex))[idx(s)];
}

double Tien::counter(int chipIndex, Symbol s) const {
    return counters_ ? counters_->at(static_cast<size_t>(chipIndex))[idx(s)] : 0;
}

void Tien::onCreate() {
    // Each chip is drawn in front of every chip created before it in this run.
    GameState& st = state();
    st.dosau += 1;
    depth -= st.dosau;
    // Role, target, symbol code and the 54 counters start at 0 from construction.
}

void Tien::onTimer(int timer) {
    if (timer == kFlightTimer)
        moveToward({bayvex, bayvey}, kStakeSpeed);
    else if (timer == kPayoutTimer)
        payout();
}

void Tien::payout() {
    const GameState& st = state();
    // A stake on a symbol that did not show flies to the house. The symbols are taken from the
    // deer down to the gourd, as the payout has always been written; a chip targets one square
    // and every loss heads for the house spot, so the order changes no result.
    for (auto it = kSymbolsByChipCode.rbegin(); it != kSymbolsByChipCode.rend(); ++it)
        if (st.shown(*it) == 0 && targets(squareOf(*it)))
            moveToward(table().houseSpot().pos(), kLossSpeed);
    // A stake on a symbol shown c times brings c house chips of its own value per chip it stands
    // for; the stake itself waits on its square for them.
    for (Symbol s : kSymbolsByChipCode) {
        const int c = st.shown(s);
        if (c == 0 || !targets(squareOf(s)))
            continue;
        for (int v = 0; v < kChipCount; ++v)
            if (const double k = std::as_const(*this).counter(v, s); k > 0)
                spawnHouseChips(s, v, c * static_cast<int>(k));
    }
}

void Tien::spawnHouseChips(Symbol s, int chipIndex, int count) {
    TableAccess& t = table();
    Random& random = t.random();
    const Square& square = squareOf(s);
    const Vec2 spot = table().houseSpot().pos();
    const ImageId chipImage = t.images().find(chipImageName(chipIndex));
    for (int i = 0; i < count; ++i) {
        auto& chip = static_cast<Tien&>(t.spawn(Kind::tien, spot.x, spot.y));
        chip.bayve = chipSymbolCode(s);
        chip.vitri = kHouse;
        chip.image = chipImage;
        chip.angle = static_cast<double>(random.integer(0, 330));
        chip.x = static_cast<double>(
            random.integer(whole(spot.x) - kHouseScatter, whole(spot.x) + kHouseScatter));
        chip.y = static_cast<double>(
            random.integer(whole(spot.y) - kHouseScatter, whole(spot.y) + kHouseScatter));
        // Every house chip of an open press is created in one frame, before any of them moves,
        // so each one flies straight from its own start point to its square.
        chip.moveToward(square.pos(), kHouseSpeed);
        chip.bayvex = square.x;
        chip.bayvey = square.y;
    }
}

inline size_t Tien::arriveAtSquare() {
    // The symbols are taken in code order. A moving chip can only stop at the square of its own
    // code, if it is a house chip arriving there, and the return rule takes only chips at rest;
    // so the symbols before that one never touch a moving chip and are skipped.
    if (speed == 0)
        return 0;
    const auto code = static_cast<int>(bayve);
    // code == bayve: the symbol code is a whole number (an edited dump could hold anything).
    if (vitri != kHouse || code < 1 || code > kSymbolCount || code != bayve)
        return kSymbolCount;
    const auto i = static_cast<size_t>(code - 1);
    const Symbol s = kSymbolsByChipCode[i];
    Square& square = squareOf(s);
    if (squaredDistance(pos(), square.pos()) >= kArrivalSquared)
        return kSymbolCount;
    stop();
    state().bay[idx(s)] = 1;
    square.flagRaisedFrame = world().currentFrame();
    return i;
}

inline void Tien::returnFromFlaggedSquares(size_t from) {
    // While the flag is up every chip at rest on the square returns to the player, the house
    // chip that has just arrived included. The stakes resting there had their turn this frame
    // before the house chip raised the flag, and a chip reaching the player spot at the end of
    // the frame lowers every flag again; so a flag raised in the previous frame still counts, or
    // those stakes would wait on the square for ever.
    const GameState& st = state();
    const std::int64_t previousFrame = world().currentFrame() - 1;
    for (size_t i = from; i < kSymbolCount && speed == 0; ++i) {
        const Symbol s = kSymbolsByChipCode[i];
        const Square& square = squareOf(s);
        if ((st.bay[idx(s)] == 1 || square.flagRaisedFrame == previousFrame) && overlaps(square)) {
            moveToward(table().playerSpot().pos(), kReturnSpeed);
            vitri = kReturning;
        }
    }
}

inline void Tien::comeToRest() {
    if (vitri != kStake || speed == 0 ||
        squaredDistance(pos(), {bayvex, bayvey}) >= kArrivalSquared || !bettingOpen(table()))
        return;
    stop();
    // Our own addition: a click as the stake lands (no draw, no field of the chip); stakes that
    // land while it still rings are heard in it, so it is never cut short.
    if (Audio& audio = table().audio(); !audio.isPlaying(soundName(SoundId::Click)))
        audio.play(soundName(SoundId::Click), kChipSoundPriority, false);
    for (Symbol s : kSymbols)
        if (Square& square = squareOf(s); targets(square)) {
            pileSquare_ = &square;
            pileSlot_ = square.piled++;
        }
    Random& random = table().random();
    x = static_cast<double>(
        random.integer(whole(bayvex) - kStakeScatter, whole(bayvex) + kStakeScatter));
    y = static_cast<double>(
        random.integer(whole(bayvey) - kStakeScatter, whole(bayvey) + kStakeScatter));
}

// The three rules in their order; they are inline, as the update runs for every chip each frame.
void Tien::onUpdate() {
    const size_t from = arriveAtSquare();
    returnFromFlaggedSquares(from);
    comeToRest();
}

void Tien::onOverlap(Entity& other) {
    const Kind spot = static_cast<Kind>(other.kind());
    if (spot == Kind::vitri2 && vitri == kReturning) {
        // Our own addition: a coin as the chip reaches the player, in the first coin voice that
        // is not ringing; while all of them ring, the chip is heard among them. A voice is never
        // started again before it has rung out.
        Audio& audio = table().audio();
        for (SoundId voice : kCoinVoiceIds)
            if (!audio.isPlaying(soundName(voice))) {
                audio.play(soundName(voice), kChipSoundPriority, false);
                break;
            }
        state().bay.fill(0);
        world().destroy(*this);
    } else if (spot == Kind::vitri1 && vitri == kStake) {
        world().destroy(*this);
    }
}

void Tien::onDraw(Canvas& canvas) {
    if (pileSquare_ == nullptr || vitri != kStake || speed != 0 || !visible) {
        TableEntity::onDraw(canvas);
        return;
    }
    const double place = std::min(pileSlot_, kPileTop);
    canvas.drawImage({image, frame, pileSquare_->x + kPileX,
                      pileSquare_->y + kPileY - place * kPileStep, 0, scale, alpha});
}

void Tien::dumpFields(nlohmann::json& out) const {
    out["vitri"] = vitri;
    out["bayve"] = bayve;
    out["bayvex"] = bayvex;
    out["bayvey"] = bayvey;
    for (int c = 0; c < kChipCount; ++c)
        for (Symbol s : kSymbols)
            if (const double v = counter(c, s); v != 0)
                out[stakeCounterName(c, s)] = v;
}

} // namespace six
