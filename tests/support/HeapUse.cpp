#include "support/HeapUse.h"

#include <cstdlib>
#include <malloc.h>

namespace morvek::test {

std::size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

bool HeapCounted() {
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    // Called through a pointer the compiler cannot see through, so that the block is made.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    const std::size_t before = HeapBytesInUse();
    void* block = allocate(kBlock);
    const bool counted = HeapBytesInUse() >= before + kBlock;
    std::free(block);
    return counted;
}

} // namespace morvek::test
