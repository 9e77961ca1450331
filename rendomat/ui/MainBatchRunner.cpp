#include "rendomat/ui/MainBatchRunner.h"

#include "rendomat/core/BatchRunFrontEnd.h"
#include "rendomat/core/Preview.h"

namespace rendomat {

struct MainBatchRunner::Engine {
    AppContext& context;
    BatchHost& host;
    // Stand in for a window whose slot is empty.
    QuietBatchProgressView noProgressWindow;
    QuietBatchErrorView noErrorWindow;

    BatchRunFrontEnd FrontEnd() {
        BatchProgressView* progress = context.Windows.Progress;
        BatchErrorView* errors = context.Windows.Errors;
        return {host, progress != nullptr ? *progress : noProgressWindow,
                errors != nullptr ? *errors : noErrorWindow};
    }
};

MainBatchRunner::MainBatchRunner(AppContext& context, BatchHost& host)
    : engine_(new Engine{context, host, {}, {}}) {}

MainBatchRunner::~MainBatchRunner() = default;

// The progress window's Abort reaches the run through the context while it goes.
void MainBatchRunner::Run(const std::function<void(BatchRun&)>& work) {
    AppContext& ctx = engine_->context;
    BatchRun run(*ctx.Params, *ctx.Strings, *ctx.State, *ctx.InputList, *ctx.Errors,
                 engine_->FrontEnd());
    ctx.Batch = &run;
    try {
        work(run);
    } catch (...) {
        ctx.Batch = nullptr;
        throw;
    }
    ctx.Batch = nullptr;
}

void MainBatchRunner::Convert(const BatchRunSettings& settings) {
    Run([&](BatchRun& run) { run.ConvertExecute(settings); });
}

void MainBatchRunner::SaveScript(const BatchRunSettings& settings, const ExportTarget& target) {
    Run([&](BatchRun& run) { run.SaveBatchExecute(settings, target.path, target.kind); });
}

void MainBatchRunner::Abort(bool closing) {
    if (BatchRun* run = engine_->context.Batch)
        run->Abort(closing ? BatchRun::AbortMode::Close : BatchRun::AbortMode::Press);
}

std::string MainBatchRunner::Preview(const BatchRunSettings& settings,
                                     const std::string& focusedPath,
                                     const std::function<void(const std::string&)>& showMessage) {
    AppContext& ctx = engine_->context;
    return BuildCommandLinePreview(settings, focusedPath, *ctx.State, *ctx.Params, *ctx.Strings,
                                   showMessage);
}

} // namespace rendomat
