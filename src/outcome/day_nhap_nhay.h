// The seed store's load-or-create, run once by the state controller's start-up.
#pragma once

#include "outcome/SeedDigits.h"

namespace six {

class Random;
struct GameState;

// Sets tao_day and fills the state controller's bit table. Throws SaveFileError when a store it
// had to create could not be written.
void day_nhap_nhay(SaveFile& save, GameState& state, Random& random, SeedBits& bits);

} // namespace six
