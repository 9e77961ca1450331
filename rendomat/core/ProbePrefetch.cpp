/*
 * Forwards unchanged to WithProbesAhead, so runs that do not encode use the same prober as
 * encoding runs.
 */
#include "rendomat/core/ProbePrefetch.h"

#include "rendomat/core/ProbeAhead.h"

namespace rendomat {

BatchRunServices WithPrefetchedProbes(BatchRunServices services, const InputFileList& list,
                                      const std::string& encoderPath, int workers) {
    return WithProbesAhead(std::move(services), list, encoderPath, workers);
}

} // namespace rendomat
