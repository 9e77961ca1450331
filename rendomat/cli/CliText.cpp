/*
 * Escapes control characters so that outside text can be printed or stored in a record field.
 * Escape walks the text and asks ControlLength how many bytes at each position form a control
 * character. It turns those bytes into escapes through AppendEscaped and copies every other byte
 * unchanged. The two public forms differ only in whether backslashes are doubled. ShowableLines
 * splits on a caller-given line end, so the text's own line breaks survive while any other control
 * byte inside a line is escaped.
 */
#include "rendomat/cli/CliText.h"

namespace rendomat::cli {
namespace {

// Bytes of a control character starting at `at`: 1 for C0 and DEL, 2 for a C1 character in
// UTF-8 (C2 80 ... C2 9F), which terminals read as CSI and the like; 0 for anything else.
std::size_t ControlLength(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F)
        return 1;
    // A lone C2 as the text's last byte has no second byte to check, returns 0 and is copied as it
    // is.
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9F)
            return 2;
    }
    return 0;
}

void AppendEscaped(std::string& out, char c) {
    switch (c) {
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

std::string Escape(std::string_view text, bool doubleBackslashes) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t control = ControlLength(text, i);
        if (control == 0) {
            if (doubleBackslashes && text[i] == '\\')
                out += '\\';
            out += text[i++];
            continue;
        }
        // Each byte of a C1 character is escaped on its own, so C2 9B becomes "\xc2\x9b".
        for (std::size_t end = i + control; i < end; ++i)
            AppendEscaped(out, text[i]);
    }
    return out;
}

} // namespace

std::string EscapeRecordField(std::string_view text) {
    return Escape(text, true);
}

std::string ShowableText(std::string_view text) {
    return Escape(text, false);
}

std::string ShowableLines(std::string_view text, std::string_view lineEnd) {
    std::string out;
    std::size_t start = 0;
    // A text that ends in lineEnd leaves an empty last piece, so the result also ends in lineEnd.
    for (std::size_t at; (at = text.find(lineEnd, start)) != std::string_view::npos;
         start = at + lineEnd.size()) {
        out += ShowableText(text.substr(start, at - start));
        out += lineEnd;
    }
    return out + ShowableText(text.substr(start));
}

} // namespace rendomat::cli
