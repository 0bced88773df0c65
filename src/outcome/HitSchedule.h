// The hit/miss schedule of the outcome generator, which the bowl holds: chuky slots, 1 a hit and
// 0 a miss, with its builder's working counts, and the die that the last hit turn forced.
#pragma once

#include <vector>

namespace six {

struct HitSchedule {
    std::vector<double> trung_trat;
    double trung = 0;
    double trat = 0;
    double raxoay = 0; // the die (1 to 3) that the last force-mode turn gave the hidden symbol
};

} // namespace six
