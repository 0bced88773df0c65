// The outcome generator's entry: fixes the three dice of a turn under the hit/miss schedule.
#pragma once

#include "common/GameState.h"
#include "outcome/HitSchedule.h"

namespace six {

class Random;

// Called once at every landing of the bowl with the bowl's schedule and the input weights in the
// order ganbau, gancua, gantom, ganca, gannai, ganga.
void xoc(GameState& state, Random& random, HitSchedule& schedule, const PerSymbol& weights);

} // namespace six
