#pragma once
// The probes of a run that goes one file after another without encoding (an export, the
// printed commands), made ahead of it, several files to one encoder report and several reports
// at once: the run then mostly only looks each probe up, and writes its files in list order as
// before.

#include "rendomat/core/BatchRun.h"

#include <string>

namespace rendomat {

class InputFileList;

// `services` with a probe that answers from probes made ahead (services.ProbeMediaFiles,
// `workers` at once) of the checked files of `list` with the encoder at `encoderPath`: the
// prober of WithProbesAhead with `workers` reports at once, which keeps only the probes of the
// files just ahead of the run. A probe that failed to start the encoder fails again, the same
// way, when the run asks for it; a file or encoder not probed ahead is probed when asked.
BatchRunServices WithPrefetchedProbes(BatchRunServices services, const InputFileList& list,
                                      const std::string& encoderPath, int workers);

} // namespace rendomat
