#pragma once
// The character set that C library conversions between wide and multibyte text use.

namespace morvek::platform {

// While it lives, the calling thread converts wide text to and from UTF-8 in the C library
// (wcstombs, mbstowcs ...), whatever the process locale says; numbers, collation and messages
// keep the process locale. Libraries that hand file names to the system through such
// conversions then reach files whose names are not plain ASCII even under the "C" locale.
class ScopedUtf8Conversions {
public:
    ScopedUtf8Conversions();
    ~ScopedUtf8Conversions();
    ScopedUtf8Conversions(const ScopedUtf8Conversions&) = delete;
    ScopedUtf8Conversions& operator=(const ScopedUtf8Conversions&) = delete;

private:
    void* previous_ = nullptr; // locale_t of the thread before, when one was installed
    void* installed_ = nullptr;
};

} // namespace morvek::platform
