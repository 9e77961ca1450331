#pragma once
// UTF-8 to and from wide-character text (UTF-32 where wchar_t has 32 bits, UTF-16 where it
// has 16). Malformed input becomes U+FFFD; nothing throws.

#include <string>
#include <string_view>

namespace rendomat {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

} // namespace rendomat
