/*
 * A mutex-guarded event queue: Post appends under the lock and wakes one waiter, and Take waits
 * until an event arrives or the timeout passes, then removes everything queued, giving an empty
 * vector on timeout.
 */
#include "rendomat/core/BatchJobChannel.h"

#include <chrono>

namespace rendomat {

void BatchJobChannel::Post(BatchJobEvent event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    // The waiter is notified after the lock is released, so the woken taker does not block on it.
    posted_.notify_one();
}

std::vector<BatchJobEvent> BatchJobChannel::Take(int timeoutMs) {
    std::unique_lock lock(mutex_);
    posted_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                     [this] { return !events_.empty(); });
    std::vector<BatchJobEvent> taken(std::make_move_iterator(events_.begin()),
                                     std::make_move_iterator(events_.end()));
    events_.clear();
    return taken;
}

} // namespace rendomat
