// Our own presentation: the last ten results on a dark plate between the squares and the chip
// rack, each throw a column of its three faces, newest on the left in a gold frame, and beside
// them, each by its symbol's coin, how often each symbol came in those ten throws.
#pragma once

#include "common/Symbol.h"
#include "common/TableEntity.h"
#include "presentation/TurnWatch.h"

#include <array>
#include <deque>

namespace six {

class History final : public TableEntity {
public:
    static constexpr size_t kResults = 10;
    static constexpr double kFaceScale = 0.4;    // faces of 24 table pixels
    static constexpr double kFaceStep = 25;      // from one face of a throw to the next, downward
    static constexpr double kResultStep = 36;    // from one throw to the next: a 12 px gap
    static constexpr double kFirstColumn = -236; // the newest throw, from the strip's centre
    static constexpr double kCountScale = 0.55;  // the symbols' coins beside the counts, 22 px
    static constexpr std::array<double, 2> kCountColumns{130, 200}; // the two columns of counts
    static constexpr double kCountGap = 28; // from a count's face to its figure

    using Result = std::array<Symbol, kDiceCount>;

    History();

    // The face images and the plate, once.
    void onCreate() override;
    // Takes the result at each open press.
    void onUpdate() override;
    // The plate, the throws and the counts, centred on its position.
    void onDraw(Canvas& canvas) override;

    // Newest first.
    const std::deque<Result>& results() const { return results_; }
    // How often each symbol came in those results, by symbol.
    std::array<int, kSymbolCount> counts() const;

private:
    TurnWatch watch_;
    std::deque<Result> results_;
    std::array<ImageId, kSymbolCount> faces_{};
    std::array<ImageId, kSymbolCount> coins_{}; // the carousel's coins, for the counts
    ImageId plate_ = kNoImage, newest_ = kNoImage;
};

} // namespace six
