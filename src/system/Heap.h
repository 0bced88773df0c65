// How the C library's heap keeps memory the game has given back: set once at start, before any
// thread is made.
#pragma once

namespace six::sys {

// Gives freed memory back to the system soon: large blocks (a raster's pixels, a note being
// rendered) are mapped on their own and returned when freed, and the threads share one heap
// instead of keeping one each, where the C library would otherwise hold on to them.
void keepHeapSmall();

} // namespace six::sys
