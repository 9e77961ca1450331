#include "rendomat/encoder/ErrorLog.h"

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
    AddEntry(text, number, clock_ ? clock_() : CurrentErrorLogTime());
}

void ErrorLog::AppendEntriesOf(const ErrorLog& other) {
    for (const Entry& entry : other.entries_)
        AddEntry(entry.text, entry.numbered ? IncrementErrorCount() : 0, entry.time);
}

void ErrorLog::AddEntry(const std::string& text, int number, const ErrorLogTimeTexts& now) {
    entries_.push_back({text, number > 0, now});
    if (number > 0) {
        lines_.push_back("Error # " + std::to_string(number));
        lines_.push_back(std::string(10, '-'));
    }
    lines_.push_back("Date & Time: " + now.date + " / " + now.time);
    std::vector<std::string> textLines = SplitTextLines(text);
    if (textLines.empty())
        textLines.emplace_back();
    lines_.insert(lines_.end(), textLines.begin(), textLines.end());
    lines_.push_back(std::string(69, '-'));
    Changed();
}

std::string ErrorLog::Text() const {
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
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
