// Our own addition, presentation only: for two seconds after the open press the turn's net
// result ("+40", "−20", "±0") shows by the balance: what the open press paid back less what the
// turn staked.
#pragma once

#include "common/TableEntity.h"
#include "presentation/TurnWatch.h"

#include <string>

namespace six {

// "+40", "−20" (a true minus sign), "±0".
std::string netResultText(double net);

class NetResult final : public TableEntity {
public:
    static constexpr int kShownFrames = 60;

    NetResult();

    // Keeps the balance at the shake press; at the open press the net result shows.
    void onUpdate() override;
    // The net result under the balance while it shows.
    void onDraw(Canvas& canvas) override;

    double net() const { return net_; }
    bool showing() const { return framesLeft_ > 0; }

private:
    TurnWatch watch_;
    double balanceAtShake_ = 0;
    double net_ = 0;
    int framesLeft_ = 0;
};

} // namespace six
