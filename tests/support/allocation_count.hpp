#pragma once
// Counts the heap allocations a piece of code makes, to show that a per-step path (a pooled
// play, a shader upload) makes none. The replaced allocation functions live in
// allocation_count.cpp, once for the whole test program.
#include <functional>

namespace testing_support {

long CountAllocations(const std::function<void()>& work);

}  // namespace testing_support
