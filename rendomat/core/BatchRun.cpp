#include "rendomat/core/BatchRun.h"
#include "rendomat/core/BatchSummary.h"

#include "common/RB_Conversion.h"
#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "platform/Process.h"
#include "rendomat/core/BatchRunCommand.h"
#include "rendomat/core/Builder.h"
#include "rendomat/core/ControlStates.h"
#include "rendomat/core/EncodedOutput.h"
#include "rendomat/core/OutputNaming.h"
#include "rendomat/core/OutputPlan.h"
#include "rendomat/core/ProgressTexts.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/encoder/RB_Processes.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/media/Procs.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/settings/AppParams.h"

#include "platform/Files.h"

#include <cstdio>
#include <filesystem>

namespace rendomat {
namespace {

constexpr int kWmv1Codec = 5;

// Files the encoder leaves in the folder of a two-pass encode.
constexpr const char* kTwoPassLogFiles[] = {
    "ffmpeg2pass-0.log",        "ffmpeg2pass-0.log.temp",
    "ffmpeg2pass-0.log.mbtree", "ffmpeg2pass-0.log.mbtree.temp",
    "x264_2pass.log.temp",      "x264_2pass.log.mbtree.temp",
    "x264_2pass.log",           "x264_2pass.log.mbtree",
};

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// The status of a file converted well, by what became of an output that was there before.
RowStatus DoneStatus(OutputResult result) {
    if (result == OutputResult::Renamed)
        return {RowStatusKind::DoneRenamed};
    if (result == OutputResult::Overwritten)
        return {RowStatusKind::DoneOverwritten};
    return {RowStatusKind::Done};
}

// A file of no bytes at `path`, or a link there to nothing.
bool IsEmptyFileOrLink(const std::string& path) {
    std::error_code noLink;
    return std::filesystem::exists(std::filesystem::symlink_status(path, noLink)) &&
           morvek::GetFileSize64(path) == 0;
}

} // namespace

std::string BeginBatchRun(ConversionState& state, ErrorLog& errorLog, const BatchRunFrontEnd& ui,
                          const TAppParams& params, const TAppStrings& strings) {
    state.KillRequested = false;
    state.AbortRequested = false;
    state.Converting = true;
    state.FileNo = 0;
    errorLog.ClearErrorLog();
    ui.errors.SetErrorWindowCaption(strings.Errors.Caption);
    ui.host.DisableAll();
    const std::string encoder = GetFFmpegPath(params);
    if (encoder.empty() || !morvek::FileExists(encoder)) {
        ui.host.ShowMessage(FFmpegNotFoundText(strings.Main.FFmpegNotExists));
        return {};
    }
    return encoder;
}

void CarryOutAfterConversion(int choice, BatchHost& host, const TAppStrings& strings) {
    if (choice == AfterConversionIndex::CloseProgram) {
        host.CloseProgram();
    } else if (choice == AfterConversionIndex::PowerOff) {
        // A refused power-off keeps the program open and says so: closing it would look as if
        // the computer were about to switch off.
        if (host.PowerOff())
            host.CloseProgram();
        else
            host.ShowMessage(strings.Main.PowerOffRefused);
    }
}

BatchRunServices BatchRunServices::Real() {
    BatchRunServices s;
    s.RunConsoleProcess = [](const std::string& program, const std::vector<std::string>& args,
                             std::vector<std::string>* output, const TConsoleLineEvent& onLine,
                             const std::string& dir, const TConsoleIdleEvent& onIdle) {
        return rendomat::RunConsoleProcess(program, args, output, onLine, dir, onIdle);
    };
    s.WriteChildInput = [](const std::string& text) { return rendomat::WriteChildInput(text); };
    s.TerminateApp = [](const std::string& program) { return rendomat::TerminateApp(program); };
    s.ProbeMediaFile = [](const std::string& path, const std::string& encoder) {
        return rendomat::ProbeMediaFile(path, encoder);
    };
    s.ProbeMediaFiles = [](const std::vector<std::string>& paths, const std::string& encoder) {
        return rendomat::ProbeMediaFiles(paths, encoder);
    };
    s.MakeTempName = [] { return rendomat::MakeTempName(); };
    s.EndLingeringEncoder = [](morvek::platform::ProcessId pid) {
        return morvek::platform::KillAbandonedChild(pid, BatchRun::kLingerKillWaitMs);
    };
    s.InspectOutput = [](const std::string& path) { return CheckOutputFile(path); };
    s.KillEncoder = [] { return rendomat::KillCurrentChild(); };
    return s;
}

struct BatchRun::RunContext {
    const BatchRunSettings& settings;
    // The outputs handed out so far, so that a conversion, an export and a printout of the
    // commands name every output alike and none replaces another.
    OutputPlan plan;
    ScriptKind kind;
    bool isMpg = false;
    bool aviDrop = false;
    ControlStates controls;
    PresetPaths presets;
    ExportScript script;
    int warnings = 0; // error-log entries that fail no file
};

BatchRun::BatchRun(TAppParams& params, const TAppStrings& strings, ConversionState& state,
                   InputFileList& list, ErrorLog& errorLog, BatchRunFrontEnd frontEnd,
                   BatchRunServices services)
    : params_(params), strings_(strings), state_(state), list_(list), errorLog_(errorLog),
      ui_(frontEnd), services_(std::move(services)) {}

void BatchRun::ConvertExecute(const BatchRunSettings& settings) {
    Run(settings, ScriptKind::Bat);
}

void BatchRun::ConvertPlannedEntry(const BatchRunSettings& settings, const PlannedEntry& entry) {
    planned_ = entry;
    try {
        Run(settings, ScriptKind::Bat);
    } catch (...) {
        planned_.reset();
        throw;
    }
    planned_.reset();
}

void BatchRun::SaveBatchExecute(const BatchRunSettings& settings, const std::string& path,
                                ScriptKind kind) {
    state_.BatchFileName = path;
    state_.ExportingBatch = true;
    try {
        Run(settings, kind);
    } catch (...) {
        state_.ExportingBatch = false;
        throw;
    }
    state_.ExportingBatch = false;
}

BatchRun::AbortResult BatchRun::Abort(AbortMode mode) {
    if (state_.AbortRequested) {
        if (!state_.Converting)
            return AbortResult::Ignored;
        if (mode == AbortMode::Close)
            killAtGrace_ = true;
        // Within the grace time the encoder may still be closing its file after the "q".
        if (!GraceTimeOver())
            return AbortResult::Ignored;
        // After it, one that has not ended goes now, whether it prints or not: a silent one
        // (an input that blocks) gives no line on which the run could kill it.
        state_.KillRequested = true;
        abortTimerDue_.reset();
        KillEncoder();
        return AbortResult::Killing;
    }
    if (!state_.Converting)
        return AbortResult::CloseWindow;
    // The encoder finishes the file it has written so far and ends normally. A running input
    // report ends at the next look (the probe's stop request is the abort flag).
    services_.WriteChildInput(morvek::ToOem("q"));
    abortTimerDue_ = ui_.host.NowMs() + kAbortGraceMs;
    state_.AbortRequested = true;
    killAtGrace_ = mode == AbortMode::Close;
    return AbortResult::Aborting;
}

void BatchRun::Kill() {
    state_.KillRequested = true;
    if (services_.KillEncoder)
        services_.KillEncoder();
}

void BatchRun::PaceFile(const RunContext& run) {
    if (run.settings.FileWaitMs > 0)
        ui_.host.Sleep(run.settings.FileWaitMs);
}

bool BatchRun::GraceTimeOver() const {
    return state_.KillRequested || (abortTimerDue_ && ui_.host.NowMs() >= *abortTimerDue_);
}

void BatchRun::KillEncoder() {
    services_.TerminateApp(encoderPath_);
    if (services_.KillEncoder)
        services_.KillEncoder();
}

ProgressTexts BatchRun::MonitorTexts() const {
    return ProgressTextsFor(strings_);
}

void BatchRun::PumpMessages() {
    ui_.host.ProcessMessages();
    if (abortTimerDue_ && ui_.host.NowMs() >= *abortTimerDue_) {
        state_.KillRequested = true;
        abortTimerDue_.reset();
        // A closed window cannot be pressed again: the encoder goes now, silent or not.
        if (killAtGrace_)
            KillEncoder();
    }
}

void BatchRun::OnEncoderLine() {
    PumpMessages();
    if (state_.KillRequested) {
        if (services_.WriteChildInput(morvek::ToOem("q")))
            ui_.host.Sleep(kKillWaitMs);
        KillEncoder();
    }
    const EncodeInfo info = CurrentEncodeInfo();
    monitor_.OnLine(state_.EncoderOutput, info, ui_.progress);
    ShowProgressFigures(timeTexts_, timing_.OnLine(info, monitor_.LastFraction(), ui_.host.NowMs()),
                        ui_.progress);
}

EncodeInfo BatchRun::CurrentEncodeInfo() const {
    EncodeInfo info;
    info.fileNo = state_.FileNo;
    info.fileCount = state_.FileCount;
    info.passNo = state_.PassNo;
    info.twoPass = state_.TwoPass;
    info.audioOnly = state_.AudioOnly;
    info.totalFrames = static_cast<std::uint32_t>(state_.CurrentProbe.VideoStreams[0].TotalFrames);
    info.durationMs = state_.CurrentProbe.DurationMs;
    info.aborting = state_.AbortFlagSet();
    info.hideOutput = ui_.progress.HideEncoderOutput();
    return info;
}

// The encoder's last line may stop short of the end (200 of ~201 frames): a finished file
// counts whole in the batch's figures.
void BatchRun::ShowFileFinished() {
    EncodeInfo info = CurrentEncodeInfo();
    info.passNo = info.twoPass ? 2 : 1;
    ShowProgressFigures(timeTexts_, timing_.OnLine(info, 1.0, ui_.host.NowMs()), ui_.progress);
}

// Runs the clean-up once: at the end of a run that reached its files, or on any earlier end,
// an exception included.
struct BatchRun::CleanUpOnExit {
    BatchRun& self;
    bool pending = true;
    void Now() {
        pending = false;
        self.CleanUp();
    }
    ~CleanUpOnExit() {
        if (pending)
            self.CleanUp();
    }
};

void BatchRun::Run(const BatchRunSettings& chosen, ScriptKind kind) {
    // Resolved once, before any folder is made or file written, so that the folder made, the
    // encoder's output and the exported script all name the same place.
    BatchRunSettings settings = chosen;
    settings.OutDir = AbsoluteOutputFolder(chosen.OutDir);
    RunContext run{settings, OutputPlan(settings), kind, false, false, {}, {}, {}, 0};
    ForgetLastRun();
    ReadEncoderChoices(run);
    CleanUpOnExit cleanUp{*this};
    if (!StartRun(run) || !ConvertCheckedEntries(run))
        return;
    FinishRun(run, cleanUp);
}

// Nothing of the last run carries over: a grace timer still pending from its abort must not
// kill an encode of this one. The progress texts follow the language chosen since.
void BatchRun::ForgetLastRun() {
    state_.AudioOnly = false;
    state_.TwoPass = false;
    abortTimerDue_.reset();
    killAtGrace_ = false;
    monitor_.SetTexts(MonitorTexts());
}

void BatchRun::ReadEncoderChoices(RunContext& run) {
    run.isMpg = IsMpg(run.settings.Encoder);
    run.aviDrop = run.settings.Encoder.AVI.DoNotCopyVideo;
    run.controls = InitControlStates(run.settings.Encoder, strings_.Main.MpgUserSettings);
}

// Everything before the first file. False when the run ends here: no encoder, or no file to
// convert.
bool BatchRun::StartRun(RunContext& run) {
    encoderPath_ = BeginBatchRun(state_, errorLog_, ui_, params_, strings_);
    if (encoderPath_.empty())
        return false;
    PrepareEncodes(run);
    ui_.progress.SetProgressPosition(0);
    ui_.progress.SetAbortCaption(strings_.Main.Abort);
    state_.FileCount = planned_ ? planned_->fileCount : list_.GetCheckedCount();
    StartTiming();
    if (state_.FileCount == 0)
        return false;
    if (!state_.ExportingBatch)
        ui_.progress.ShowProgressWindow();
    // A planned entry's output is decided already.
    if (!planned_)
        run.plan.NoteInputs(list_);
    DecideAudioOnly(run);
    return true;
}

// The presets and the encoder the encodes (or the exported script) name, and a fresh name for
// the run's two-pass folder, which the run has not made yet.
void BatchRun::PrepareEncodes(RunContext& run) {
    run.presets = PresetPaths::InDataDir(params_.DataDir);
    run.script.presets = run.presets;
    run.script.encoderPath = encoderPath_;
    params_.TwoPassTempDir = services_.MakeTempName ? services_.MakeTempName() : MakeTempName();
    ownsTwoPassTempDir_ = false;
}

void BatchRun::StartTiming() {
    // The sizes weigh the files not yet probed; a planned entry is one file of another run's.
    std::vector<std::uint64_t> sizes;
    for (int i = 0; !planned_ && i < list_.Count(); ++i) {
        if (!list_.Entry(i).Checked)
            continue;
        const std::int64_t size = morvek::GetFileSize64(BatchInputPath(list_.Entry(i)));
        sizes.push_back(size > 0 ? static_cast<std::uint64_t>(size) : 0);
    }
    timing_.BeginRun(state_.FileCount, ui_.host.NowMs(), std::move(sizes));
    timeTexts_ = TimeTextsFor(strings_);
}

// Audio-only output goes without the progress bar.
void BatchRun::DecideAudioOnly(const RunContext& run) {
    const EncoderSettings& enc = run.settings.Encoder;
    const bool videoDropped = run.isMpg ? enc.MPG.DoNotCopyVideo : run.aviDrop;
    state_.AudioOnly = videoDropped && !enc.AUDIO.DoNotCopyAudio;
    ui_.progress.SetProgressVisible(!state_.AudioOnly);
}

// False when an entry ended the run before its end.
bool BatchRun::ConvertCheckedEntries(RunContext& run) {
    const int lastEntry = list_.Count();
    for (int i = 0; i < lastEntry && i < list_.Count(); ++i) {
        if (!list_.Entry(i).Checked || (planned_ && i != planned_->index))
            continue;
        if (ProcessEntry(i, run) == EntryOutcome::EndRun)
            return false;
        if (state_.AbortFlagSet())
            break;
    }
    return true;
}

void BatchRun::FinishRun(RunContext& run, CleanUpOnExit& cleanUp) {
    if (state_.ExportingBatch)
        WriteExportScript(run.script, run.kind, state_.BatchFileName);
    ui_.progress.SetAbortCaption(strings_.Main.Close);
    // The clean-up forgets the abort; the after-conversion choice must not.
    const bool aborted = state_.AbortFlagSet();
    cleanUp.Now();
    const int errors = ReportOutcome(run);
    if (!state_.ExportingBatch && state_.FileCount > 0 && !aborted && errors == 0)
        CarryOutAfterConversion(run.settings.AfterConversion, ui_.host, strings_);
}

// How the files went: the front end told, the error window shown for errors and warnings.
// Returns the number of errors.
int BatchRun::ReportOutcome(const RunContext& run) {
    const int errors = errorLog_.ErrorCount();
    // Told before any window of the run's end opens, while the user's own window is active.
    if (!state_.ExportingBatch) {
        const BatchSummary summary = SummarizeRun(list_, strings_, errors);
        ui_.host.BatchFinished(summary.done, summary.failed);
    }
    if ((errors > 0 || run.warnings > 0) && !state_.KillRequested)
        ui_.errors.ShowErrorWindow();
    if (errors > 0)
        ui_.errors.SetErrorWindowCaption(ErrorLogCaption(strings_.Main.Errors, errors));
    return errors;
}

BatchRun::EntryOutcome BatchRun::ProcessEntry(int index, RunContext& run) {
    const std::string in = ShowEntryInput(index, run);
    const std::optional<OutputDecision> decision = DecideOutput(in, run);
    if (!decision)
        return EntryOutcome::EndRun;
    const std::string& out = decision->out;
    if (decision->result == OutputResult::Skipped) {
        SkipEntry(index, out);
        return EntryOutcome::Next;
    }
    run.plan.Reserve(out);
    ShowEntryConverting(index, out);
    try {
        const EntryOutcome outcome =
            ConvertEntry(index, in, out, DoneStatus(decision->result), run);
        // Written now (or removed as empty): a later path to the same file is held too.
        run.plan.Reserve(out);
        return outcome;
    } catch (const EOSError& e) {
        // An export starts no encoder; its early end writes no script.
        if (state_.ExportingBatch)
            throw;
        FailUnstartedEntry(index, e.what());
        return EntryOutcome::Next;
    }
}

// The entry's number and input shown after the pause before each file; returns the input.
std::string BatchRun::ShowEntryInput(int index, const RunContext& run) {
    PaceFile(run);
    state_.FileNo = planned_ ? planned_->fileNo : state_.FileNo + 1;
    const std::string in = planned_ ? planned_->in : BatchInputPath(list_.Entry(index));
    ui_.progress.SetInputFileText(in);
    ui_.progress.SetStatusColour(kWindowTextColour);
    // "file k of n" moves with the name it belongs to.
    if (!state_.ExportingBatch)
        ShowProgressFigures(timeTexts_, timing_.EnterFile(state_.FileNo, ui_.host.NowMs()),
                            ui_.progress);
    return in;
}

// The output path and the existing-output policy; nothing when the output folder cannot be
// made, which ends the run.
std::optional<OutputDecision> BatchRun::DecideOutput(const std::string& in, RunContext& run) {
    if (planned_)
        return planned_->decision;
    std::optional<OutputDecision> decision = run.plan.Decide(in);
    if (!decision)
        ui_.host.ShowMessage(
            morvek::FmtMsg(strings_.Main.CantCreateDirectory, run.plan.FolderToMake()));
    return decision;
}

void BatchRun::SkipEntry(int index, const std::string& out) {
    if (!state_.ExportingBatch)
        list_.SetStatus(index, {RowStatusKind::Skipped}, strings_.Main);
    ui_.progress.SetStatusText(strings_.Main.Skipped);
    ui_.progress.SetOutputFileText(out);
}

void BatchRun::ShowEntryConverting(int index, const std::string& out) {
    if (!state_.ExportingBatch)
        list_.SetStatus(index, {RowStatusKind::Converting}, strings_.Main);
    ui_.progress.SetProgressPosition(0);
    ui_.progress.SetOutputFileText(out);
    ui_.progress.SetProgressBarColour(params_.ProgressColour);
    monitor_.ClearOutputArea(ui_.progress);
    ui_.progress.SetStatusText(strings_.Main.PleaseWait);
    PumpMessages();
}

// A file whose output is decided: probe, option texts, the encodes, the result. `result` is
// the status it gets when all goes well. Raises EOSError when the encoder cannot be started.
BatchRun::EntryOutcome BatchRun::ConvertEntry(int index, const std::string& in,
                                              const std::string& out, RowStatus result,
                                              RunContext& run) {
    ProbeInput(in, run);
    std::optional<EncodeJob> job = BuildEncodeJob(in, out, run);
    if (!job)
        return EntryOutcome::EndRun;
    // An empty file (or a link to nothing) already at OUT is not the run's to remove; an
    // output that the encoder made or emptied is.
    const bool emptyBefore = IsEmptyFileOrLink(out);
    ChoosePasses(*job, run);
    bool failed = EncodePasses(*job, result, run);
    // An exit code 0 is not enough: the output must be there, whole.
    if (!state_.ExportingBatch && !failed && !state_.AbortFlagSet() && OutputLost(out, run)) {
        failed = true;
        result = ErrorStatus(0);
    }
    RecordResult(index, result, failed);
    // A failed encode leaves no empty file behind.
    if (!emptyBefore && morvek::GetFileSize64(out) == 0)
        morvek::DeleteFileForce(out);
    return EntryOutcome::Next;
}

void BatchRun::ProbeInput(const std::string& in, const RunContext& run) {
    state_.CurrentProbe = ProbeResult{};
    {
        // The windows stay serviced while the input report runs, and an abort ends it.
        ProbeEventScope events([this] { PumpMessages(); },
                               [this] { return state_.AbortFlagSet(); });
        state_.CurrentProbe = services_.ProbeMediaFile(in, encoderPath_);
    }
    // The output's settings then rest on the encoder's report alone: worth a word in the log.
    if (state_.CurrentProbe.MediaInfoUnread)
        errorLog_.AddErrorLogEntry(morvek::FmtMsg(strings_.Main.MediaInfoCannotRead, in), 0);
    PaceFile(run);
}

// The option texts of the file's encode; nothing when a typed value is invalid, which ends the
// run before this file is encoded.
std::optional<EncodeJob> BatchRun::BuildEncodeJob(const std::string& in, const std::string& out,
                                                  const RunContext& run) {
    const BatchRunSettings& settings = run.settings;
    const bool exporting = state_.ExportingBatch;
    const std::vector<std::string>& resolutions =
        settings.ResolutionEntries.empty() ? BuiltInResolutions() : settings.ResolutionEntries;
    BuilderInputs inputs{settings.Encoder,
                         run.controls,
                         state_.CurrentProbe,
                         settings.AudioTrackIndex,
                         params_.UseInternalAACEncoder,
                         strings_.Main.Auto,
                         resolutions};
    auto checked = [&](const BuilderResult& r, std::string& text) {
        if (r.IsError()) {
            ui_.host.ShowMessage(BuilderMessageText(*r.Message, strings_));
            return false;
        }
        text = morvek::Trim(r.Text);
        return true;
    };
    EncodeJob job;
    job.fileNo = state_.FileNo;
    EncodeOptions& o = job.options;
    o.videoCodec = morvek::Trim(GetVideoCodecStr(settings.Encoder));
    o.audioCodec = morvek::Trim(GetAudioCodecStr(inputs));
    o.advancedParams = morvek::Trim(GetAdvancedParamsStr(inputs));
    if (o.advancedParams == BuilderErrorText)
        return std::nullopt;
    o.additionalParams = morvek::Trim(GetAdditionalParamsStr(settings.Encoder));
    job.in = exporting ? morvek::ToOem(in) : in;
    job.out = exporting ? morvek::ToOem(out) : out;
    if (!checked(GetVideoParamsStr(inputs), o.videoParams) ||
        !checked(GetAudioParamsStr(inputs), o.audioParams))
        return std::nullopt;
    return job;
}

// One pass or two, and whether the video goes through x264.
void BatchRun::ChoosePasses(EncodeJob& job, const RunContext& run) {
    const EncoderSettings& enc = run.settings.Encoder;
    state_.TwoPass = run.isMpg
                         ? enc.MPG.Video2Pass
                         : enc.AVI.Video2Pass && enc.AVI.VideoCodec != kWmv1Codec && !run.aviDrop;
    job.twoPass = state_.TwoPass;
    job.x264 = !run.isMpg && enc.AVI.VideoCodec == AviCodecIndex::H264 && !run.aviDrop;
}

// The job goes into the script; outside an export it is encoded, once or twice. The second
// pass follows a first that went well and was not aborted. True when an encode failed.
bool BatchRun::EncodePasses(const EncodeJob& job, RowStatus& result, RunContext& run) {
    if (state_.TwoPass && !ClaimTwoPassTempDir())
        params_.TwoPassTempDir.clear();
    // Only an export keeps its files' jobs: a conversion would hold one for every file it went
    // through.
    if (state_.ExportingBatch) {
        run.script.jobs.push_back(job);
        return false;
    }
    if (!state_.TwoPass)
        return EncodePass(run, job, 0, params_.ProgressColour, result);
    state_.PassNo = 1;
    if (EncodePass(run, job, 1, params_.FirstPassColour, result))
        return true;
    if (state_.AbortFlagSet())
        return false;
    state_.PassNo = 2;
    return EncodePass(run, job, 2, params_.ProgressColour, result);
}

// One encode; a failed one goes into the error log and puts its error into `result`. True when
// it failed.
bool BatchRun::EncodePass(RunContext& run, const EncodeJob& job, int pass, std::uint32_t barColour,
                          RowStatus& result) {
    const EncodeResult encoded = Encode(run, job, pass, barColour);
    if (encoded.failed) {
        RecordFailure(encoded.exitCode);
        result = ErrorStatus(encoded.exitCode);
    }
    return encoded.failed;
}

// The status of a failed file: "Error = 1" after a two-pass encode, "Error (1)" after one pass.
RowStatus BatchRun::ErrorStatus(std::uint32_t exitCode) const {
    return {state_.TwoPass ? RowStatusKind::ErrorExitCodePass : RowStatusKind::ErrorExitCode,
            exitCode};
}

// The file's status in the progress window and, outside an export, in the list.
void BatchRun::RecordResult(int index, RowStatus result, bool failed) {
    const bool exporting = state_.ExportingBatch;
    const bool aborted = state_.AbortFlagSet();
    if (!aborted)
        ui_.progress.SetProgressPosition(100);
    if (!aborted && !exporting)
        ShowFileFinished();
    if (aborted)
        result = {RowStatusKind::Aborted};
    ui_.progress.SetStatusText(RowStatusText(result, strings_.Main));
    ui_.progress.SetStatusColour(failed || aborted ? params_.StatusErrorColour
                                                   : params_.StatusOkColour);
    if (!exporting)
        list_.SetStatus(index, result, strings_.Main);
}

BatchRun::EncodeResult BatchRun::Encode(RunContext& run, const EncodeJob& job, int pass,
                                        std::uint32_t barColour) {
    state_.EncoderOutput.clear();
    monitor_.Reset();
    ui_.progress.SetProgressBarColour(barColour);
    if (state_.AbortFlagSet())
        return {};
    // Both passes of a two-pass encode run in the temporary folder, where the encoder keeps
    // its log between them; a one-pass encode runs in the program folder.
    const std::string workingDir = pass > 0 ? params_.TwoPassTempDir : std::string();
    lastCommand_ = BuildEncoderCommand(encoderPath_, job, pass, run.presets);
    encoderPid_ = 0;
    const std::uint32_t exitCode = services_.RunConsoleProcess(
        lastCommand_.Program(), lastCommand_.Arguments(), &state_.EncoderOutput,
        [this](morvek::platform::ProcessId pid, const std::string&) {
            encoderPid_ = pid;
            OnEncoderLine();
        },
        workingDir, [this] { PumpMessages(); });
    // The encode already counts as failed. Left running, the encoder could go on writing the
    // output the run reports as failed (or deletes as empty), compete with the next encode,
    // and outlive the converter.
    if (exitCode == kStillActiveExitCode && encoderPid_ > 0 && services_.EndLingeringEncoder)
        services_.EndLingeringEncoder(encoderPid_);
    const std::vector<std::string>& lines = state_.EncoderOutput;
    return {exitCode, exitCode != 0 || ReportsUnfinishedOutput(lines) ||
                          (!state_.AbortFlagSet() && ReportsNothingEncoded(lines))};
}

// The two-pass folder is made by the run itself. A folder already at the chosen name is not the
// run's (another run started in the same millisecond, or anything put there in a shared
// temporary folder, a link included): the run takes the next free name instead, so that the
// clean-up only ever removes what the run made.
bool BatchRun::ClaimTwoPassTempDir() {
    if (ownsTwoPassTempDir_)
        return morvek::IsDirectory(params_.TwoPassTempDir);
    const std::string base = params_.TwoPassTempDir;
    if (base.empty())
        return false;
    morvek::ForceDirectories(morvek::ExtractFileDir(base));
    constexpr int kMaxAttempts = 100;
    for (int n = 1; n <= kMaxAttempts; ++n) {
        const std::string candidate = n == 1 ? base : base + "_" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            params_.TwoPassTempDir = candidate;
            ownsTwoPassTempDir_ = true;
            return true;
        }
        // Something else at that name: try the next one; any other failure is final.
        if (ec && !std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)))
            return false;
    }
    return false;
}

void BatchRun::RecordFailure(std::uint32_t exitCode, const std::string& reason) {
    const int number = errorLog_.IncrementErrorCount();
    monitor_.Filter(state_.EncoderOutput);
    monitor_.ShowAllLines(state_.EncoderOutput, ui_.progress);
    std::string entry =
        "ExitCode: " + std::to_string(exitCode) + "\r\n" + JoinLines(state_.EncoderOutput);
    if (!reason.empty())
        entry += "\r\n" + reason;
    errorLog_.AddErrorLogEntry(entry, number);
}

// After an encode that ended well by its exit code and its lines: an output that is not there,
// or empty, is a failure. One that ends far short of the probed input is kept, with a warning:
// the probe's length can be wrong, but an input cut off while it was read ends the same way.
bool BatchRun::OutputLost(const std::string& out, RunContext& run) {
    const OutputFileState state =
        services_.InspectOutput ? services_.InspectOutput(out) : CheckOutputFile(out);
    if (state != OutputFileState::Present) {
        RecordFailure(0, morvek::FmtMsg(strings_.Main.OutputMissing, out));
        return true;
    }
    const double probed = state_.CurrentProbe.DurationMs / 1000;
    const std::optional<double> encoded = LastStatusTime(state_.EncoderOutput);
    if (encoded && EndsFarShort(*encoded, probed)) {
        errorLog_.AddErrorLogEntry(out + "\r\n" +
                                       morvek::FmtMsg(strings_.Main.OutputEndsShort,
                                                      SecondsText(*encoded), SecondsText(probed)),
                                   0);
        ++run.warnings;
    }
    return false;
}

// The encoder (or its probe) could not be started, say without its execute bit: the file fails
// as a failed encode does, its log entry holding the system's error, and the run goes on with
// the next file, which then meets the same error.
void BatchRun::FailUnstartedEntry(int index, const std::string& systemError) {
    state_.EncoderOutput.clear();
    monitor_.ShowAllLines(state_.EncoderOutput, ui_.progress);
    errorLog_.AddErrorLogEntry(systemError, errorLog_.IncrementErrorCount());
    ui_.progress.SetStatusText(strings_.Main.Error);
    ui_.progress.SetStatusColour(params_.StatusErrorColour);
    list_.SetStatus(index, {RowStatusKind::Error}, strings_.Main);
}

void BatchRun::CleanUp() {
    // No remaining time stays standing after the run.
    if (timing_.Entered() && !state_.ExportingBatch)
        ShowProgressFigures(timeTexts_, timing_.EndRun(ui_.host.NowMs()), ui_.progress);
    monitor_.Filter(state_.EncoderOutput);
    monitor_.ShowAllLines(state_.EncoderOutput, ui_.progress);
    state_.Converting = false;
    ui_.host.EnableAll();
    ClearLogs();
    ui_.progress.SetApplicationTitle(MainWindowCaption);
    ui_.progress.SetProgressCaption(strings_.Progress.Caption);
    state_.AbortRequested = false;
}

void BatchRun::ClearLogs() {
    const std::string& dir = params_.TwoPassTempDir;
    if (dir.empty() || !ownsTwoPassTempDir_)
        return;
    ownsTwoPassTempDir_ = false;
    for (const char* name : kTwoPassLogFiles) {
        const std::string path = dir + "/" + name;
        if (morvek::FileExists(path))
            morvek::DeleteFileForce(path);
    }
    // Removing a folder that still holds other files fails, and is meant to.
    std::error_code ignored;
    if (morvek::IsDirectory(dir))
        std::filesystem::remove(dir, ignored);
}

} // namespace rendomat
