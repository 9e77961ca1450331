#pragma once
// The probes the windows make for a row of the list (its audio tracks, File information, the
// command-line preview). They run on the windows' thread without holding it, as the batch's
// probe does: the windows are served while the encoder's report runs (so they paint, answer
// and close), the report is read up to kProbeReportMaxBytes, and a probe that is no longer
// wanted ends at once with its whole process group. A probe is no longer wanted when a newer
// request of its kind comes (a click on another row), when its time is up, or when the program
// closes.
//
// A request's work makes its probes (ProbeMediaFile, directly or through the preview) and
// shows what they gave unless Superseded() says that it is no longer wanted. A request made
// while another's work runs (from a window served during its probe) waits until that work has
// returned; a newer request of the same kind takes the place of one that waits.

#include <cstdint>
#include <functional>
#include <vector>

namespace rendomat {

class WindowProbes {
public:
    enum class Kind { Row, CmdLine, FileInfo };

    // How long the probes of one request may take together; then they end, and the work shows
    // what was read (the file's name and size at least).
    static constexpr std::int64_t kDefaultTimeLimitMs = 30000;

    void Request(Kind kind, std::function<void()> work);
    // True for the work that runs when a newer request of its kind came, or the program closes:
    // what its probes gave is not to be shown.
    bool Superseded() const;
    bool Busy() const { return running_; }
    // The program closes: every probe going ends, and no request waits or starts any more.
    void StopAll();

    std::int64_t timeLimitMs = kDefaultTimeLimitMs;

private:
    struct Pending {
        Kind kind;
        std::function<void()> work;
    };
    void RunPending();

    std::vector<Pending> pending_;
    bool running_ = false;
    bool stopped_ = false;
    Kind runningKind_ = Kind::Row;
    std::uint64_t generation_ = 0; // bumped by a request that supersedes the running work
    std::uint64_t current_ = 0;    // the running work's generation
};

} // namespace rendomat
