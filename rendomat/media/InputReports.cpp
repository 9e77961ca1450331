#include "rendomat/media/InputReports.h"

#include <string_view>

namespace rendomat {
namespace {

constexpr std::string_view kInputMarker = "Input #";

bool Indented(std::string_view line) {
    return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

// "Input #3, flv, from '/videos/a.flv':" for input 3 of that name. Names holding a line end are
// never asked for, so a header is always one line.
bool IsHeaderOf(std::string_view line, std::size_t index, std::string_view input) {
    const std::string head = std::string(kInputMarker) + std::to_string(index) + ", ";
    const std::string tail = ", from '" + std::string(input) + "':";
    return line.size() >= head.size() + tail.size() && line.starts_with(head) &&
           line.ends_with(tail);
}

// The block's markers that carry the input's number ("Stream #3:1", "Stream #3.1",
// "Chapter #3:0", the header) as the input's own report prints them, with number 0.
std::string Renumbered(const std::string& line, std::size_t index) {
    const std::string number = std::to_string(index);
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return line;
    const std::string_view rest = std::string_view(line).substr(start);
    for (std::string_view marker : {"Stream #", "Chapter #", "Input #"}) {
        if (!rest.starts_with(marker))
            continue;
        const std::size_t at = start + marker.size();
        const std::size_t after = at + number.size();
        if (line.compare(at, number.size(), number) != 0 || after >= line.size())
            return line;
        const char next = line[after];
        if (next != ':' && next != '.' && next != ',')
            return line;
        return line.substr(0, at) + "0" + line.substr(after);
    }
    return line;
}

} // namespace

std::vector<std::optional<std::vector<std::string>>>
SplitInputReports(const std::vector<std::string>& lines, const std::vector<std::string>& inputs) {
    std::vector<std::optional<std::vector<std::string>>> reports(inputs.size());
    std::vector<std::string> current;
    std::size_t index = 0;
    bool inBlock = false;
    for (const std::string& line : lines) {
        if (inBlock && Indented(line)) {
            current.push_back(Renumbered(line, index));
            continue;
        }
        if (inBlock) {
            // The first line out of the block ends it: the input's report is whole.
            reports[index++] = std::move(current);
            current.clear();
            inBlock = false;
        }
        if (std::string_view(line).starts_with(kInputMarker)) {
            if (index >= inputs.size() || !IsHeaderOf(line, index, inputs[index])) {
                // A header out of turn may be the real one of the block just ended, whose own
                // header was then a note that looked like one: neither is to be trusted.
                if (index > 0)
                    reports[index - 1].reset();
                break;
            }
            inBlock = true;
            current.push_back(Renumbered(line, index));
            continue;
        }
        if (index >= inputs.size())
            break;
        current.push_back(line);
    }
    return reports;
}

} // namespace rendomat
