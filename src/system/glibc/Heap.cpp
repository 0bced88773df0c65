// glibc's heap: a fixed threshold for blocks mapped on their own (its own threshold grows to
// 32 MB after the first large block is freed, and rasters then stay in the heap), one arena.
#include "system/Heap.h"

#include <malloc.h>

namespace six::sys {

void keepHeapSmall() {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
}

} // namespace six::sys
