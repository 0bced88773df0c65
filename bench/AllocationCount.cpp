// The counting operator new.
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace six {
std::atomic<long> allocations{0};
} // namespace six

void* operator new(std::size_t size) {
    six::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
