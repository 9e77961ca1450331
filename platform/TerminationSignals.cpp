#include "platform/TerminationSignals.h"

#include "platform/ProcessError.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace morvek::platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The handler reaches the pipe through this alone; -1 while no instance lives.
volatile std::sig_atomic_t signalPipe = -1;
std::atomic<bool> instanceLives = false;
struct sigaction previous[2];

extern "C" void WriteSignalToPipe(int signal) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already says that a signal came; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = write(signalPipe, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals() {
    if (instanceLives.exchange(true))
        throw EOSError(EBUSY, "termination signals are already caught");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int code = errno;
        instanceLives = false;
        throw EOSError(MakeOsError(code));
    }
    readFd_ = fds[0];
    writeFd_ = fds[1];
    signalPipe = writeFd_;
    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep the program's reads and writes free of EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &previous[i]);
        // A signal the program was started to ignore (hang-ups under nohup) stays ignored.
        if (previous[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &previous[i], nullptr);
    signalPipe = -1;
    close(readFd_);
    close(writeFd_);
    instanceLives = false;
}

std::vector<int> TerminationSignals::Take() {
    std::vector<int> signals;
    unsigned char bytes[64];
    for (;;) {
        const ssize_t got = read(readFd_, bytes, sizeof bytes);
        if (got <= 0)
            break;
        signals.insert(signals.end(), bytes, bytes + got);
    }
    return signals;
}

} // namespace morvek::platform
