// The seed store's integrity check, run at every landing of the bowl.
#pragma once

namespace six {

class Random;
class SaveFile;
struct GameState;

// True when the store agrees with the seed in memory. Otherwise the record gets a fresh seed and
// the caller restarts the table.
bool check_nhap_nhay(SaveFile& save, GameState& state, Random& random);

} // namespace six
