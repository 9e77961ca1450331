#include "rendomat/core/ProbePrefetch.h"

#include "rendomat/core/OutputPlan.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <thread>

namespace rendomat {
namespace {

// Files that share one encoder report: enough that the encoder's start-up is a small part of a
// report, few enough that the workers share a short list evenly and no report holds many
// files open at once.
constexpr std::size_t kFilesPerReport = 16;

// Every path's probe, `workers` reports at once, each report for the next share of the list.
std::vector<ProbeOutcome> ProbeAll(const BatchRunServices& services,
                                   const std::vector<std::string>& paths,
                                   const std::string& encoderPath, std::size_t workers) {
    std::vector<ProbeOutcome> outcomes(paths.size());
    if (paths.empty())
        return outcomes;
    const std::size_t share =
        std::clamp<std::size_t>((paths.size() + workers - 1) / workers, 1, kFilesPerReport);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            for (std::size_t start = next.fetch_add(share); start < paths.size();
                 start = next.fetch_add(share)) {
                const std::size_t end = std::min(paths.size(), start + share);
                const std::vector<std::string> part(paths.begin() + start, paths.begin() + end);
                std::vector<ProbeOutcome> probed = services.ProbeMediaFiles(part, encoderPath);
                std::move(probed.begin(), probed.end(), outcomes.begin() + start);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    return outcomes;
}

} // namespace

BatchRunServices WithPrefetchedProbes(BatchRunServices services, const InputFileList& list,
                                      const std::string& encoderPath, int workers) {
    const std::vector<std::string> paths = CheckedInputPaths(list);
    const std::size_t count = std::min<std::size_t>(workers > 0 ? workers : 1, paths.size());
    std::vector<ProbeOutcome> outcomes = ProbeAll(services, paths, encoderPath, count);

    auto cache = std::make_shared<std::map<std::string, ProbeOutcome>>();
    for (std::size_t i = 0; i < paths.size(); ++i)
        cache->emplace(paths[i], std::move(outcomes[i]));
    services.ProbeMediaFile = [cache, probe = services.ProbeMediaFile,
                               encoderPath](const std::string& path, const std::string& encoder) {
        const auto found = cache->find(path);
        if (found == cache->end() || encoder != encoderPath)
            return probe(path, encoder);
        if (found->second.error)
            std::rethrow_exception(found->second.error);
        return found->second.result;
    };
    return services;
}

} // namespace rendomat
