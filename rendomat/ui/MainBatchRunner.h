#pragma once
// The main window's way to the batch engine: conversion, batch export, abort and the
// command-line preview, fed with the run's settings as the window's controls show them. Each
// run's engine is handed the main window as its host and the progress and error windows as
// they exist when the run starts; an empty slot shows nothing.

#include "rendomat/core/BatchRun.h"
#include "rendomat/core/ExportScript.h"
#include "rendomat/ui/shared/AppContext.h"

#include <functional>
#include <string>

namespace rendomat {

class MainBatchRunner {
public:
    MainBatchRunner(AppContext& context, BatchHost& host) : context_(context), host_(host) {}

    // Errors while starting the encoder are thrown after the run has cleaned up.
    void Convert(const BatchRunSettings& settings);
    void SaveScript(const BatchRunSettings& settings, const ExportTarget& target);
    // `closing`: the main window is being closed, so the encoder is killed once the grace time
    // is over, silent or not (BatchRun::AbortMode::Close). Nothing without a run going.
    void Abort(bool closing = false);
    // The preview text for the file at `focusedPath` (empty: no focused row).
    std::string Preview(const BatchRunSettings& settings, const std::string& focusedPath,
                        const std::function<void(const std::string&)>& showMessage);

private:
    void Run(const std::function<void(BatchRun&)>& work);
    BatchRunFrontEnd FrontEnd();

    AppContext& context_;
    BatchHost& host_;
    // Stand in for a window whose slot is empty.
    QuietBatchProgressView noProgressWindow_;
    QuietBatchErrorView noErrorWindow_;
};

} // namespace rendomat
