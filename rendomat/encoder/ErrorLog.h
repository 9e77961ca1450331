#pragma once
// The log of failed encodes of the last batch. Its lines are the storage: the Errors window shows
// them as they are and saves them as they are.

#include <functional>
#include <string>
#include <vector>

namespace rendomat {

// The moment of an entry as the user's locale writes it.
struct ErrorLogTimeTexts {
    std::string date; // short date format
    std::string time; // long time format
};

// The words that head an entry's lines, in the language of the moment.
struct ErrorLogHeadings {
    std::string errorNumber = "Error # %s"; // %s: the entry's number
    std::string dateTime = "Date & Time:";
};

// Supplies the date and time of a new entry; tests put a fixed moment here.
using ErrorLogClock = std::function<ErrorLogTimeTexts()>;

// The current local date and time in the user's formats.
ErrorLogTimeTexts CurrentErrorLogTime();

class ErrorLog {
public:
    explicit ErrorLog(ErrorLogClock clock = CurrentErrorLogTime);

    // Start of a batch: the count goes back to 0 and the lines are emptied.
    void ClearErrorLog();
    // "Clear log" of the window: empties the lines but keeps the count.
    void ClearLines();

    // Appends one entry. A number above 0 heads it with "Error # <number>" and 10 hyphens; the
    // text's own line breaks (CR LF, LF or CR) give several lines.
    void AddErrorLogEntry(const std::string& text, int number);

    // Appends the entries of another log (one file's, of a run of several files at once) as they
    // were made, each numbered one of them going on from this log's count.
    void AppendEntriesOf(const ErrorLog& other);

    int ErrorCount() const { return errorCount_; }
    void SetErrorCount(int count) { errorCount_ = count; }
    // The batch run counts a failure before it adds its entry; returns the new count.
    int IncrementErrorCount() { return ++errorCount_; }

    const std::vector<std::string>& Lines() const { return lines_; }
    // All lines joined by CR LF, as a text area shows them.
    std::string Text() const;

    // Writes every line followed by CR LF, replacing the file. Throws std::runtime_error naming
    // the file when it cannot be written; the log itself is never changed by saving.
    void SaveToFile(const std::string& path) const;

    // Words every entry's headings, those already made included, with `headings`.
    void SetHeadings(ErrorLogHeadings headings);

    // Called after every change of the lines (the window re-reads them).
    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    struct Entry {
        std::string text;
        int number = 0; // 0: not numbered
        ErrorLogTimeTexts time;
    };
    void AddEntry(const std::string& text, int number, const ErrorLogTimeTexts& time);
    void AppendLines(const Entry& entry);
    void Changed();

    ErrorLogClock clock_;
    ErrorLogHeadings headings_;
    std::vector<std::string> lines_;
    std::vector<Entry> entries_; // since the last clearing, for AppendEntriesOf
    int errorCount_ = 0;
    std::function<void()> changed_;
};

// The caption of the Errors window after a batch: "Errors (2)".
std::string ErrorLogCaption(const std::string& caption, int errorCount);

// What the save dialog of the log offers.
inline constexpr const char* ErrorLogDefaultFileName = "Rendomat_Errors.log";
inline constexpr const char* ErrorLogDefaultExtension = "log";
inline constexpr const char* ErrorLogFilterPattern = "*.log";

} // namespace rendomat
