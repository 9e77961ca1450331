/*
 * Runs the windows' probe requests one at a time: each request's work runs inside a
 * ProbeEventScope that serves the windows while a probe waits and ends it once Superseded() or the
 * time limit says so. A generation counter tells the running work whether a newer request of its
 * kind came.
 */
#include "rendomat/ui/shared/WindowProbes.h"

#include "rendomat/media/Procs.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace rendomat {

void WindowProbes::Request(Kind kind, std::function<void()> work) {
    if (stopped_)
        return;
    // A waiting request of the same kind is replaced, so only the newest of each kind runs.
    std::erase_if(pending_, [kind](const Pending& p) { return p.kind == kind; });
    pending_.push_back({kind, std::move(work)});
    if (!running_) {
        RunPending();
        return;
    }
    // The bump makes Superseded() true for the running work, e.g. current_ 5, generation_ 6.
    if (runningKind_ == kind)
        ++generation_;
}

bool WindowProbes::Superseded() const {
    return stopped_ || generation_ != current_;
}

void WindowProbes::StopAll() {
    stopped_ = true;
    pending_.clear();
}

void WindowProbes::RunPending() {
    struct RunningScope {
        bool& running;
        explicit RunningScope(bool& flag) : running(flag) { running = true; }
        // Clears running_ even when the work throws, so later requests start again.
        ~RunningScope() { running = false; }
    } runningScope(running_);
    // Requests made during a work's probes only queue; this loop runs them after it returns.
    while (!pending_.empty() && !stopped_) {
        Pending next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        runningKind_ = next.kind;
        current_ = ++generation_;
        QElapsedTimer clock;
        clock.start();
        const std::int64_t limit = timeLimitMs;
        const ProbeEventScope events(
            [] { QCoreApplication::processEvents(); },
            [this, &clock, limit] { return Superseded() || clock.elapsed() >= limit; });
        next.work();
    }
}

} // namespace rendomat
