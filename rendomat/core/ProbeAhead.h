#pragma once
// The probes of a run that converts its files in list order, one at a time or several at once,
// made ahead of it: a prober thread keeps the next files' probes ready while the encoders run,
// several files to one encoder report (the encoder's start-up is most of a probe's cost). A
// file that has changed since its probe was made is probed again when the run reaches it, so
// every file is converted from a probe of what it is when its turn comes.

#include "rendomat/core/BatchRun.h"

#include <string>

namespace rendomat {

class InputFileList;

// `services` whose probe answers for the checked files of `list` with the encoder at
// `encoderPath` from the prober (services.ProbeMediaFiles, `workers` reports at once), which
// starts at once and keeps a few reports ahead of the furthest file asked for. The probes made
// ahead are held only until they are asked for, or until the run has gone well past their files
// without asking (a file whose output was there already), so the memory held stays the same
// however long the list. A file asked for that is not on the list, asked for again, passed,
// or probed with another encoder is probed when asked (services.ProbeMediaFile). Failures to
// start the encoder reach the run when it asks for that file, as without.
BatchRunServices WithProbesAhead(BatchRunServices services, const InputFileList& list,
                                 const std::string& encoderPath, int workers = 1);

} // namespace rendomat
