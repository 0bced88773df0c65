// The input-weight refresh: from the state controller's bit table and the local date and hour.
#pragma once

#include "outcome/SeedDigits.h"

namespace six {

class Clock;
struct GameState;

void xuat_ganso(GameState& state, const Clock& clock, const SeedBits& bits);

} // namespace six
