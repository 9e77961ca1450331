#pragma once
// The batch run: converts every checked entry of the input list, one after another, with the
// current encoder settings, or, in export mode, writes the same encodes into a batch file.
// One engine serves the graphical program, the command-line tool and the tests; it talks to
// them only through the three roles of BatchRunFrontEnd, each called on its own.
//
// Per checked entry: derive the output path and apply the existing-output policy, probe the
// input, build the option texts, run the encoder once or twice (two passes in the run's
// temporary folder) while the progress display follows its output, record the result in the
// list and failures in the error log. After the last file: clean up, report errors, and carry
// out the after-conversion choice.

#include "rendomat/core/BatchProgress.h"
#include "rendomat/core/BatchRunCommand.h"
#include "rendomat/core/BatchRunFrontEnd.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/EncodedOutput.h"
#include "rendomat/core/ExportScript.h"
#include "rendomat/core/OutputNaming.h"
#include "rendomat/core/ProgressTimeTexts.h"
#include "rendomat/encoder/ConRun.h"
#include "rendomat/encoder/Monitor.h"
#include "rendomat/media/Procs.h"
#include "rendomat/persistence/RowStatus.h"
#include "rendomat/settings/EncoderSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rendomat {

class ErrorLog;
class InputFileList;
class TAppStrings;
struct TAppParams;

// The wait before a file and after its probe, in milliseconds. It paces the progress window's
// display (a file's name stays readable); nothing else needs it.
inline constexpr int kWindowFileWaitMs = 150;

// The rows of `cbAfterConversion`.
namespace AfterConversionIndex {
inline constexpr int DoNothing = 0;
inline constexpr int CloseProgram = 1;
inline constexpr int PowerOff = 2;
} // namespace AfterConversionIndex

// The window choices a run reads besides the encoder settings.
struct BatchRunSettings {
    EncoderSettings Encoder;
    int AudioTrackIndex = 0;                    // cbAudioTrackNo
    std::vector<std::string> ResolutionEntries; // the resolution list after Auto and Custom;
                                                // empty means the built-in entries
    bool OutDirIsInDir = true;                  // rbOutDirIsInDir
    std::string OutDir;                         // edOutDir; relative: to the current folder
    int OutputExists = 0;                       // cbOutputExists: 0 rename, 1 overwrite, 2 skip
    int AfterConversion = AfterConversionIndex::DoNothing; // cbAfterConversion's index
    int FileWaitMs = kWindowFileWaitMs;                    // 0 where no window is shown
};

// The outside programs the run drives; the defaults are the real ones. The encoder itself is
// the program GetFFmpegPath finds (tests put a fake one in the program folder); these seams
// are for what a real process cannot be made to show.
struct BatchRunServices {
    std::function<std::uint32_t(const std::string& program, const std::vector<std::string>& args,
                                std::vector<std::string>* output, const TConsoleLineEvent& onLine,
                                const std::string& workingDir, const TConsoleIdleEvent& onIdle)>
        RunConsoleProcess;
    std::function<bool(const std::string& text)> WriteChildInput;
    std::function<bool(const std::string& program)> TerminateApp;
    std::function<ProbeResult(const std::string& path, const std::string& encoder)> ProbeMediaFile;
    // The same for several files at once (a run that probes ahead of its files).
    std::function<std::vector<ProbeOutcome>(const std::vector<std::string>& paths,
                                            const std::string& encoder)>
        ProbeMediaFiles;
    // The name of the run's folder for two-pass logs (MakeTempName when empty).
    std::function<std::string()> MakeTempName;
    // Ends an encoder that closed its output but outlived the runner's wait (exit code 259).
    std::function<bool(morvek::platform::ProcessId pid)> EndLingeringEncoder;
    // What an encode that ended well left at its output path; a stand-in that encodes nothing
    // answers for the output it would have made.
    std::function<OutputFileState(const std::string& path)> InspectOutput;
    // Kills the running encoder with everything it started, silent or not (from the line
    // callback or the idle hook of the runner).
    std::function<bool()> KillEncoder;

    static BatchRunServices Real();
};

// The opening of every batch run, one file at a time or several at once: the run's flags, an
// empty error log, the windows disabled for the run. Returns the encoder's path, or nothing,
// after telling the user, when there is no encoder to run.
std::string BeginBatchRun(ConversionState& state, ErrorLog& errorLog, const BatchRunFrontEnd& ui,
                          const TAppParams& params, const TAppStrings& strings);

// The after-conversion choice (`cbAfterConversion`) once a batch has converted every file
// without an error: nothing, close the program, or power off.
void CarryOutAfterConversion(int choice, BatchHost& host, const TAppStrings& strings);

class BatchRun {
public:
    BatchRun(TAppParams& params, const TAppStrings& strings, ConversionState& state,
             InputFileList& list, ErrorLog& errorLog, BatchRunFrontEnd frontEnd,
             BatchRunServices services = BatchRunServices::Real());

    // "Convert checked files". Errors raised while starting the encoder propagate after the
    // clean-up has run.
    void ConvertExecute(const BatchRunSettings& settings);

    // One file of a batch that runs several files at once (BatchJobs): the entry at `index`,
    // numbered as in the whole batch, with the output decided for the whole batch beforehand.
    struct PlannedEntry {
        int index = 0;
        std::string in; // the input, as the whole batch names it
        int fileNo = 1;
        int fileCount = 1;
        OutputDecision decision;
    };
    void ConvertPlannedEntry(const BatchRunSettings& settings, const PlannedEntry& entry);

    // "Save BAT file..." once the save dialog has given a path: the run in export mode, which
    // writes `path` at its end (nothing at all on an early end).
    void SaveBatchExecute(const BatchRunSettings& settings, const std::string& path,
                          ScriptKind kind);

    enum class AbortResult { Ignored, Aborting, Killing, CloseWindow };
    // Press: the Abort button (or Ctrl+C). Close: a window closed during the run.
    enum class AbortMode { Press, Close };
    // The progress window's Abort action: the first press during a run sends "q" to the
    // encoder (or stops its input report) and starts the 2500 ms grace timer; a later press
    // within the grace time does nothing (Ignored); one after it kills the encoder at once,
    // silent or not (Killing). A close does what a press does, and besides has the encoder
    // killed as soon as the grace time is over, silent or not. With no run going the window
    // should close.
    AbortResult Abort(AbortMode mode = AbortMode::Press);
    // Ends the running encoder with everything it started at once, silent or not, and the run
    // with it: a second Ctrl+C, or a kill asked of one file's run of several at once. Called on
    // the thread that runs the encoder (from ProcessMessages), whose child it is.
    void Kill();

    // Removes the encoder's two-pass log files and the run's temporary folder, when the run made
    // that folder.
    void ClearLogs();

    // The command of the last encode started; for diagnostics.
    const EncoderCommand& LastCommand() const { return lastCommand_; }

    static constexpr int kAbortGraceMs = 2500;
    static constexpr int kFileWaitMs = kWindowFileWaitMs;
    static constexpr int kKillWaitMs = 500;
    static constexpr int kLingerKillWaitMs = 1000;

private:
    enum class EntryOutcome { Next, EndRun };
    struct RunContext;
    struct CleanUpOnExit;

    // The run, in the order its steps go.
    void Run(const BatchRunSettings& chosen, ScriptKind kind);
    void ForgetLastRun();
    void ReadEncoderChoices(RunContext& run);
    bool StartRun(RunContext& run);
    void PrepareEncodes(RunContext& run);
    void StartTiming();
    void DecideAudioOnly(const RunContext& run);
    bool ConvertCheckedEntries(RunContext& run);
    void FinishRun(RunContext& run, CleanUpOnExit& cleanUp);
    int ReportOutcome(const RunContext& run);

    // One entry of the list, in the order its steps go.
    EntryOutcome ProcessEntry(int index, RunContext& run);
    std::string ShowEntryInput(int index, const RunContext& run);
    std::optional<OutputDecision> DecideOutput(const std::string& in, RunContext& run);
    void SkipEntry(int index, const std::string& out);
    void ShowEntryConverting(int index, const std::string& out);
    EntryOutcome ConvertEntry(int index, const std::string& in, const std::string& out,
                              RowStatus result, RunContext& run);
    void ProbeInput(const std::string& in, const RunContext& run);
    std::optional<EncodeJob> BuildEncodeJob(const std::string& in, const std::string& out,
                                            const RunContext& run);
    void ChoosePasses(EncodeJob& job, const RunContext& run);
    bool EncodePasses(const EncodeJob& job, RowStatus& result, RunContext& run);
    bool EncodePass(RunContext& run, const EncodeJob& job, int pass, std::uint32_t barColour,
                    RowStatus& result);
    RowStatus ErrorStatus(std::uint32_t exitCode) const;
    void RecordResult(int index, RowStatus result, bool failed);
    void FailUnstartedEntry(int index, const std::string& systemError);

    struct EncodeResult {
        std::uint32_t exitCode = 0;
        bool failed = false; // a non-zero exit code, or output the encoder says it left unfinished
    };
    EncodeResult Encode(RunContext& run, const EncodeJob& job, int pass, std::uint32_t barColour);
    bool ClaimTwoPassTempDir();
    void RecordFailure(std::uint32_t exitCode, const std::string& reason = {});
    bool OutputLost(const std::string& out, RunContext& run);
    void CleanUp();
    void PaceFile(const RunContext& run);
    ProgressTexts MonitorTexts() const;
    void PumpMessages();
    void OnEncoderLine();
    EncodeInfo CurrentEncodeInfo() const;
    void ShowFileFinished();
    bool GraceTimeOver() const;
    void KillEncoder();

    TAppParams& params_;
    const TAppStrings& strings_;
    ConversionState& state_;
    InputFileList& list_;
    ErrorLog& errorLog_;
    BatchRunFrontEnd ui_;
    BatchRunServices services_;
    EncoderMonitor monitor_;
    BatchProgress timing_;
    TimeTexts timeTexts_;
    std::string encoderPath_;
    morvek::platform::ProcessId encoderPid_ = 0; // of the encode running or last run
    std::optional<std::int64_t> abortTimerDue_;
    bool killAtGrace_ = false; // a window was closed: kill when the grace time is over
    EncoderCommand lastCommand_;
    bool ownsTwoPassTempDir_ = false;
    std::optional<PlannedEntry> planned_;
};

} // namespace rendomat
