#pragma once
// What the C library's allocator holds: for tests and benchmarks that check that a structure's
// memory does not grow with its input.

#include <cstddef>

namespace morvek::test {

// The bytes the C library's allocator has handed out and not had back, over all threads: what a
// structure holds is the difference before and after it is made.
std::size_t HeapBytesInUse();

// Whether HeapBytesInUse counts at all: not when the allocator is not the C library's (under a
// sanitizer, which brings its own).
bool HeapCounted();

} // namespace morvek::test
