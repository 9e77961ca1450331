#include "rendomat/core/BatchJobs.h"

#include "common/RB_Strings.h"
#include "rendomat/core/BatchJobFrontEnd.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/OutputPlan.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/settings/AppParams.h"

#include <algorithm>
#include <thread>

namespace rendomat {
namespace {

// How long the showing thread waits for news before it looks at its own events (an interrupt,
// a click on Abort) again.
constexpr int kEventWaitMs = 50;

} // namespace

BatchJobs::BatchJobs(TAppParams& params, const TAppStrings& strings, ConversionState& state,
                     InputFileList& list, ErrorLog& errorLog, BatchRunFrontEnd frontEnd, int jobs,
                     BatchRunServices services)
    : params_(params), strings_(strings), state_(state), list_(list), errorLog_(errorLog),
      ui_(frontEnd), workers_(WorkerCount(jobs)), services_(std::move(services)) {}

int BatchJobs::WorkerCount(int jobs) {
    if (jobs > 0)
        return jobs;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

BatchRun::AbortResult BatchJobs::Abort() {
    if (state_.AbortRequested)
        return BatchRun::AbortResult::Ignored;
    if (!state_.Converting)
        return BatchRun::AbortResult::CloseWindow;
    state_.AbortRequested = true;
    channel_.abortRequested = true;
    return BatchRun::AbortResult::Aborting;
}

void BatchJobs::Kill() {
    state_.KillRequested = true;
    channel_.killRequested = true;
}

void BatchJobs::ConvertExecute(const BatchRunSettings& chosen) {
    // Resolved once, so that every file's run names the same output folder.
    BatchRunSettings settings = chosen;
    settings.OutDir = AbsoluteOutputFolder(chosen.OutDir);
    // The after-conversion choice belongs to the whole batch, not to a file's run.
    BatchRunSettings fileSettings = settings;
    fileSettings.AfterConversion = AfterConversionIndex::DoNothing;
    const bool planned = Prepare() && PlanOutputs(settings);
    if (planned)
        RunWorkers(fileSettings);
    Finish(settings, planned);
}

// The steps of a run before its first file: flags, the error log, the encoder. False when
// there is nothing to convert.
bool BatchJobs::Prepare() {
    channel_.abortRequested = false;
    channel_.killRequested = false;
    stopped_ = false;
    messageShown_ = false;
    slots_.clear();
    logs_.clear();
    next_ = 0;
    handedOn_ = 0;
    if (BeginBatchRun(state_, errorLog_, ui_, params_, strings_).empty())
        return false;
    ui_.progress.SetProgressPosition(0);
    ui_.progress.SetAbortCaption(strings_.Main.Abort);
    state_.FileCount = list_.GetCheckedCount();
    if (state_.FileCount == 0)
        return false;
    ui_.progress.ShowProgressWindow();
    // Read here, on the showing thread, for the workers.
    hideEncoderOutput_ = ui_.progress.HideEncoderOutput();
    readyText_ = list_.ReadyText();
    return true;
}

// Every checked file's output, in list order, before any encode starts. A skipped file is done
// at once. False when the output folder cannot be made, which ends the run as it does for one
// file at a time.
bool BatchJobs::PlanOutputs(const BatchRunSettings& settings) {
    OutputPlan plan(settings);
    plan.NoteInputs(list_);
    int fileNo = 0;
    for (int i = 0; i < list_.Count(); ++i) {
        if (!list_.Entry(i).Checked)
            continue;
        Slot slot;
        slot.entry.index = i;
        slot.entry.fileNo = ++fileNo;
        slot.entry.fileCount = state_.FileCount;
        slot.entry.in = BatchInputPath(list_.Entry(i));
        const std::optional<OutputDecision> decision = plan.Decide(slot.entry.in);
        if (!decision) {
            ui_.host.ShowMessage(
                morvek::FmtMsg(strings_.Main.CantCreateDirectory, settings.OutDir));
            return false;
        }
        slot.entry.decision = *decision;
        if (decision->result == OutputResult::Skipped) {
            slot.toRun = false;
            slot.done = true;
            slot.status = RowStatus{RowStatusKind::Skipped};
            slot.out = decision->out;
        } else {
            plan.Reserve(decision->out);
        }
        slots_.push_back(std::move(slot));
    }
    logs_.resize(slots_.size());
    return true;
}

void BatchJobs::RunWorkers(const BatchRunSettings& settings) {
    const std::size_t toRun = static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.toRun; }));
    const std::size_t count = std::min(static_cast<std::size_t>(workers_), toRun);
    std::atomic<std::size_t> running{count};
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (std::size_t w = 0; w < count; ++w)
        threads.emplace_back([this, &settings, &running] {
            Work(settings);
            --running;
            channel_.Post({BatchJobEvent::Kind::WorkerEnded, 0, {}});
        });
    // The showing thread hands results on and takes the user's requests until every worker
    // has ended.
    while (running > 0) {
        TakeEvents(kEventWaitMs);
        HandOnFinished();
        ui_.host.ProcessMessages();
    }
    for (std::thread& thread : threads)
        thread.join();
    TakeEvents(0);
    HandOnFinished();
}

void BatchJobs::Work(const BatchRunSettings& settings) {
    std::size_t slot = 0;
    while (NextSlot(slot))
        RunSlot(settings, slot);
}

// The next file to start, in list order; none once the run is aborted or ended.
bool BatchJobs::NextSlot(std::size_t& slot) {
    std::lock_guard lock(nextMutex_);
    while (next_ < slots_.size() && !slots_[next_].toRun)
        ++next_;
    if (next_ >= slots_.size() || channel_.abortRequested || stopped_)
        return false;
    slot = next_++;
    return true;
}

// One file's run, by the serial engine on a list of its own, with its own state, error log
// and two-pass folder.
void BatchJobs::RunSlot(const BatchRunSettings& settings, std::size_t slot) {
    Slot& s = slots_[slot];
    channel_.Post({BatchJobEvent::Kind::Started, slot, {}});
    InputFileList one;
    one.SetReadyText(readyText_);
    one.AddToList(s.entry.in);
    BatchRun::PlannedEntry entry = s.entry;
    entry.index = 0;
    TAppParams params = params_;
    ConversionState state;
    BatchJobFrontEnd frontEnd(channel_, slot, hideEncoderOutput_);
    BatchRun run(params, strings_, state, one, logs_[slot], frontEnd.Roles(), services_);
    frontEnd.Attach(&run);
    try {
        run.ConvertPlannedEntry(settings, entry);
    } catch (...) {
        s.error = std::current_exception();
        stopped_ = true;
    }
    if (frontEnd.MessageShown())
        stopped_ = true;
    if (one.Count() > 0)
        s.status = one.Entry(0).Texts.StatusCode;
    s.out = frontEnd.OutputFile();
    channel_.Post({BatchJobEvent::Kind::Finished, slot, {}});
}

void BatchJobs::TakeEvents(int timeoutMs) {
    for (BatchJobEvent& event : channel_.Take(timeoutMs)) {
        if (event.kind == BatchJobEvent::Kind::WorkerEnded)
            continue;
        Slot& slot = slots_[event.slot];
        switch (event.kind) {
        case BatchJobEvent::Kind::Started:
            list_.SetStatus(slot.entry.index, {RowStatusKind::Converting}, strings_.Main);
            break;
        case BatchJobEvent::Kind::StatusText:
            ui_.progress.SetFileStatusText(slot.entry.in, event.text);
            break;
        case BatchJobEvent::Kind::Message:
            // Every running file meets the same invalid value; once is enough to tell.
            if (!messageShown_)
                ui_.host.ShowMessage(event.text);
            messageShown_ = true;
            break;
        case BatchJobEvent::Kind::Finished:
            slot.done = true;
            break;
        case BatchJobEvent::Kind::WorkerEnded:
            break;
        }
    }
}

// Results go on in list order: a file's once it and every file before it are done. A file that
// never started (the run was aborted or ended first) keeps its status, and so do all after it.
void BatchJobs::HandOnFinished() {
    while (handedOn_ < slots_.size() && slots_[handedOn_].done) {
        const Slot& slot = slots_[handedOn_++];
        ui_.progress.SetInputFileText(slot.entry.in);
        ui_.progress.SetOutputFileText(slot.out);
        if (slot.status)
            list_.SetStatus(slot.entry.index, *slot.status, strings_.Main);
        errorLog_.AppendEntriesOf(logs_[handedOn_ - 1]);
    }
}

// The steps of a run after its last file, as for one file at a time; a run that ended before
// its files (no encoder, no output folder, nothing checked) does nothing after it.
void BatchJobs::Finish(const BatchRunSettings& settings, bool planned) {
    ui_.progress.SetAbortCaption(strings_.Main.Close);
    state_.Converting = false;
    ui_.host.EnableAll();
    ui_.progress.SetApplicationTitle(MainWindowCaption);
    ui_.progress.SetProgressCaption(strings_.Progress.Caption);
    state_.AbortRequested = false;
    for (const Slot& slot : slots_)
        if (slot.error)
            std::rethrow_exception(slot.error);
    const int errors = errorLog_.ErrorCount();
    if (!errorLog_.Lines().empty() && !state_.KillRequested)
        ui_.errors.ShowErrorWindow();
    if (errors > 0)
        ui_.errors.SetErrorWindowCaption(ErrorLogCaption(strings_.Main.Errors, errors));
    const bool aborted = channel_.abortRequested || channel_.killRequested;
    if (planned && !aborted && !messageShown_ && errors == 0)
        CarryOutAfterConversion(settings.AfterConversion, ui_.host, strings_);
}

} // namespace rendomat
