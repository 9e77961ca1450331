#include "rendomat/core/ProbePrefetch.h"

#include "rendomat/core/OutputPlan.h"
#include "rendomat/persistence/InputFileList.h"

#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <thread>

namespace rendomat {
namespace {

struct Prefetched {
    ProbeResult result;
    std::exception_ptr error;
};

using ProbeFunction = decltype(BatchRunServices::ProbeMediaFile);

void Probe(const ProbeFunction& probe, const std::string& path, const std::string& encoder,
           Prefetched& into) {
    try {
        into.result = probe(path, encoder);
    } catch (...) {
        into.error = std::current_exception();
    }
}

std::vector<std::string> CheckedInputs(const InputFileList& list) {
    std::vector<std::string> paths;
    for (const InputFileEntry& entry : list.Entries())
        if (entry.Checked)
            paths.push_back(BatchInputPath(entry));
    return paths;
}

} // namespace

BatchRunServices WithPrefetchedProbes(BatchRunServices services, const InputFileList& list,
                                      const std::string& encoderPath, int workers) {
    const std::vector<std::string> paths = CheckedInputs(list);
    std::vector<Prefetched> results(paths.size());
    const ProbeFunction& probe = services.ProbeMediaFile;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    const std::size_t count = std::min<std::size_t>(workers > 0 ? workers : 1, paths.size());
    for (std::size_t w = 0; w < count; ++w)
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < paths.size(); i = next++)
                Probe(probe, paths[i], encoderPath, results[i]);
        });
    for (std::thread& thread : threads)
        thread.join();

    auto cache = std::make_shared<std::map<std::string, Prefetched>>();
    for (std::size_t i = 0; i < paths.size(); ++i)
        cache->emplace(paths[i], std::move(results[i]));
    services.ProbeMediaFile = [cache, probe, encoderPath](const std::string& path,
                                                          const std::string& encoder) {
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
