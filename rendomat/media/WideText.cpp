/*
 * Converts between UTF-8 and wchar_t text one code point at a time. DecodeUtf8 reads a code point,
 * and Utf8ToWide stores it as one wchar_t, or as a surrogate pair where wchar_t has 16 bits.
 * WideToUtf8 rejoins such pairs, and AppendUtf8 writes each code point as one to four bytes. A
 * malformed or out-of-range value becomes U+FFFD and conversion goes on, so neither direction
 * fails.
 */
#include "rendomat/media/WideText.h"

#include <cstdint>

namespace rendomat {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at `i` and moves past it; a malformed sequence yields U+FFFD and
// moves past its first byte only.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // Each lead-byte pattern sets the count of continuation bytes, the payload bits the lead
        // carries and the smallest code point that length may hold; e.g. E2 82 AC: lead E2 gives
        // extra 2 and code 2, then 2<<6|02 = 0x82, then 0x82<<6|2C = 0x20AC.
        extra = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + extra >= text.size()) { // cut short
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates; e.g. C0 80 decodes to 0, below
    // the minimum 0x80, so it yields U+FFFD, and the next call sees 80 alone and yields a second
    // one.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = kReplacement;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::wstring Utf8ToWide(std::string_view text) {
    std::wstring wide;
    // One unit per byte is enough, since no code point takes more wchar_t units than UTF-8 bytes.
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = DecodeUtf8(text, i);
        // With 32-bit wchar_t each code point is one unit; otherwise those above U+FFFF split into
        // a surrogate pair, e.g. U+1F600 gives D83D DE00.
        if constexpr (sizeof(wchar_t) >= 4) {
            wide += static_cast<wchar_t>(code);
        } else if (code >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(code);
        }
    }
    return wide;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = static_cast<char32_t>(text[i]);
        if constexpr (sizeof(wchar_t) < 4) {
            // A high surrogate joins only with a low one right after it; a lone half reaches
            // AppendUtf8 as it is, which turns it into U+FFFD.
            code &= 0xFFFF;
            const bool high = code >= 0xD800 && code <= 0xDBFF;
            if (high && i + 1 < text.size()) {
                const char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        AppendUtf8(out, code);
    }
    return out;
}

} // namespace rendomat
