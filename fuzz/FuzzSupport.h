#pragma once
// Shared pieces of the fuzz targets: the input as text, and a check that stops the run with a
// message when an invariant breaks. The targets feed the readers bytes in memory: a file written
// and read per input would cost more than the reader itself.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace morvek_fuzz {

// Aborts so that libFuzzer records the input as a crash.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The input as the bytes of a file or a child's output.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Number of UTF-8 characters (bytes that do not continue a sequence).
inline std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace morvek_fuzz
