#pragma once
// The batch engine's front end in a terminal: progress on standard error, the final status of
// every file on standard output, and Ctrl+C as the Abort button.
//
// On a terminal the progress of the current file is one line rewritten in place and cleared
// once the file's status is printed; otherwise (a log file, a pipe) plain lines are written, a
// progress line at most once a second.

#include "rendomat/cli/CliFigures.h"
#include "rendomat/core/BatchRunFrontEnd.h"
#include "rendomat/persistence/InputFileList.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace rendomat {
class BatchRun;
class ErrorLog;
class TAppStrings;
struct ConversionState;
} // namespace rendomat

namespace rendomat::cli {

struct CliConsole {
    std::ostream* out = nullptr; // final statuses
    std::ostream* err = nullptr; // progress and messages
    bool terminal = false;       // `err` is a terminal
    int columns = 0;             // its width; 0 when unknown
};

class CliFrontEnd : public BatchRunFrontEnd, public InputFileListObserver {
public:
    enum class Mode {
        Convert, // progress and statuses
        Silent   // an export or the printed commands: messages only
    };

    CliFrontEnd(Mode mode, CliConsole console, const InputFileList& list,
                const TAppStrings& strings, const ErrorLog& errorLog);

    // Ctrl+C handling: `interrupts` tells how many interrupts came so far; the first one
    // aborts the run like the Abort button, the second kills the encoder at once through
    // `killEncoder`. Without a batch, interrupts are not looked at.
    void WatchInterrupts(BatchRun* batch, ConversionState* state, std::function<int()> interrupts,
                         std::function<void()> killEncoder);

    // After the run: prints the status of every checked file not printed yet.
    void Finish();

    // A message was shown (the run ended early, or a typed value was refused).
    bool MessageShown() const { return messageShown_; }

    // A warning that does not end the run nor change its exit code.
    void Warn(const std::string& text);

    // ProgressView
    void SetStatusText(const std::string& text) override;
    void SetProgressPosition(int) override {}
    // The time figures ride on the progress line of the same encoder line.
    void SetFileTimeText(const std::string& text) override { figures_.fileTime = text; }
    void SetBatchProgress(int percent, const std::string& text) override;
    void SetProgressCaption(const std::string&) override {}
    void SetApplicationTitle(const std::string&) override {}
    void OutputAreaTruncate(std::size_t) override {}
    void OutputAreaAppend(const std::string&) override {}
    void ShowOutputPlaceholder(const std::string&) override {}
    void ShowOutputLines() override {}

    // BatchRunFrontEnd
    void ShowProgressWindow() override {}
    void SetInputFileText(const std::string& path) override;
    void SetOutputFileText(const std::string& path) override { currentOut_ = path; }
    void SetStatusColour(std::uint32_t) override {}
    void SetProgressBarColour(std::uint32_t) override {}
    void SetProgressVisible(bool) override {}
    void SetAbortCaption(const std::string&) override {}
    // The output is "shown" so that the monitor filters it on every line and a warning line
    // cannot freeze the progress; the tool prints none of it.
    bool HideEncoderOutput() const override { return false; }
    void DisableAll() override {}
    void EnableAll() override {}
    void ShowMessage(const std::string& text) override;
    void ProcessMessages() override;
    void CloseProgram() override {}
    bool PowerOff() override { return false; }
    void SetErrorWindowCaption(const std::string&) override {}
    void ShowErrorWindow() override;

    // InputFileListObserver
    void RowsChanged(int first, int last) override;

private:
    bool IsFinalStatus(const std::string& status) const;
    void PrintPending();
    void PrintStatusLine(int row, const std::string& out);
    void WriteProgress(const std::string& text, bool isProgress);
    void WriteStatus(const std::string& text, bool isProgress);
    void WriteHeldStatus();
    void EndProgressLine();
    std::string FitToTerminal(const std::string& line) const;

    Mode mode_;
    CliConsole console_;
    const InputFileList& list_;
    const TAppStrings& strings_;
    const ErrorLog& errorLog_;

    std::vector<bool> printed_;
    int pendingRow_ = -1;
    std::string currentIn_;
    std::string currentOut_;
    CliFigures figures_;
    std::optional<std::string> heldStatus_; // a progress status waiting for its figures
    bool lineOpen_ = false;
    std::string lastLine_;
    std::int64_t lastProgressMs_ = -1;
    bool messageShown_ = false;

    BatchRun* batch_ = nullptr;
    ConversionState* state_ = nullptr;
    std::function<int()> interrupts_;
    std::function<void()> killEncoder_;
    bool abortSent_ = false;
    bool killSent_ = false;
};

} // namespace rendomat::cli
