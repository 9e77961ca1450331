/*
 * Splits the text in one left-to-right scan that tracks two states: whether an argument has begun
 * and whether quotes are open. A backslash run is measured whole before it decides anything,
 * because its meaning depends on whether a quote follows it.
 */
#include "rendomat/encoder/CommandLineSplit.h"

namespace rendomat {

std::vector<std::string> SplitCommandLine(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false; // an argument has begun, even if it may end up empty ("")
    bool inQuotes = false;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (!inQuotes && (c == ' ' || c == '\t')) {
            if (inArgument)
                args.push_back(std::move(current));
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t count = 0;
            while (i + count < n && text[i + count] == '\\')
                ++count;
            // For example, three backslashes then a quote give one backslash and a literal quote.
            // Two backslashes then a quote give one backslash, and the quote is left to toggle
            // grouping on the next pass.
            if (i + count < n && text[i + count] == '"') {
                current.append(count / 2, '\\');
                if (count % 2 == 1) {
                    current += '"';
                    i += count + 1;
                } else {
                    i += count; // the quote groups; it is handled next
                }
            } else {
                current.append(count, '\\');
                i += count;
            }
            continue;
        }
        if (c == '"') {
            // Inside quotes, a doubled quote yields one literal quote and the quotes stay open.
            // Outside quotes, every quote only toggles.
            if (inQuotes && i + 1 < n && text[i + 1] == '"') {
                current += '"';
                i += 2;
            } else {
                inQuotes = !inQuotes;
                ++i;
            }
            continue;
        }
        current += c;
        ++i;
    }
    // An unclosed quote still ends the last argument here. An empty or all-blank text gives no
    // arguments, while `""` gives one empty argument.
    if (inArgument)
        args.push_back(std::move(current));
    return args;
}

} // namespace rendomat
