/*
 * Drives one BatchRun per command. Each run is built from the context's shared objects and a front
 * end made of the host and whichever progress and error windows exist at that moment. While it
 * goes, the run is published in context_.Batch, so Abort can reach it.
 */
#include "rendomat/ui/MainBatchRunner.h"

#include "rendomat/core/Preview.h"

namespace rendomat {

BatchRunFrontEnd MainBatchRunner::FrontEnd() {
    BatchProgressView* progress = context_.Windows.Progress;
    BatchErrorView* errors = context_.Windows.Errors;
    // An empty window slot is replaced by the matching quiet member, so the run always has views
    // to report to.
    return {host_, progress != nullptr ? *progress : noProgressWindow_,
            errors != nullptr ? *errors : noErrorWindow_};
}

// The progress window's Abort reaches the run through the context while it goes.
void MainBatchRunner::Run(const std::function<void(BatchRun&)>& work) {
    BatchRun run(*context_.Params, *context_.Strings, *context_.State, *context_.InputList,
                 *context_.Errors, FrontEnd());
    context_.Batch = &run;
    // context_.Batch is cleared on both the normal and the throwing exit, so it never points at
    // the local run after it is destroyed.
    try {
        work(run);
    } catch (...) {
        context_.Batch = nullptr;
        throw;
    }
    context_.Batch = nullptr;
}

void MainBatchRunner::Convert(const BatchRunSettings& settings) {
    Run([&](BatchRun& run) { run.ConvertExecute(settings); });
}

void MainBatchRunner::SaveScript(const BatchRunSettings& settings, const ExportTarget& target) {
    Run([&](BatchRun& run) { run.SaveBatchExecute(settings, target.path, target.kind); });
}

void MainBatchRunner::Abort(bool closing) {
    // Does nothing when no run is published.
    if (BatchRun* run = context_.Batch)
        run->Abort(closing ? BatchRun::AbortMode::Close : BatchRun::AbortMode::Press);
}

std::string MainBatchRunner::Preview(const BatchRunSettings& settings,
                                     const std::string& focusedPath,
                                     const std::function<void(const std::string&)>& showMessage) {
    return BuildCommandLinePreview(settings, focusedPath, *context_.State, *context_.Params,
                                   *context_.Strings, showMessage);
}

} // namespace rendomat
