// Counts the program's heap allocations, to show that a steady frame makes none. A benchmark
// program that reads the count links AllocationCount.cpp, which replaces the global operator new.
#pragma once

#include <atomic>

namespace six {
extern std::atomic<long> allocations;
} // namespace six
