#pragma once
// The main window's way to the batch engine: conversion, batch export, abort and the
// command-line preview, fed with the encoder settings and the window's own choices.

#include "rendomat/core/ExportScript.h"
#include "rendomat/ui/shared/AppContext.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rendomat {

class BatchRunFrontEnd;

// What a run reads from the main window besides the encoder settings.
struct MainWindowChoices {
    int AudioTrackIndex = 0;                    // cbAudioTrackNo
    std::vector<std::string> ResolutionEntries; // the resolution list after Auto and Custom
    bool OutDirIsInDir = true;                  // rbOutDirIsInDir
    std::string OutDir;                         // edOutDir
    int OutputExists = 0;                       // cbOutputExists
    int AfterConversion = 0;                    // cbAfterConversion
};

class MainBatchRunner {
public:
    MainBatchRunner(AppContext& context, BatchRunFrontEnd& frontEnd);
    ~MainBatchRunner();

    // Errors while starting the encoder are thrown after the run has cleaned up.
    void Convert(const MainWindowChoices& choices);
    void SaveScript(const MainWindowChoices& choices, const ExportTarget& target);
    // `closing`: the main window is being closed, so the encoder is killed once the grace time
    // is over, silent or not (BatchRun::AbortMode::Close).
    void Abort(bool closing = false);
    // The preview text for the file at `focusedPath` (empty: no focused row).
    std::string Preview(const MainWindowChoices& choices, const std::string& focusedPath,
                        const std::function<void(const std::string&)>& showMessage);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace rendomat
