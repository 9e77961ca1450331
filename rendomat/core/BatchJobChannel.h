#pragma once
// What the files of a batch running at once (BatchJobs) tell the thread that shows the run, and
// what that thread asks of them. Workers post; the showing thread takes. The abort and kill
// requests go the other way: the showing thread sets them and every worker looks at them
// whenever its encoder gives it control (a line, or the idle hook).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace rendomat {

struct BatchJobEvent {
    enum class Kind {
        Started,    // the file's run has begun
        StatusText, // a status text of the file (progress, "Please wait", its result)
        Message,    // a message that ends the run (an invalid typed value)
        Finished,   // the file's run has ended; its result is in place
        WorkerEnded // a worker has no file left to run (`slot` means nothing)
    };
    Kind kind = Kind::StatusText;
    std::size_t slot = 0; // the file's place among the batch's files
    std::string text;
};

class BatchJobChannel {
public:
    void Post(BatchJobEvent event);
    // The events posted so far; waits up to `timeoutMs` for the first one.
    std::vector<BatchJobEvent> Take(int timeoutMs);

    std::atomic<bool> abortRequested{false};
    std::atomic<bool> killRequested{false};

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<BatchJobEvent> events_;
};

} // namespace rendomat
