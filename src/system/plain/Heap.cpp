// A C library whose heap is left as it is (the page's, and systems without glibc).
#include "system/Heap.h"

namespace six::sys {

void keepHeapSmall() {}

} // namespace six::sys
