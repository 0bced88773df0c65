// The schedule builder: n slots with exactly h hits; every slot follows a reseed.
#include "outcome/ngau_nhien_trung_trat.h"

#include "runtime/Random.h"

#include <algorithm>

namespace six {

void ngau_nhien_trung_trat(HitSchedule& bowl, Random& random, int n, int h) {
    bowl.trung = 0;
    bowl.trat = 0;
    bowl.trung_trat.assign(static_cast<size_t>(std::max(n, 0)), 0);
    for (int i = 0; i < n; ++i) {
        random.reseed(); // for every slot, also when no draw follows
        double slot = 0;
        if (bowl.trung != h && bowl.trat != n - h)
            slot = static_cast<double>(random.integer(0, 1));
        if (bowl.trung == h)
            slot = 0;
        if (bowl.trat == n - h)
            slot = 1;
        bowl.trung_trat[static_cast<size_t>(i)] = slot;
        if (slot == 1)
            bowl.trung += 1;
        else
            bowl.trat += 1;
    }
}

} // namespace six
