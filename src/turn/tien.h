// A flying chip: a stake on its way to a square, a lost stake going to the house, a house chip
// bringing a win, or a chip returning to the player.
#pragma once

#include "common/Symbol.h"
#include "common/TableEntity.h"

#include <array>
#include <memory>

namespace six {

class Square;

class Tien final : public TableEntity {
public:
    // Roles (vitri).
    static constexpr double kNew = 0;
    static constexpr double kHouse = 1;
    static constexpr double kStake = 2;
    static constexpr double kReturning = 3;
    // Timer 1 plays the payout, timer 2 sends a stake chip out.
    static constexpr int kPayoutTimer = 1;
    static constexpr int kFlightTimer = 2;
    // Speeds in pixels per frame.
    static constexpr double kStakeSpeed = 60;
    static constexpr double kLossSpeed = 60;
    static constexpr double kHouseSpeed = 30;
    static constexpr double kReturnSpeed = 20;
    // A chip within 50 px of its square has arrived; resting stakes lie within 80 px of it and
    // house chips start within 100 px of the house spot, on each axis.
    static constexpr double kArrivalSquared = 2500;
    static constexpr int kStakeScatter = 80;
    static constexpr int kHouseScatter = 100;
    // Chips are drawn in front of the squares, the spots and the rack; each new chip lowers its
    // depth by the running count dosau.
    static constexpr double kDefaultDepth = 25;
    // The chips' own quiet sounds never cut each other off.
    static constexpr int kChipSoundPriority = 0;
    // Our own presentation: stakes at rest on a square are drawn upright in a pile at its left
    // end, from its centre, each a step higher than the one before, so the square's symbol stays
    // in view however many there are. Above the top place the newest stays on top. The rules'
    // place of the chip (x, y) is not moved.
    static constexpr double kPileX = -92;
    static constexpr double kPileY = 30;
    static constexpr double kPileStep = 3;
    static constexpr int kPileTop = 13;

    Tien();

    // Takes its depth in front of every chip made before it in this run.
    void onCreate() override;
    // Arrival at the square, the return from a flagged square, coming to rest.
    void onUpdate() override;
    // Timer 2 sends a stake out to its square; timer 1 plays the payout.
    void onTimer(int timer) override;
    // Ends at the player spot (a returning chip) or at the house spot (a lost stake).
    void onOverlap(Entity& other) override;
    // A stake at rest on its square in the square's pile; any other chip where it is.
    void onDraw(Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    // The stake counter of a chip value and symbol (so5kcua is counter(2, Symbol::cua)).
    double& counter(int chipIndex, Symbol s);
    double counter(int chipIndex, Symbol s) const;

    double vitri = kNew; // 0 new, 1 house chip, 2 stake chip, 3 returning

    double bayve = 0;  // symbol code of a house chip
    double bayvex = 0; // target: the position of the chip's square
    double bayvey = 0;

private:
    // The 54 stake counters so1kbau ... so500kga: (*counters_)[chip][symbol]. Only stake chips
    // ever set one, so they are held apart and made on the first write; until then all are 0.
    // This keeps a chip small for the phases that run over every chip each frame.
    using Counters = std::array<std::array<double, kSymbolCount>, kChipCount>;
    std::unique_ptr<Counters> counters_;
    // Our own presentation: the square whose pile this stake lies in and its place there (-1:
    // none).
    const Square* pileSquare_ = nullptr;
    int pileSlot_ = -1;

    // The open press's payout, one frame later: losses fly to the house, house chips come for
    // the wins.
    void payout();
    void spawnHouseChips(Symbol s, int chipIndex, int count);
    // The three rules of an update, in this order. A house chip arriving at its square stops and
    // raises the square's return flag; returns the place, in chip-code order, from which the
    // return rule has to look.
    size_t arriveAtSquare();
    // A chip at rest on a square whose return flag is up flies back to the player.
    void returnFromFlaggedSquares(size_t from);
    // A stake chip arriving at its square comes to rest somewhere on it while betting is open.
    void comeToRest();
    // Whether this chip is bound for that square.
    bool targets(const Entity& square) const { return bayvex == square.x && bayvey == square.y; }
    Square& squareOf(Symbol s) const;
};

} // namespace six
