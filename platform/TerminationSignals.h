#pragma once
// A request from outside to end the program (SIGTERM from `kill` or a service manager, SIGHUP
// when the session or the terminal goes away), turned into a byte on a pipe that an event loop
// can watch, so that the program ends through its ordinary close and not inside the signal.

#include <vector>

namespace morvek::platform {

class TerminationSignals {
public:
    // Catches SIGTERM and SIGHUP from now on; the handler only writes the signal's number to
    // the pipe; one the program was started to ignore stays ignored. One instance at a time:
    // a second one throws EOSError.
    TerminationSignals();
    // Puts back what the two signals did before.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The pipe's reading end: readable once a signal came. It never blocks.
    int ReadableFd() const { return readFd_; }
    // The signals received since the last call, oldest first; empties the pipe.
    std::vector<int> Take();

private:
    int readFd_ = -1;
    int writeFd_ = -1;
};

} // namespace morvek::platform
