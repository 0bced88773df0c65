// What a player who cannot see the table is told of a turn, in the player's language: the bowl
// down, each square's total as it grows, the dice and the turn's result at the open press, and
// the balance; and when a phone may vibrate (the shake, a win). The page reads both every frame
// (its live region and the vibration); the desktop has no use for them. It only reads the table.
#pragma once

#include "common/TableEntity.h"
#include "presentation/TurnWatch.h"

#include <array>
#include <string>
#include <vector>

namespace six {

// A vibration the turn asks for.
enum class HapticCue { Shake, Win };

class Announcer final : public TableEntity {
public:
    // The most lines and cues kept for the page between two takes.
    static constexpr size_t kKeptLines = 32;

    Announcer();
    void onUpdate() override;

    // The lines said since the last take, oldest first, and the cues.
    std::vector<std::string> takeLines();
    std::vector<HapticCue> takeCues();

private:
    void say(std::string line);
    void cue(HapticCue c);

    TurnWatch watch_;
    bool bowlDown_ = false;
    std::array<double, kSymbolCount> totals_{};
    std::vector<std::string> lines_;
    std::vector<HapticCue> cues_;
};

} // namespace six
