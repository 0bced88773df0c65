// Our own addition, presentation only: a strip of the last ten results, the three symbols of
// each as small die faces, newest on the left, taken at each open press.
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
    static constexpr double kFaceScale = 0.44; // faces of 18 table pixels
    static constexpr double kFaceStep = 19;    // table pixels from one die of a result to the next
    static constexpr double kResultStep = 50;  // from one result to the next

    using Result = std::array<Symbol, kDiceCount>;

    History();

    // The face images, once.
    void onCreate() override;
    // Takes the result at each open press.
    void onUpdate() override;
    // The strip, centred on its position.
    void onDraw(Canvas& canvas) override;

    // Newest first.
    const std::deque<Result>& results() const { return results_; }

private:
    TurnWatch watch_;
    std::deque<Result> results_;
    std::array<ImageId, kSymbolCount> faces_{};
};

} // namespace six
