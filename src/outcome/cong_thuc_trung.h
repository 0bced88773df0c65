// The force mode: die raxoay shows the hidden symbol; the other two dice are free.
#pragma once

#include "common/GameState.h"
#include "outcome/HitSchedule.h"

namespace six {

class Random;

void cong_thuc_trung(GameState& state, Random& random, HitSchedule& schedule,
                     const PerSymbol& weights);

} // namespace six
