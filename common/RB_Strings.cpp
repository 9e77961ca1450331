/*
 * Text helpers that work on UTF-8 bytes without the locale. Letter case is folded for ASCII only,
 * through FoldChar. Every case-insensitive comparison and search goes through CompareText or
 * LowerCase, so non-ASCII bytes always compare by value. Padding counts code points through
 * Utf8Length, and FmtMsg expands its escapes before substituting.
 */
#include "common/RB_Strings.h"

#include <cstdio>
#include <cstdlib>

namespace morvek {

namespace {

bool IsTrimmed(char c) {
    // The byte is compared as unsigned, so UTF-8 bytes from 0x80 up are never taken for blanks.
    return static_cast<unsigned char>(c) <= 0x20;
}

char FoldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ReplaceFirst(const std::string& text, const std::string& with) {
    std::size_t at = text.find("%s");
    if (at == std::string::npos)
        return text;
    // Only the first "%s" is replaced, and a template without one comes back unchanged. A "%s"
    // inside `with` stays in the result, so FmtMsg's second call may find it before the template's
    // own second "%s".
    return text.substr(0, at) + with + text.substr(at + 2);
}

} // namespace

std::string FmtMsg(const std::string& templ, const std::string& first, const std::string& second) {
    std::string text = ReplaceAll(templ, "\\n", "\r\n");
    text = ReplaceAll(std::move(text), "\\t", "\t");
    // Escapes were expanded before this substitution, so a backslash-n inside `first` or `second`
    // stays as typed.
    text = ReplaceFirst(text, first);
    return ReplaceFirst(text, second);
}

std::string PadRight(const std::string& text, std::size_t length, char fill) {
    // Each character counts once whatever its byte length, so PadRight("é", 3) adds two fills, not
    // one.
    std::size_t have = Utf8Length(text);
    return have >= length ? text : text + std::string(length - have, fill);
}

std::string PadLeft(const std::string& text, std::size_t width, char fill) {
    std::size_t have = Utf8Length(text);
    return have >= width ? text : std::string(width - have, fill) + text;
}

std::string GroupDigits(char separator, std::int64_t value) {
    // Negating in unsigned arithmetic also gives the magnitude of INT64_MIN, which has no positive
    // int64 counterpart.
    std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value)
                                                  : static_cast<std::uint64_t>(value));
    // For "1234567" (length 7), the loop inserts at 4 and then at 1, giving "1 234 567". For
    // "123456" it stops after one insert at 3, because 6 is not greater than 6.
    const std::size_t length = digits.size();
    // Inserting from the right keeps the positions on the left as first counted. No separator
    // goes in front of the first digit.
    for (std::size_t i = 1; i <= length / 3 && length > 3 * i; ++i)
        digits.insert(length - 3 * i, 1, separator);
    return value < 0 ? "-" + digits : digits;
}

std::string SizeToText(std::int64_t size) {
    if (size < 1024)
        return PadLeft(std::to_string(size), 2, ' ') + " bytes";
    struct Unit {
        std::int64_t bytes;
        const char* name;
    };
    static constexpr Unit units[] = {{1073741824, " GB"}, {1048576, " MB"}, {1024, " KB"}};
    // Units are listed largest first, and the first one not above the size is taken. Any size of
    // 1024 or more matches at least KB.
    const Unit* unit = &units[2];
    for (const Unit& u : units) {
        if (size >= u.bytes) {
            unit = &u;
            break;
        }
    }
    // Integer arithmetic: the text never depends on the locale or on binary fractions.
    using Wide = unsigned __int128;
    // Adding half a unit before dividing rounds halves up: 1536 bytes give (153600 + 512) / 1024 =
    // 150 hundredths, which prints as "1.50 KB". The 128-bit product cannot overflow for any int64
    // size.
    Wide hundredths =
        (static_cast<Wide>(size) * 100 + static_cast<Wide>(unit->bytes) / 2) / unit->bytes;
    auto whole = static_cast<unsigned long long>(hundredths / 100);
    auto fraction = static_cast<unsigned>(hundredths % 100);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%llu.%02u%s", whole, fraction, unit->name);
    return buffer;
}

void SplitToList(const std::string& text, std::vector<std::string>* list,
                 const std::string& separator) {
    if (!list)
        return;
    std::string rest = text;
    if (!separator.empty()) {
        std::size_t at;
        while ((at = rest.find(separator)) != std::string::npos) {
            list->push_back(Trim(std::string_view(rest).substr(0, at)));
            // The rest is trimmed each time, so blanks after a separator never start the next
            // part. With "a, ,b" and ",", the parts are "a", "" and "b".
            rest = Trim(std::string_view(rest).substr(at + separator.size()));
        }
    }
    rest = Trim(rest);
    if (!rest.empty())
        list->push_back(rest);
}

std::string Trim(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

std::string TrimLeft(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsTrimmed(text[begin]))
        ++begin;
    return std::string(text.substr(begin));
}

std::string TrimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsTrimmed(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = FoldChar(c);
    return out;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    return CompareText(a, b) == 0;
}

int CompareText(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Letters fold to lower case before the unsigned comparison, so "_" (0x5F) sorts before
        // every letter, and "B_x" comes before "Ba".
        auto ca = static_cast<unsigned char>(FoldChar(a[i]));
        auto cb = static_cast<unsigned char>(FoldChar(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one comes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsText(std::string_view prefix, std::string_view text) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view text) {
    return text.size() >= suffix.size() &&
           SameText(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsText(std::string_view text, std::string_view part) {
    // An empty `part` is found in any text, including the empty text.
    return LowerCase(text).find(LowerCase(part)) != std::string::npos;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty())
        return text;
    std::string out;
    std::size_t start = 0;
    std::size_t at;
    // The search resumes after each replacement, so inserted text is never scanned again:
    // ReplaceAll("aa", "a", "aa") gives "aaaa".
    while ((at = text.find(from, start)) != std::string::npos) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Only continuation bytes (10xxxxxx) are skipped, so every other byte counts once, even
        // inside a malformed sequence.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace morvek
