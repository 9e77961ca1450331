// Child processes: pipes, waiting, killing, detached starts and the process list.
#include "platform/Paths.h"
#include "platform/Process.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using morvek::platform::ChildProcess;
using morvek::platform::OsError;

namespace {

// Absolute path of a helper program in the folder named by MORVEK_TEST_TOOLS_DIR.
std::string Tool(const std::string& name) {
    return std::string(MORVEK_TEST_TOOLS_DIR) + "/" + name;
}

// Collects output until ReadOutput reports anything but Data: end of output, a timeout or an
// error. Because each read waits at most 5000 ms, a hung child stalls a test for a bounded time.
std::string ReadAll(ChildProcess& child) {
    std::string all;
    char buffer[256];
    for (;;) {
        auto r = child.ReadOutput(buffer, sizeof buffer, 5000);
        if (r.status != ChildProcess::ReadStatus::Data)
            return all;
        all.append(buffer, r.bytes);
    }
}

// Counts the entries in /proc/self/fd, including the one the iterator itself holds open. That
// entry is counted in both readings, so comparing two counts shows only descriptors leaked in
// between.
std::size_t OpenDescriptorCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

} // namespace

TEST(ChildProcess, ReadsWithATimeoutAndReportsTheEnd) {
    ChildProcess child;
    OsError error;
    ASSERT_TRUE(child.Start({Tool("scripted_printer"), "sleep", "300"}, "", &error));
    char buffer[64];
    // The child is still sleeping, so a 20 ms read times out; ReadAll then waits long enough to
    // get the whole line, CRLF included.
    auto r = child.ReadOutput(buffer, sizeof buffer, 20);
    EXPECT_EQ(r.status, ChildProcess::ReadStatus::Timeout);
    EXPECT_EQ(ReadAll(child), "woke\r\n");
    EXPECT_TRUE(child.Wait(5000));
    EXPECT_EQ(child.ExitCode(), 0);
}

TEST(ChildProcess, ExitCodesAndKill) {
    ChildProcess exits;
    ASSERT_TRUE(exits.Start({Tool("scripted_printer"), "exit", "7"}, "", nullptr));
    ReadAll(exits);
    // A timeout of -1 waits without limit.
    EXPECT_TRUE(exits.Wait(-1));
    EXPECT_EQ(exits.ExitCode(), 7);

    ChildProcess runs;
    ASSERT_TRUE(runs.Start({Tool("fake_encoder")}, "", nullptr));
    // A 50 ms wait on a running child returns false and leaves ExitCode empty.
    EXPECT_FALSE(runs.Wait(50));
    EXPECT_FALSE(runs.ExitCode().has_value());
    EXPECT_TRUE(runs.Kill());
    EXPECT_TRUE(runs.Wait(5000));
    // A death by signal is reported as 128 plus the signal number, here 128 + 9 = 137.
    EXPECT_EQ(runs.ExitCode(), 128 + SIGKILL);
    EXPECT_FALSE(runs.Kill()); // already waited for: the pid may belong to someone else now
}

TEST(ChildProcess, ChildReapedElsewhereCountsAsEndedWithAnUnknownCode) {
    for (int timeoutMs : {-1, 5000}) {
        ChildProcess child;
        ASSERT_TRUE(child.Start({Tool("scripted_printer"), "exit", "7"}, "", nullptr));
        ReadAll(child);
        int status = 0;
        // Reaping the child here with waitpid takes its status away from ChildProcess. Wait must
        // still report the end for both an unlimited and a bounded wait, and -1 stands for the
        // code it can no longer learn.
        ASSERT_EQ(waitpid(child.Id(), &status, 0), child.Id());
        EXPECT_TRUE(child.Wait(timeoutMs));
        EXPECT_EQ(child.ExitCode(), -1);
    }
}

// Destroying a ChildProcess that was never waited for leaves the child running. KillAbandonedChild
// must kill and reap it by pid, refuse a pid that is gone or is not our child, and leave no
// descriptor open.
TEST(KillAbandonedChild, KillsAndReapsOnlyAChildLeftRunning) {
    const std::size_t descriptors = OpenDescriptorCount();
    int pid = 0;
    {
        ChildProcess child;
        ASSERT_TRUE(child.Start({Tool("fake_encoder")}, "", nullptr));
        pid = child.Id();
    }
    EXPECT_TRUE(morvek::platform::KillAbandonedChild(pid, 5000));
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1); // reaped: no zombie left
    EXPECT_FALSE(morvek::platform::KillAbandonedChild(pid, 5000));
    // Our own pid is not a child of ours, so it is refused.
    EXPECT_FALSE(morvek::platform::KillAbandonedChild(morvek::platform::CurrentProcessId(), 0));
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(ChildProcess, WritingToAnEndedChildFailsWithoutSigpipe) {
    ChildProcess child;
    ASSERT_TRUE(child.Start({Tool("scripted_printer"), "silent"}, "", nullptr));
    // The silent child ends without reading, so its input pipe has no reader left.
    ASSERT_TRUE(child.Wait(5000));
    ASSERT_TRUE(child.HasInput());
    // The default SIGPIPE action would end this test program here.
    EXPECT_FALSE(child.WriteInput("q", 1));
    // A second write must fail the same way, not end the process.
    EXPECT_FALSE(child.WriteInput("q", 1));

    ChildProcess noInput;
    // Passing false as the fourth argument starts the child without an input pipe, so WriteInput
    // has nothing to write to.
    ASSERT_TRUE(noInput.Start({Tool("stdin_reporter")}, "", nullptr, false));
    EXPECT_FALSE(noInput.WriteInput("q", 1));
    EXPECT_EQ(ReadAll(noInput), "ready\r\ngot:\r\n"); // /dev/null: input ends at once
}

TEST(ChildProcess, RelativeProgramPathIsTakenFromOurFolderNotTheChilds) {
    morvek::test::TempDir dir;
    const fs::path old = fs::current_path();
    fs::current_path(MORVEK_TEST_TOOLS_DIR);
    ChildProcess child;
    OsError error;
    // The relative program is resolved against our working folder, even though the child runs in
    // dir; the cwd mode prints the child's working folder.
    bool started = child.Start({"./scripted_printer", "cwd"}, dir.str(), &error);
    // The folder is restored before the assertion, so a failure cannot leave later tests running
    // in the tools folder.
    fs::current_path(old);
    ASSERT_TRUE(started) << error.message;
    // The child prints its resolved folder, so the expected value is canonicalised too.
    EXPECT_EQ(ReadAll(child), fs::canonical(dir.path()).string() + "\r\n");
}

TEST(StartDetached, RunsInItsFolderAndIsNotOurChild) {
    morvek::test::TempDir dir;
    const fs::path pidFile = dir / "pid";
    OsError error;
    ASSERT_TRUE(morvek::platform::StartDetached({Tool("fake_encoder"), "pidfile", "pid"}, dir.str(),
                                                &error))
        << error.message;
    // A detached start gives no handle to wait on. The test polls up to 300 × 10 ms = 3 s until
    // the pid file exists and is non-empty.
    for (int i = 0; i < 300 && (!fs::exists(pidFile) || morvek::test::ReadFile(pidFile).empty());
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int pid = std::stoi(morvek::test::ReadFile(pidFile)); // written relative to its folder
    const auto processes = morvek::platform::ListProcesses();
    auto it = std::find_if(processes.begin(), processes.end(),
                           [&](const auto& p) { return p.pid == pid; });
    ASSERT_NE(it, processes.end());
    // Detached means some other process is its parent.
    EXPECT_NE(it->parentPid, morvek::platform::CurrentProcessId());
    EXPECT_EQ(it->exePath, Tool("fake_encoder"));
    EXPECT_NE(getsid(pid), getsid(0)); // a session of its own
    // Killed by pid, since no ChildProcess owns it.
    kill(pid, SIGKILL);

    // A missing program and a missing working folder both fail in the call itself, with ENOENT in
    // error.code.
    EXPECT_FALSE(morvek::platform::StartDetached({dir.str() + "/missing"}, "", &error));
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_FALSE(
        morvek::platform::StartDetached({Tool("fake_encoder")}, dir.str() + "/missing", &error));
    EXPECT_EQ(error.code, ENOENT);
}

TEST(ListProcesses, FindsOurChildWithItsParentAndExecutable) {
    ChildProcess child;
    ASSERT_TRUE(child.Start({Tool("fake_encoder")}, "", nullptr));
    const auto processes = morvek::platform::ListProcesses();
    auto it = std::find_if(processes.begin(), processes.end(),
                           [&](const auto& p) { return p.pid == child.Id(); });
    ASSERT_NE(it, processes.end());
    EXPECT_EQ(it->parentPid, morvek::platform::CurrentProcessId());
    EXPECT_EQ(it->exePath, Tool("fake_encoder"));
    // A negative pid gives an empty path rather than an error.
    EXPECT_EQ(morvek::platform::ProcessExePath(-5), "");
    child.Kill();
}

TEST(ResolveProgramPath, ResolvesAsAChildStartWould) {
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(morvek::platform::ResolveProgramPath("/abs/prog"), "/abs/prog");
    // A name with a slash is joined to the current folder without an existence check. A bare name
    // is looked up on PATH and gives an empty string when nothing is found.
    EXPECT_EQ(morvek::platform::ResolveProgramPath("sub/prog"), cwd + "/sub/prog");
    EXPECT_EQ(morvek::platform::ResolveProgramPath("no-such-program-here"), "");
    const std::string sh = morvek::platform::ResolveProgramPath("sh");
    ASSERT_FALSE(sh.empty());
    EXPECT_EQ(sh.front(), '/');
    EXPECT_TRUE(fs::exists(sh));
}

// The encoder is found and started by one search: a program in the folder the user stands in
// is not taken through an empty PATH entry, a relative PATH folder gives an absolute path.
TEST(ResolveProgramPath, EmptyPathEntriesAreNotTheCurrentFolder) {
    morvek::test::TempDir dir;
    fs::create_directory(dir / "bin");
    // The same program is placed in the current folder and in a relative bin folder, so the PATH
    // cases show which one a search picks.
    for (const fs::path& program : {dir / "prog", dir / "bin" / "prog"}) {
        fs::copy_file("/bin/true", program);
        fs::permissions(program, fs::perms::owner_all);
    }
    morvek::test::ScopedCwd cwd(dir.path());
    // ":/nonexistent" and "/nonexistent::" hold empty entries at the front and at the end; these
    // must not stand for the current folder, so prog is not found. The relative "bin" gives an
    // absolute result.
    for (const auto& [path, expected] : std::vector<std::pair<std::string, std::string>>{
             {":/nonexistent", ""},
             {"/nonexistent::", ""},
             {"bin", (fs::current_path() / "bin" / "prog").string()}}) {
        const morvek::test::ScopedEnv searchPath("PATH", path);
        EXPECT_EQ(morvek::platform::ResolveProgramPath("prog"), expected) << path;
        // FindInSearchPath must agree with ResolveProgramPath in every case.
        EXPECT_EQ(morvek::platform::FindInSearchPath("prog"), expected) << path;
    }
}
