// SIGTERM and SIGHUP turned into bytes on a pipe while the catcher lives, and what the two
// signals did before put back when it goes.

#include "platform/ProcessError.h"
#include "platform/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

namespace platform = morvek::platform;

namespace {

bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, 0) == 1;
}

void (*Disposition(int signal))(int) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(TerminationSignals, SignalsArriveOnThePipeInOrder) {
    platform::TerminationSignals signals;
    EXPECT_FALSE(Readable(signals.ReadableFd()));
    EXPECT_TRUE(signals.Take().empty());
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_EQ(raise(SIGHUP), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(Readable(signals.ReadableFd()));
    EXPECT_EQ(signals.Take(), (std::vector<int>{SIGTERM, SIGHUP, SIGTERM}));
    EXPECT_FALSE(Readable(signals.ReadableFd()));
    EXPECT_THROW(platform::TerminationSignals second, platform::EOSError);
}

// A hang-up ignored from the start (nohup) stays ignored, and the dispositions from before come
// back when the catcher goes.
TEST(TerminationSignals, IgnoredSignalStaysIgnoredAndTheOldOnesComeBack) {
    const auto oldTerm = std::signal(SIGTERM, SIG_DFL);
    const auto oldHup = std::signal(SIGHUP, SIG_IGN);
    {
        platform::TerminationSignals signals;
        EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
        EXPECT_NE(Disposition(SIGTERM), SIG_DFL);
        ASSERT_EQ(raise(SIGHUP), 0);
        EXPECT_TRUE(signals.Take().empty());
    }
    EXPECT_EQ(Disposition(SIGTERM), SIG_DFL);
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    std::signal(SIGTERM, oldTerm);
    std::signal(SIGHUP, oldHup);
}

} // namespace
