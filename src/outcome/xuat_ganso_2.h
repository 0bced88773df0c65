// The output-rank refresh: from the seed and the local date and hour.
#pragma once

namespace six {

class Clock;
struct GameState;

void xuat_ganso_2(GameState& state, const Clock& clock);

} // namespace six
