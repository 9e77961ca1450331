#include "platform/Interrupts.h"

#include <csignal>
#include <sys/ioctl.h>
#include <unistd.h>

namespace morvek::platform {
namespace {

volatile std::sig_atomic_t interruptCount = 0;
volatile std::sig_atomic_t firstSignal = 0;

extern "C" void CountInterrupt(int signal) {
    if (interruptCount == 0)
        firstSignal = signal;
    interruptCount = interruptCount + 1;
}

} // namespace

void InstallInterruptCounter() {
    struct sigaction action {};
    action.sa_handler = CountInterrupt;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep plain reads and writes free of EINTR; the waits that must wake up
    // (the encoder's output pipe) poll with a timeout anyway.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed terminal or a logout hangs up; a program started under nohup was asked to
    // outlive that, so an ignored hang-up stays ignored.
    struct sigaction hangUp {};
    if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN)
        sigaction(SIGHUP, &action, nullptr);
}

int InterruptCount() {
    return interruptCount;
}

int FirstInterruptSignal() {
    return firstSignal;
}

bool IsTerminal(int fd) {
    return isatty(fd) == 1;
}

int TerminalColumns(int fd) {
    winsize size{};
    if (!IsTerminal(fd) || ioctl(fd, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

} // namespace morvek::platform
