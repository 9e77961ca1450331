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
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rendomat {
class ErrorLog;
class TAppStrings;
} // namespace rendomat

namespace rendomat::cli {

struct CliConsole {
    std::ostream* out = nullptr; // final statuses
    std::ostream* err = nullptr; // progress and messages
    bool terminal = false;       // `err` is a terminal
    int columns = 0;             // its width; 0 when unknown
};

class CliFrontEnd : public QuietBatchHost,
                    public QuietBatchProgressView,
                    public BatchErrorView,
                    public InputFileListObserver {
public:
    enum class Mode {
        Convert, // progress and statuses
        Silent   // an export or the printed commands: messages only
    };

    CliFrontEnd(Mode mode, CliConsole console, const InputFileList& list,
                const TAppStrings& strings, const ErrorLog& errorLog);

    // The terminal plays every role of the run's front end.
    BatchRunFrontEnd Roles() { return {*this, *this, *this}; }

    // Ctrl+C handling: `interrupts` tells how many interrupts came so far; the first one
    // aborts the run like the Abort button (`abort`), the second kills the encoders at once
    // (`kill`). Without them, interrupts are not looked at.
    void WatchInterrupts(std::function<int()> interrupts, std::function<void()> abort,
                         std::function<void()> kill);

    // Several files at once (BatchJobs): a file's output is known before its final status
    // arrives, so the status line is printed as soon as it does, rather than once the run has
    // moved on to the next file.
    void PrintStatusesAtOnce() { statusesAtOnce_ = true; }

    // After the run: prints the status of every checked file not printed yet.
    void Finish();

    // A message was shown (the run ended early, or a typed value was refused).
    bool MessageShown() const { return messageShown_; }

    // A warning that does not end the run nor change its exit code. From another thread than
    // the one that made the front end (a file probed on a worker), it is printed when the run
    // next processes its messages.
    void Warn(const std::string& text);

    // BatchProgressView
    void SetStatusText(const std::string& text) override;
    // The time figures ride on the progress line of the same encoder line.
    void SetFileTimeText(const std::string& text) override { figures_.fileTime = text; }
    void SetBatchProgress(int percent, const std::string& text) override;
    void SetInputFileText(const std::string& path) override;
    void SetOutputFileText(const std::string& path) override { currentOut_ = path; }
    // The output is "shown" so that the monitor filters it on every line and a warning line
    // cannot freeze the progress; the tool prints none of it.
    bool HideEncoderOutput() const override { return false; }
    void SetFileStatusText(const std::string& in, const std::string& text) override;

    // BatchHost
    void ShowMessage(const std::string& text) override;
    void ProcessMessages() override;

    // BatchErrorView
    void SetErrorWindowCaption(const std::string&) override {}
    void ShowErrorWindow() override;

    // InputFileListObserver
    void RowsChanged(int first, int last) override;

private:
    bool IsFinalStatus(const std::string& status) const;
    void PrintPending();
    void PrintStatusLine(int row, const std::string& out);
    bool IsProgressText(const std::string& text) const;
    void WriteProgress(const std::string& text, bool isProgress, const std::string& file = {});
    void WriteStatus(const std::string& text, bool isProgress);
    void WriteHeldStatus();
    void PrintWarning(const std::string& text);
    void PrintQueuedWarnings();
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
    // Per file while several run at once; under "" for one file at a time.
    std::map<std::string, std::int64_t> lastProgressMs_;
    bool messageShown_ = false;
    bool statusesAtOnce_ = false;

    std::function<int()> interrupts_;
    std::function<void()> abort_;
    std::function<void()> kill_;
    std::thread::id owner_ = std::this_thread::get_id();
    std::mutex warningsMutex_;
    std::vector<std::string> queuedWarnings_;
    bool abortSent_ = false;
    bool killSent_ = false;
};

} // namespace rendomat::cli
