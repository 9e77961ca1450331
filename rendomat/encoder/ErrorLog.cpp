/*
 * Keeps the error log as two stores: the entries (text, number, time) since the last clearing, and
 * the display lines rendered from them. Each addition appends an entry, renders its lines with the
 * current headings and calls the change handler. SetHeadings rebuilds every line from the entries,
 * so both clearing functions must empty the entries along with the lines.
 */
#include "rendomat/encoder/ErrorLog.h"

#include "common/RB_Strings.h"
#include "platform/LocalTimeFormat.h"
#include "rendomat/persistence/TextFile.h"

namespace rendomat {

ErrorLogTimeTexts CurrentErrorLogTime() {
    auto texts = morvek::platform::FormatLocalDateTime(morvek::platform::LocalNow());
    return {texts.shortDate, texts.longTime};
}

ErrorLog::ErrorLog(ErrorLogClock clock) : clock_(std::move(clock)) {}

void ErrorLog::ClearErrorLog() {
    errorCount_ = 0;
    lines_.clear();
    entries_.clear();
    Changed();
}

void ErrorLog::ClearLines() {
    lines_.clear();
    entries_.clear();
    Changed();
}

void ErrorLog::AddErrorLogEntry(const std::string& text, int number) {
    // With an empty clock, the current local time is used.
    AddEntry(text, number, clock_ ? clock_() : CurrentErrorLogTime());
}

void ErrorLog::AppendEntriesOf(const ErrorLog& other) {
    for (const Entry& entry : other.entries_)
        AddEntry(entry.text, entry.number > 0 ? IncrementErrorCount() : 0, entry.time);
}

void ErrorLog::AddEntry(const std::string& text, int number, const ErrorLogTimeTexts& now) {
    entries_.push_back({text, number, now});
    AppendLines(entries_.back());
    Changed();
}

void ErrorLog::AppendLines(const Entry& entry) {
    if (entry.number > 0) {
        // One entry's layout: an optional number heading with 10 hyphens, the date line, at least
        // one text line (empty when the text gave none), then 69 hyphens closing it.
        lines_.push_back(morvek::FmtMsg(headings_.errorNumber, std::to_string(entry.number)));
        lines_.push_back(std::string(10, '-'));
    }
    lines_.push_back(headings_.dateTime + " " + entry.time.date + " / " + entry.time.time);
    std::vector<std::string> textLines = SplitTextLines(entry.text);
    if (textLines.empty())
        textLines.emplace_back();
    lines_.insert(lines_.end(), textLines.begin(), textLines.end());
    lines_.push_back(std::string(69, '-'));
}

// The lines are the entries since the last clearing, so they can be made again in new words.
void ErrorLog::SetHeadings(ErrorLogHeadings headings) {
    headings_ = std::move(headings);
    lines_.clear();
    for (const Entry& entry : entries_)
        AppendLines(entry);
    Changed();
}

std::string ErrorLog::Text() const {
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // The separator goes only between lines, so the joined text has no trailing CR LF.
        if (i > 0)
            text += "\r\n";
        text += lines_[i];
    }
    return text;
}

void ErrorLog::SaveToFile(const std::string& path) const {
    WriteTextFileLines(path, lines_);
}

void ErrorLog::Changed() {
    if (changed_)
        changed_();
}

std::string ErrorLogCaption(const std::string& caption, int errorCount) {
    return caption + " (" + std::to_string(errorCount) + ")";
}

} // namespace rendomat
