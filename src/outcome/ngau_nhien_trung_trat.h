// The schedule builder: n slots with exactly h hits, every slot after a reseed.
#pragma once

#include "outcome/HitSchedule.h"

namespace six {

class Random;

void ngau_nhien_trung_trat(HitSchedule& bowl, Random& random, int n, int h);

} // namespace six
