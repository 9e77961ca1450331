#include "rendomat/core/ProbeAhead.h"

#include "rendomat/core/OutputPlan.h"

#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace rendomat {
namespace {

// Files to one encoder report. The first report holds the first file alone, so that the run's
// first encode does not wait for a whole report.
constexpr std::size_t kFilesPerReport = 16;

// Files behind the furthest one asked for whose probes are still kept: a run of several files at
// once asks for its files nearly, not exactly, in list order. A probe further behind is of a file
// the run passed without asking (its output was there already), and is dropped.
constexpr std::size_t kFilesKeptBehind = 64;

// How often a run waiting for a report made ahead serves its events and asks whether to stop.
constexpr auto kWaitSlice = std::chrono::milliseconds(50);

struct Made {
    std::optional<morvek::platform::FileVersion> seen; // the file as its probe began
    ProbeOutcome outcome;
};

enum class Stage : std::uint8_t {
    Waiting, // not in a report yet
    Probing, // in the report running now
    Ready,   // made, not asked for yet
    Taken,   // asked for by the run
    Passed,  // left behind by the run unasked: never probed, or its probe dropped
};

// The probes made ahead are held only for the files between the run's place and the prober's,
// a few reports' worth whatever the length of the list: a probe record is large, and a run of
// a long list would otherwise hold one for every file it went through.
class Prober {
public:
    Prober(BatchRunServices services, std::vector<std::string> paths, std::string encoderPath,
           std::size_t workers)
        : services_(std::move(services)), paths_(std::move(paths)),
          encoderPath_(std::move(encoderPath)), stages_(paths_.size(), Stage::Waiting),
          filesPerReport_(
              std::clamp<std::size_t>((paths_.size() + workers - 1) / workers, 1, kFilesPerReport)),
          ahead_(workers * filesPerReport_) {
        for (std::size_t w = 0; w < workers; ++w)
            threads_.emplace_back([this] { Run(); });
    }

    ~Prober() {
        Cancel();
        for (std::thread& thread : threads_)
            thread.join();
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
    static bool Open(Stage stage) { return stage != Stage::Taken && stage != Stage::Passed; }

    // The probe made ahead for the first entry of `path` not asked for yet. Nothing when there
    // is none, when no report has it yet (the caller probes it), or when the caller stops
    // while its report runs: the prober then stops for good and ends the report.
    std::optional<Made> Take(const std::string& path) {
        std::unique_lock lock(mutex_);
        std::size_t index = firstOpen_;
        while (index < paths_.size() && (!Open(stages_[index]) || paths_[index] != path))
            ++index;
        if (index == paths_.size() || cancelled_)
            return std::nullopt;
        demand_ = std::max(demand_, index + 1);
        PassBehind();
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
        std::optional<Made> made;
        if (const auto found = made_.find(index); found != made_.end()) {
            if (ready)
                made = std::move(found->second);
            made_.erase(found);
        }
        AdvanceFirstOpen();
        return made;
    }

    // Entries far enough behind the furthest one asked for are passed: one not probed yet is
    // not probed at all, and a probe made of one is dropped.
    void PassBehind() {
        const std::size_t horizon = demand_ > kFilesKeptBehind ? demand_ - kFilesKeptBehind : 0;
        for (std::size_t i = firstOpen_; i < horizon; ++i) {
            if (stages_[i] == Stage::Waiting || stages_[i] == Stage::Ready) {
                stages_[i] = Stage::Passed;
                made_.erase(i);
            }
        }
        AdvanceFirstOpen();
    }

    void AdvanceFirstOpen() {
        while (firstOpen_ < paths_.size() && !Open(stages_[firstOpen_]))
            ++firstOpen_;
    }

    void Cancel() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        changed_.notify_all();
    }

    // The next files not asked for yet, within the prober's reach of the furthest file asked
    // for.
    std::optional<std::pair<std::size_t, std::size_t>> NextReport() {
        std::unique_lock lock(mutex_);
        for (;;) {
            cursor_ = std::max(cursor_, firstOpen_);
            while (cursor_ < paths_.size() && stages_[cursor_] != Stage::Waiting)
                ++cursor_;
            if (cancelled_ || cursor_ == paths_.size())
                return std::nullopt;
            if (cursor_ < demand_ + ahead_)
                break;
            changed_.wait(lock);
        }
        const std::size_t limit =
            std::min(paths_.size(), cursor_ + (cursor_ == 0 ? 1 : filesPerReport_));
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
            const std::size_t horizon = demand_ > kFilesKeptBehind ? demand_ - kFilesKeptBehind : 0;
            for (std::size_t i = range->first; i < range->second; ++i) {
                if (stages_[i] != Stage::Probing)
                    continue;
                if (i < horizon) {
                    stages_[i] = Stage::Passed;
                    continue;
                }
                made_.insert_or_assign(i, std::move(made[i - range->first]));
                stages_[i] = Stage::Ready;
            }
            AdvanceFirstOpen();
            changed_.notify_all();
        }
    }

    std::vector<Made> ProbeReport(std::size_t start, std::size_t end) {
        const std::vector<std::string> part(paths_.begin() + static_cast<std::ptrdiff_t>(start),
                                            paths_.begin() + static_cast<std::ptrdiff_t>(end));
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
    std::map<std::size_t, Made> made_; // the Ready entries' probes, by index
    const std::size_t filesPerReport_;
    const std::size_t ahead_;   // how far past the furthest file asked for reports may start
    std::size_t firstOpen_ = 0; // no entry before it is open to be asked for
    std::size_t cursor_ = 0;    // no file before it waits for a report
    std::size_t demand_ = 0;    // one past the furthest file the run has asked for
    bool cancelled_ = false;
    std::vector<std::thread> threads_;
};

} // namespace

BatchRunServices WithProbesAhead(BatchRunServices services, const InputFileList& list,
                                 const std::string& encoderPath, int workers) {
    auto prober = std::make_shared<Prober>(services, CheckedInputPaths(list), encoderPath,
                                           static_cast<std::size_t>(std::max(workers, 1)));
    services.ProbeMediaFile = [prober](const std::string& path, const std::string& encoder) {
        return prober->Probe(path, encoder);
    };
    return services;
}

} // namespace rendomat
