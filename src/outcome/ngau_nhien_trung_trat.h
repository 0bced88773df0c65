// The schedule builder: n slots with exactly h hits, every slot after a reseed.
#pragma once

namespace six {

class Diabay;
class Random;

void ngau_nhien_trung_trat(Diabay& bowl, Random& random, int n, int h);

} // namespace six
