// The sine and cosine the table's motion is computed with (the orbiter, the dice, every moving
// entity), correctly rounded but in the rarest cases and our own, so that a replay gives the same
// dump to the last bit on every system: the C libraries' differ in the last bit for about one
// argument in a thousand (glibc's from Windows', from each other's and from the right one).
#pragma once

namespace six {

double sine(double radians);
double cosine(double radians);

} // namespace six
