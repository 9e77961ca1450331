#include "rendomat/core/ProbeAhead.h"

#include "rendomat/core/OutputPlan.h"
#include "rendomat/persistence/InputFileList.h"

#include <future>
#include <memory>

namespace rendomat {
namespace {

using ProbeFunction = decltype(BatchRunServices::ProbeMediaFile);

// What the run has asked for so far and the probe running ahead of it.
struct Ahead {
    ProbeFunction probe;
    std::string encoderPath;
    std::vector<std::string> paths; // the checked files, in list order
    std::size_t next = 0;           // the place after the file asked for last
    std::size_t aheadIndex = 0;
    std::future<ProbeResult> ahead;

    ProbeResult Probe(const std::string& path, const std::string& encoder) {
        if (encoder != encoderPath)
            return probe(path, encoder);
        std::future<ProbeResult> made;
        if (ahead.valid() && paths[aheadIndex] == path)
            made = std::move(ahead);
        for (std::size_t i = next; i < paths.size(); ++i) {
            if (paths[i] == path) {
                next = i + 1;
                break;
            }
        }
        StartNext(encoder);
        return made.valid() ? made.get() : probe(path, encoder);
    }

    void StartNext(const std::string& encoder) {
        if (next >= paths.size() || (ahead.valid() && aheadIndex == next))
            return;
        if (ahead.valid())
            ahead.wait(); // a probe made for nothing still ends before the next starts
        aheadIndex = next;
        ahead = std::async(std::launch::async, probe, paths[next], encoder);
    }
};

} // namespace

BatchRunServices WithProbesAhead(BatchRunServices services, const InputFileList& list,
                                 const std::string& encoderPath) {
    auto state = std::make_shared<Ahead>();
    state->probe = services.ProbeMediaFile;
    state->encoderPath = encoderPath;
    for (const InputFileEntry& entry : list.Entries())
        if (entry.Checked)
            state->paths.push_back(BatchInputPath(entry));
    services.ProbeMediaFile = [state](const std::string& path, const std::string& encoder) {
        return state->Probe(path, encoder);
    };
    return services;
}

} // namespace rendomat
