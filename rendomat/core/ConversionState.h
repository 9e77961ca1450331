#pragma once
// The state of a batch run, one instance for the whole program, shared by the batch run, the
// progress window, the main window and the batch file export.

#include "rendomat/media/ProbeResult.h"

#include <string>
#include <vector>

namespace rendomat {

struct ConversionState {
    bool Converting = false;     // a run is in progress
    bool AbortRequested = false; // Abort was pressed during this run
    bool KillRequested = false;  // the abort grace time ran out; stays set until the next run
    bool ExportingBatch = false; // the run writes a batch file instead of encoding
    std::string BatchFileName;   // the batch file an export writes
    int FileCount = 0;           // checked entries at the start of the run
    int FileNo = 0;              // 1-based number of the checked entry being processed
    bool AudioOnly = false;      // video dropped, audio kept: no frame progress exists
    bool TwoPass = false;        // the current file is encoded in two passes
    int PassNo = 0;              // 1 or 2 during a two-pass encode
    ProbeResult CurrentProbe;    // probe of the current input; the builder reads it
    std::vector<std::string> EncoderOutput; // the encoder's output lines, filled by the runner

    bool AbortFlagSet() const { return AbortRequested || KillRequested; }
};

} // namespace rendomat
