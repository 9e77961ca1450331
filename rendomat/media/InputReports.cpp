#include "rendomat/media/InputReports.h"

#include <optional>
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

std::string_view TrimmedStart(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

// Markers that carry the number of the input their line belongs to.
constexpr std::string_view kNumberedMarkers[] = {"Stream #", "Chapter #", "Input #"};

// The marker of `rest` (a line from its first non-blank on) and where its number starts.
std::optional<std::size_t> NumberAt(std::string_view rest) {
    for (std::string_view marker : kNumberedMarkers) {
        if (rest.starts_with(marker))
            return marker.size();
    }
    return std::nullopt;
}

// True when `rest` carries `number` as its marker's number ("Stream #3:1", "Stream #3.1",
// "Chapter #3:0", "Input #3, ..."), or carries no marker.
bool CarriesNumber(std::string_view rest, const std::string& number) {
    const auto at = NumberAt(rest);
    if (!at)
        return true;
    const std::size_t after = *at + number.size();
    if (rest.compare(*at, number.size(), number) != 0 || after >= rest.size())
        return false;
    const char next = rest[after];
    return next == ':' || next == '.' || next == ',';
}

// The block's markers that carry the input's number as the input's own report prints them,
// with number 0. Only lines that CarriesNumber accepts are given.
std::string Renumbered(const std::string& line, std::size_t index) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return line;
    const auto at = NumberAt(std::string_view(line).substr(start));
    if (!at)
        return line;
    return line.substr(0, start + *at) + "0" +
           line.substr(start + *at + std::to_string(index).size());
}

// The encoder's own note when it leaves out repeats of a message: indented, yet no block's.
bool IsRepeatNote(std::string_view rest) {
    return rest.starts_with("Last message repeated ");
}

// A line the encoder prints only inside an input's block. Seen after a block has ended, it
// tells that the block was ended early: a metadata key holding a line break is printed as it
// is, and what follows its break stands at the start of a line of its own.
bool IsBlockLine(std::string_view line) {
    const std::string_view rest = TrimmedStart(line);
    if (Indented(line))
        return !IsRepeatNote(rest);
    for (std::string_view marker : {"Stream #", "Chapter #", "Duration:", "Metadata:"}) {
        if (rest.starts_with(marker))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::optional<std::vector<std::string>>>
SplitInputReports(const std::vector<std::string>& lines, const std::vector<std::string>& inputs) {
    std::vector<std::optional<std::vector<std::string>>> reports(inputs.size());
    // A metadata key is printed as it is: one holding line breaks can spell whole lines of the
    // report, even a header naming the next input with blocks of its own. Such a block is not
    // told from a real one, and it is ended by a line that does not fit (the real header, or
    // the rest of the block that spelled it), yet by then it may have been given, and the
    // block that spelled it given cut short. Whatever was given is no longer trusted.
    const auto distrustAll = [&reports] {
        for (auto& report : reports)
            report.reset();
    };
    std::vector<std::string> current;
    std::size_t index = 0;
    bool inBlock = false;
    for (const std::string& line : lines) {
        if (inBlock && Indented(line)) {
            // A line numbered for another input is not this block's to hand on.
            if (!CarriesNumber(TrimmedStart(line), std::to_string(index))) {
                distrustAll();
                break;
            }
            current.push_back(Renumbered(line, index));
            continue;
        }
        if (inBlock) {
            // The first line out of the block ends it: the input's report is whole unless a
            // line of a block turns up before the next header.
            reports[index++] = std::move(current);
            current.clear();
            inBlock = false;
        }
        if (std::string_view(line).starts_with(kInputMarker)) {
            if (index >= inputs.size() || !IsHeaderOf(line, index, inputs[index])) {
                distrustAll();
                break;
            }
            inBlock = true;
            current.push_back(Renumbered(line, index));
            continue;
        }
        // Before the first header the banner's indented lines are no block's.
        if (index > 0 && IsBlockLine(line)) {
            distrustAll();
            break;
        }
        if (index < inputs.size())
            current.push_back(line);
    }
    return reports;
}

} // namespace rendomat
