#include "rendomat/core/ProbeAhead.h"

#include "rendomat/core/OutputPlan.h"

#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace rendomat {
namespace {

// Files to one encoder report. The first report holds the first file alone, so that the run's
// first encode does not wait for a whole report.
constexpr std::size_t kFilesPerReport = 16;

// How often a run waiting for a report made ahead serves its events and asks whether to stop.
constexpr auto kWaitSlice = std::chrono::milliseconds(50);

struct Made {
    std::optional<morvek::platform::FileVersion> seen; // the file as its probe began
    ProbeOutcome outcome;
};

enum class Stage {
    Waiting, // not in a report yet
    Probing, // in the report running now
    Ready,   // made, not asked for yet
    Taken,   // asked for by the run
};

class Prober {
public:
    Prober(BatchRunServices services, std::vector<std::string> paths, std::string encoderPath)
        : services_(std::move(services)), paths_(std::move(paths)),
          encoderPath_(std::move(encoderPath)), stages_(paths_.size(), Stage::Waiting),
          made_(paths_.size()) {
        thread_ = std::thread([this] { Run(); });
    }

    ~Prober() {
        Cancel();
        thread_.join();
    }

    Prober(const Prober&) = delete;
    Prober& operator=(const Prober&) = delete;

    // A probe made ahead and still true of the file, or one made now on the caller's thread
    // (with the caller's probe events).
    ProbeResult Probe(const std::string& path, const std::string& encoder) {
        std::optional<Made> made;
        if (encoder == encoderPath_)
            made = Take(path);
        if (!made || morvek::platform::VersionOfFile(path) != made->seen)
            return services_.ProbeMediaFile(path, encoder);
        if (made->outcome.error)
            std::rethrow_exception(made->outcome.error);
        return made->outcome.result;
    }

private:
    // The probe made ahead for the first entry of `path` not asked for yet. Nothing when there
    // is none, when no report has it yet (the caller probes it), or when the caller stops
    // while its report runs: the prober then stops for good and ends the report.
    std::optional<Made> Take(const std::string& path) {
        std::unique_lock lock(mutex_);
        std::size_t index = 0;
        while (index < paths_.size() && (stages_[index] == Stage::Taken || paths_[index] != path))
            ++index;
        if (index == paths_.size() || cancelled_)
            return std::nullopt;
        demand_ = std::max(demand_, index + 1);
        changed_.notify_all();
        while (stages_[index] == Stage::Probing) {
            if (changed_.wait_for(lock, kWaitSlice) == std::cv_status::no_timeout)
                continue;
            lock.unlock();
            ProbeEventScope::Idle();
            const bool stop = ProbeEventScope::StopRequested();
            lock.lock();
            if (stop) {
                cancelled_ = true;
                changed_.notify_all();
            }
            if (cancelled_)
                break;
        }
        const bool ready = stages_[index] == Stage::Ready && !cancelled_;
        stages_[index] = Stage::Taken;
        if (!ready)
            return std::nullopt;
        std::optional<Made> made = std::move(made_[index]);
        made_[index].reset();
        return made;
    }

    void Cancel() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        changed_.notify_all();
    }

    // The next files not asked for yet, within one report of the furthest file asked for.
    std::optional<std::pair<std::size_t, std::size_t>> NextReport() {
        std::unique_lock lock(mutex_);
        for (;;) {
            while (cursor_ < paths_.size() && stages_[cursor_] != Stage::Waiting)
                ++cursor_;
            if (cancelled_ || cursor_ == paths_.size())
                return std::nullopt;
            if (cursor_ < demand_ + kFilesPerReport)
                break;
            changed_.wait(lock);
        }
        const std::size_t limit =
            std::min(paths_.size(), cursor_ + (cursor_ == 0 ? 1 : kFilesPerReport));
        std::size_t end = cursor_;
        while (end < limit && stages_[end] == Stage::Waiting)
            stages_[end++] = Stage::Probing;
        return std::pair{cursor_, end};
    }

    void Run() {
        // A cancel ends the report running now, with everything it started.
        const ProbeEventScope events(nullptr, [this] {
            std::lock_guard lock(mutex_);
            return cancelled_;
        });
        while (const auto range = NextReport()) {
            std::vector<Made> made = ProbeReport(range->first, range->second);
            std::lock_guard lock(mutex_);
            for (std::size_t i = range->first; i < range->second; ++i) {
                made_[i] = std::move(made[i - range->first]);
                stages_[i] = Stage::Ready;
            }
            changed_.notify_all();
        }
    }

    std::vector<Made> ProbeReport(std::size_t start, std::size_t end) {
        const std::vector<std::string> part(paths_.begin() + start, paths_.begin() + end);
        std::vector<Made> made(part.size());
        for (std::size_t i = 0; i < part.size(); ++i)
            made[i].seen = morvek::platform::VersionOfFile(part[i]);
        try {
            std::vector<ProbeOutcome> outcomes = services_.ProbeMediaFiles(part, encoderPath_);
            for (std::size_t i = 0; i < part.size(); ++i)
                made[i].outcome = std::move(outcomes[i]);
        } catch (...) {
            for (Made& one : made)
                one.outcome.error = std::current_exception();
        }
        return made;
    }

    const BatchRunServices services_;
    const std::vector<std::string> paths_; // the checked files, in list order
    const std::string encoderPath_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Stage> stages_;
    std::vector<std::optional<Made>> made_;
    std::size_t cursor_ = 0; // no file before it waits for a report
    std::size_t demand_ = 0; // one past the furthest file the run has asked for
    bool cancelled_ = false;
    std::thread thread_;
};

} // namespace

BatchRunServices WithProbesAhead(BatchRunServices services, const InputFileList& list,
                                 const std::string& encoderPath) {
    auto prober = std::make_shared<Prober>(services, CheckedInputPaths(list), encoderPath);
    services.ProbeMediaFile = [prober](const std::string& path, const std::string& encoder) {
        return prober->Probe(path, encoder);
    };
    return services;
}

} // namespace rendomat
