#include "rendomat/ui/MainBatchRunner.h"

#include "rendomat/core/BatchRunFrontEnd.h"
#include "rendomat/core/ExportScript.h"

#include "rendomat/core/BatchRun.h"
#include "rendomat/core/Preview.h"

namespace rendomat {

namespace {
BatchRunSettings RunSettings(const AppContext& ctx, const MainWindowChoices& choices) {
    BatchRunSettings settings;
    settings.Encoder = *ctx.Encoder;
    settings.AudioTrackIndex = choices.AudioTrackIndex;
    settings.ResolutionEntries = choices.ResolutionEntries;
    settings.OutDirIsInDir = choices.OutDirIsInDir;
    settings.OutDir = choices.OutDir;
    settings.OutputExists = choices.OutputExists;
    settings.AfterConversion = choices.AfterConversion;
    return settings;
}
} // namespace

struct MainBatchRunner::Engine {
    Engine(AppContext& ctx, BatchRunFrontEnd& frontEnd)
        : context(ctx),
          run(*ctx.Params, *ctx.Strings, *ctx.State, *ctx.InputList, *ctx.Errors, frontEnd) {}
    AppContext& context;
    BatchRun run;
};

MainBatchRunner::MainBatchRunner(AppContext& context, BatchRunFrontEnd& frontEnd)
    : engine_(std::make_unique<Engine>(context, frontEnd)) {
    context.Batch = &engine_->run;
}

MainBatchRunner::~MainBatchRunner() {
    if (engine_->context.Batch == &engine_->run)
        engine_->context.Batch = nullptr;
}

void MainBatchRunner::Convert(const MainWindowChoices& choices) {
    engine_->run.ConvertExecute(RunSettings(engine_->context, choices));
}

void MainBatchRunner::SaveScript(const MainWindowChoices& choices, const ExportTarget& target) {
    engine_->run.SaveBatchExecute(RunSettings(engine_->context, choices), target.path, target.kind);
}

void MainBatchRunner::Abort(bool closing) {
    engine_->run.Abort(closing ? BatchRun::AbortMode::Close : BatchRun::AbortMode::Press);
}

std::string MainBatchRunner::Preview(const MainWindowChoices& choices,
                                     const std::string& focusedPath,
                                     const std::function<void(const std::string&)>& showMessage) {
    AppContext& ctx = engine_->context;
    return BuildCommandLinePreview(RunSettings(ctx, choices), focusedPath, *ctx.State, *ctx.Params,
                                   *ctx.Strings, showMessage);
}

} // namespace rendomat
