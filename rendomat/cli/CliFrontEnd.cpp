/*
 * Turns the batch engine's callbacks into terminal output: progress and messages go to the error
 * stream, and one tab-separated record per file goes to the output stream. Progress text flows
 * through WriteStatus or SetFileStatusText into WriteProgress, which drops repeats, throttles each
 * file and either rewrites one open line or writes plain lines. EndProgressLine runs before
 * anything else is printed, so an open line is cleared first. Final statuses come from RowsChanged
 * and wait in pendingRow_ until the next file starts or Finish runs. Warnings from other threads
 * queue under a mutex and are printed on the owning thread.
 */
#include "rendomat/cli/CliFrontEnd.h"

#include "common/RB_FileSystem.h"
#include "rendomat/cli/CliText.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/localization/AppStrings.h"

#include <ostream>

namespace rendomat::cli {
namespace {

// Milliseconds between two progress lines of one file.
constexpr std::int64_t kPlainProgressIntervalMs = 1000;
constexpr std::int64_t kTerminalProgressIntervalMs = 100;
// Erases the rest of the line, so a shorter redraw leaves no tail of the longer line before it.
constexpr const char* kClearToEndOfLine = "\x1b[K";

} // namespace

CliFrontEnd::CliFrontEnd(Mode mode, CliConsole console, const InputFileList& list,
                         const TAppStrings& strings, const ErrorLog& errorLog)
    : mode_(mode), console_(console), list_(list), strings_(strings), errorLog_(errorLog) {}

void CliFrontEnd::WatchInterrupts(std::function<int()> interrupts, std::function<void()> abort,
                                  std::function<void()> kill) {
    interrupts_ = std::move(interrupts);
    abort_ = std::move(abort);
    kill_ = std::move(kill);
}

void CliFrontEnd::ProcessMessages() {
    PrintQueuedWarnings();
    if (!interrupts_)
        return;
    // The count is cumulative, so the two flags make the abort and the kill happen at most once
    // each, however many calls see the same count.
    const int count = interrupts_();
    if (count >= 1 && !abortSent_) {
        abortSent_ = true;
        EndProgressLine();
        *console_.err << "Aborting (press Ctrl+C again to stop the encoder at once)\n"
                      << std::flush;
        if (abort_)
            abort_();
    }
    if (count >= 2 && !killSent_) {
        killSent_ = true;
        // A silent or hung encoder prints no line that would let the run kill it.
        if (kill_)
            kill_();
    }
}

void CliFrontEnd::SetInputFileText(const std::string& path) {
    // The held status and the pending row belong to the previous file. They are written before
    // currentIn_ changes, or they would show the new file's name.
    WriteHeldStatus();
    PrintPending();
    currentIn_ = path;
    currentOut_.clear();
    figures_ = {};
}

bool CliFrontEnd::IsProgressText(const std::string& text) const {
    const std::string& converting = strings_.Progress.ConvertingFile;
    // An empty prefix would match every text, so it matches none.
    return !converting.empty() && text.rfind(converting, 0) == 0;
}

void CliFrontEnd::SetStatusText(const std::string& text) {
    if (mode_ != Mode::Convert)
        return;
    // Once a file has time figures, the engine sends fresh ones right after each progress
    // status; the status waits for them so that a line never shows the figures of the last one.
    const bool isProgress = IsProgressText(text);
    // With an empty label the figures text is empty only while no figures have arrived for this
    // file.
    if (isProgress && !CliFiguresText(figures_, {}).empty()) {
        heldStatus_ = text;
        return;
    }
    WriteHeldStatus();
    WriteStatus(text, isProgress);
}

void CliFrontEnd::SetBatchProgress(int percent, const std::string& text) {
    figures_.batchPercent = percent;
    figures_.batchText = text;
    // Fresh figures are what a held status waits for.
    WriteHeldStatus();
}

void CliFrontEnd::WriteHeldStatus() {
    if (!heldStatus_)
        return;
    // Taken out first, so the held status is written exactly once.
    const std::string text = std::move(*heldStatus_);
    heldStatus_.reset();
    WriteStatus(text, true);
}

void CliFrontEnd::WriteStatus(const std::string& text, bool isProgress) {
    std::string line = morvek::ExtractFileName(currentIn_) + ": " + text;
    const std::string figures = CliFiguresText(figures_, strings_.Progress.lblBatch);
    if (isProgress && !figures.empty())
        line += "  ::::  " + figures;
    WriteProgress(ShowableText(line), isProgress);
}

void CliFrontEnd::SetFileStatusText(const std::string& in, const std::string& text) {
    if (mode_ != Mode::Convert)
        return;
    WriteProgress(ShowableText(morvek::ExtractFileName(in) + ": " + text), IsProgressText(text),
                  in);
}

void CliFrontEnd::WriteProgress(const std::string& line, bool isProgress, const std::string& file) {
    std::ostream& err = *console_.err;
    // A repeated line is skipped while it still stands on the open terminal line, or on plain
    // output. On a terminal whose line was cleared by a message, it is drawn again.
    if (line == lastLine_ && (lineOpen_ || !console_.terminal))
        return;
    if (isProgress) {
        // The encoder reports many lines a second; a terminal needs a few redraws, a log file
        // one line a second.
        const std::int64_t interval =
            console_.terminal ? kTerminalProgressIntervalMs : kPlainProgressIntervalMs;
        const std::int64_t now = NowMs();
        // The first progress line of a file always passes.
        const auto last = lastProgressMs_.find(file);
        if (last != lastProgressMs_.end() && now - last->second < interval)
            return;
        lastProgressMs_[file] = now;
    }
    lastLine_ = line;
    if (console_.terminal) {
        err << '\r' << FitToTerminal(line) << kClearToEndOfLine << std::flush;
        lineOpen_ = true;
        return;
    }
    err << line << '\n' << std::flush;
}

std::string CliFrontEnd::FitToTerminal(const std::string& line) const {
    if (console_.columns <= 1)
        return line;
    // Counted in characters, not bytes, and cut before the last column so that the cursor
    // never wraps to a new line, which would break the rewriting in place.
    const std::size_t limit = static_cast<std::size_t>(console_.columns - 1);
    // With 80 columns the limit is 79 characters. Bytes of the form 10xxxxxx are UTF-8
    // continuation bytes and are not counted, so the cut falls at the start of the 80th character,
    // never inside one.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80)
            continue;
        if (chars == limit)
            return line.substr(0, i);
        ++chars;
    }
    return line;
}

void CliFrontEnd::EndProgressLine() {
    if (!lineOpen_)
        return;
    *console_.err << '\r' << kClearToEndOfLine << std::flush;
    lineOpen_ = false;
}

void CliFrontEnd::ShowMessage(const std::string& text) {
    messageShown_ = true;
    EndProgressLine();
    *console_.err << "rendomat-cli: " << ShowableText(text) << '\n' << std::flush;
}

void CliFrontEnd::Warn(const std::string& text) {
    // owner_ is the thread that constructed the front end.
    if (std::this_thread::get_id() == owner_) {
        PrintWarning(text);
        return;
    }
    std::lock_guard lock(warningsMutex_);
    queuedWarnings_.push_back(text);
}

void CliFrontEnd::PrintWarning(const std::string& text) {
    EndProgressLine();
    *console_.err << "rendomat-cli: warning: " << ShowableText(text) << '\n' << std::flush;
}

void CliFrontEnd::PrintQueuedWarnings() {
    std::vector<std::string> warnings;
    {
        std::lock_guard lock(warningsMutex_);
        // The swap happens under the lock and the printing outside it, so a worker queuing a
        // warning never waits on the stream.
        warnings.swap(queuedWarnings_);
    }
    for (const std::string& text : warnings)
        PrintWarning(text);
}

void CliFrontEnd::ShowErrorWindow() {
    EndProgressLine();
    std::ostream& err = *console_.err;
    for (const std::string& line : errorLog_.Lines())
        err << ShowableText(line) << '\n';
    err << std::flush;
}

bool CliFrontEnd::IsFinalStatus(const std::string& status) const {
    // Any status other than the converting text or the list's ready text is final.
    return status != strings_.Main.Converting && status != list_.ReadyText();
}

void CliFrontEnd::RowsChanged(int first, int last) {
    if (mode_ != Mode::Convert)
        return;
    // The list may have grown since the last call. Resizing with false keeps the flags of existing
    // rows.
    printed_.resize(static_cast<std::size_t>(list_.Count()), false);
    for (int row = first; row <= last && row < list_.Count(); ++row) {
        if (printed_[static_cast<std::size_t>(row)] ||
            !IsFinalStatus(list_.Entry(row).Texts.Status))
            continue;
        // One file at a time: if several rows turn final in one call, only the last is kept here.
        // The others stay unprinted and Finish prints them.
        if (statusesAtOnce_)
            PrintStatusLine(row, currentOut_);
        else
            pendingRow_ = row;
    }
}

// The status of a file is printed once the run has moved on (or ended), because the output
// path of a skipped file is announced after its status.
void CliFrontEnd::PrintPending() {
    if (pendingRow_ < 0)
        return;
    PrintStatusLine(pendingRow_, currentOut_);
    pendingRow_ = -1;
}

void CliFrontEnd::PrintStatusLine(int row, const std::string& out) {
    EndProgressLine();
    printed_.resize(static_cast<std::size_t>(list_.Count()), false);
    printed_[static_cast<std::size_t>(row)] = true;
    const InputFileEntry& entry = list_.Entry(row);
    std::ostream& stream = *console_.out;
    // The record is status, tab, input. Fields are escaped, so a tab or line feed in a path cannot
    // split the record.
    stream << EscapeRecordField(entry.Texts.Status) << '\t' << EscapeRecordField(entry.FullPath());
    // The output field is added only when that file exists on disk, so a file that wrote nothing
    // gets two fields.
    if (!out.empty() && morvek::FileExists(out))
        stream << '\t' << EscapeRecordField(out);
    stream << '\n' << std::flush;
}

void CliFrontEnd::Finish() {
    PrintQueuedWarnings();
    // Queued warnings are printed in both modes; statuses only in Convert mode.
    if (mode_ != Mode::Convert)
        return;
    PrintPending();
    EndProgressLine();
    printed_.resize(static_cast<std::size_t>(list_.Count()), false);
    for (int row = 0; row < list_.Count(); ++row) {
        // A checked file that never reached a final status is printed with whatever status it has,
        // and without an output path.
        if (list_.Entry(row).Checked && !printed_[static_cast<std::size_t>(row)])
            PrintStatusLine(row, {});
    }
}

} // namespace rendomat::cli
