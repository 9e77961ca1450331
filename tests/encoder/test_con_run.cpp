// The console runner against real child processes (small test programs of ours).
#include "rendomat/encoder/ConRun.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using rendomat::RunConsoleProcess;

namespace {

std::string Tool(const std::string& name) {
    return std::string(MORVEK_TEST_TOOLS_DIR) + "/" + name;
}

// `list` is what the runner leaves in the output list; `calls` holds every text handed to the
// callback, in order.
struct ToolRun {
    std::uint32_t exitCode = 0;
    Lines list;
    Lines calls;
};

// Each callback checks three things: the pid is that of the current child, and the list already
// ends with the reported text.
ToolRun RunTool(const std::string& tool, const Lines& args, const std::string& workingDir = "") {
    ToolRun r;
    r.exitCode = RunConsoleProcess(
        Tool(tool), args, &r.list,
        [&](morvek::platform::ProcessId pid, const std::string& text) {
            EXPECT_GT(pid, 0);
            EXPECT_EQ(pid, rendomat::CurrentChildProcessId());
            EXPECT_EQ(r.list.back(), text); // the list is updated before the callback
            r.calls.push_back(text);
        },
        workingDir);
    return r;
}

// Every open descriptor of this process appears as one entry here, so comparing counts taken
// before and after a run shows any descriptor left open.
std::size_t OpenDescriptorCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

} // namespace

TEST(RunConsoleProcess, AssemblesTheOutputOfRealChildren) {
    const std::string x(10240, 'x');
    struct Case {
        Lines args;
        std::uint32_t exitCode;
        Lines list;
        Lines calls;
    };
    // `calls` records every report, while `list` holds what remains after lines ending in a lone
    // CR are rewritten in place. In the "status" case three frame reports share one slot, which
    // ends empty. The list's last element is the unterminated rest of the output, "" when the
    // output ended with a line break. Stdout and stderr arrive in one list. A child ended by
    // signal 15 gives 128 + SIGTERM.
    const std::vector<Case> cases = {
        {{"crlf"}, 0, {"a", "b", ""}, {"a", "b", ""}},
        {{"status"}, 0, {"", "summary", ""}, {"frame=1", "frame=2", "frame=3", "", "summary", ""}},
        {{"noend"}, 0, {"text"}, {"text"}},
        {{"lf"}, 0, {"a", "b", ""}, {"a", "b", ""}},
        {{"trailing-cr"}, 0, {""}, {"text", ""}},
        {{"long"}, 0, {x, std::string(4520, 'x')}, {x, x, std::string(4520, 'x')}},
        {{"silent"}, 0, {""}, {""}},
        {{"nul"}, 0, {"ab", ""}, {"ab", ""}},
        {{"both"}, 0, {"out", "err", ""}, {"out", "err", ""}},
        {{"exit", "3"}, 3, {"bye", ""}, {"bye", ""}},
        {{"exit", "255"}, 255, {"bye", ""}, {"bye", ""}},
        {{"signal", "15"}, 128 + SIGTERM, {""}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        ToolRun r = RunTool("scripted_printer", c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.list, c.list);
        EXPECT_EQ(r.calls, c.calls);
    }
}

// The text form splits with the Windows rules: single quotes do not quote, so 'x' stays whole, and
// `\"` gives a literal quote. The tool uses its first argument, "args", as its mode and prints the
// rest.
TEST(RunConsoleProcess, ParameterTextIsSplitIntoArguments) {
    Lines list;
    RunConsoleProcess(Tool("scripted_printer"), std::string(R"(args "two words" 'x' a\"b)"), &list,
                      nullptr, "");
    EXPECT_EQ(list, (Lines{"two words", "'x'", "a\"b", ""}));

    // Blank parameters: the program gets no argument at all (and so prints nothing).
    list.clear();
    RunConsoleProcess(Tool("scripted_printer"), std::string(" \t "), &list, nullptr, "");
    EXPECT_EQ(list, (Lines{""}));
}

// An empty working folder means the folder of the test executable itself.
TEST(RunConsoleProcess, WorkingFolder) {
    // Empty: the folder of our own executable.
    fs::path ownFolder = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(RunTool("scripted_printer", {"cwd"}).list.front(), ownFolder.string());

    morvek::test::TempDir dir;
    // The given folder is compared in canonical form, so a temporary path reached through a
    // symlink still matches what the child reports.
    EXPECT_EQ(RunTool("scripted_printer", {"cwd"}, dir.str()).list.front(),
              fs::canonical(dir.path()).string());
}

TEST(RunConsoleProcess, StartFailuresRaiseTheSystemError) {
    morvek::test::TempDir dir;
    morvek::test::WriteFile(dir / "not-executable", "#!/bin/sh\n");
    struct Case {
        std::string program;
        std::string workingDir;
        std::string text;
    };
    // The message is "System Error.  Code: N.", CR LF, then the system's text for the code. A
    // missing working folder fails with the same code as a missing program.
    const std::vector<Case> cases = {
        {dir.str() + "/missing", "", "System Error.  Code: 2.\r\nNo such file or directory"},
        {dir.str() + "/not-executable", "", "System Error.  Code: 13.\r\nPermission denied"},
        {Tool("scripted_printer"), dir.str() + "/no-such-folder",
         "System Error.  Code: 2.\r\nNo such file or directory"},
    };
    const std::size_t descriptors = OpenDescriptorCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Lines list{"kept"};
        bool called = false;
        try {
            RunConsoleProcess(
                c.program, Lines{}, &list,
                [&](morvek::platform::ProcessId, const std::string&) { called = true; },
                c.workingDir);
            ADD_FAILURE() << "no error raised";
        } catch (const rendomat::EOSError& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
        // A failed start leaves the list untouched, never calls the callback, records no child and
        // refuses input.
        EXPECT_EQ(list, Lines{"kept"});
        EXPECT_FALSE(called);
        EXPECT_EQ(rendomat::CurrentChildProcessId(), 0);
        EXPECT_FALSE(rendomat::WriteChildInput("q"));
    }
    // Three failures must leave no descriptor open behind them.
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    EXPECT_STREQ(rendomat::EOSError(0, "").what(), "A call to an OS function failed");
}

// Input goes through only while a child runs. Here it is written from the callback once the tool
// reports "ready", and the tool echoes it back as "got:x?q".
TEST(RunConsoleProcess, WriteChildInputReachesTheRunningChildOnly) {
    EXPECT_FALSE(rendomat::WriteChildInput("q"));

    Lines list;
    bool written = false;
    std::uint32_t code = RunConsoleProcess(
        Tool("stdin_reporter"), Lines{}, &list,
        [&](morvek::platform::ProcessId, const std::string& text) {
            if (text == "ready")
                written = rendomat::WriteChildInput("x?q");
        },
        "");
    EXPECT_TRUE(written);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(list, (Lines{"ready", "got:x?q", ""}));
    EXPECT_FALSE(rendomat::WriteChildInput("q"));
    EXPECT_EQ(rendomat::CurrentChildProcessId(), 0);
}

TEST(RunConsoleProcess, NoDescriptorLeaksIntoTheChild) {
    int leaky[2];
    // Both descriptors stay open across exec unless the runner closes them in the child. In "fds"
    // mode the tool prints "extra:" followed by any descriptor beyond the standard ones, so a bare
    // "extra:" means none leaked.
    ASSERT_EQ(pipe(leaky), 0); // deliberately without close-on-exec
    int file = open("/dev/null", O_RDONLY);
    ToolRun r = RunTool("scripted_printer", {"fds"});
    close(leaky[0]);
    close(leaky[1]);
    close(file);
    EXPECT_EQ(r.list.front(), "extra:");
}

// The descriptor count is the same after a normal run and after a run cut short by a throwing
// callback. The normal run that follows still gives the usual output, so the aborted run left no
// stale child state.
TEST(RunConsoleProcess, EveryDescriptorIsReleasedWhateverTheEnd) {
    const std::size_t descriptors = OpenDescriptorCount();
    RunTool("scripted_printer", {"crlf"});
    // A callback that throws ends the run early; the child is left to itself.
    EXPECT_THROW(RunConsoleProcess(
                     Tool("fake_encoder"), Lines{}, nullptr,
                     [](morvek::platform::ProcessId pid, const std::string&) {
                         // The callback kills the child itself, since the runner does not end it
                         // when the callback throws.
                         kill(pid, SIGKILL);
                         throw std::runtime_error("stop");
                     },
                     ""),
                 std::runtime_error);
    EXPECT_EQ(rendomat::CurrentChildProcessId(), 0);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    EXPECT_EQ(RunTool("scripted_printer", {"crlf"}).list, (Lines{"a", "b", ""}));
}

TEST(RunConsoleProcess, IdleHookRunsWhileTheChildIsSilent) {
    int idle = 0;
    Lines list;
    RunConsoleProcess(Tool("scripted_printer"), Lines{"sleep", "400"}, &list, nullptr, "",
                      [&] { ++idle; });
    EXPECT_EQ(list, (Lines{"woke", ""}));
    // The hook runs while the child prints nothing: 400 ms of silence at no more than 100 ms per
    // call gives at least 4 calls.
    EXPECT_GE(idle, 4); // 400 ms of silence, at least one call per 100 ms
}

TEST(RunConsoleProcess, ChildLingeringAfterClosingItsOutputGives259) {
    using Clock = std::chrono::steady_clock;
    Lines list;
    morvek::platform::ProcessId child = 0;
    int idle = 0;
    const auto start = Clock::now();
    std::uint32_t code = RunConsoleProcess(
        Tool("linger_after_close"), Lines{}, &list,
        [&](morvek::platform::ProcessId pid, const std::string&) { child = pid; }, "",
        [&] { ++idle; });
    const auto elapsed = Clock::now() - start;
    // The child closed its output but is still alive. The runner waits about five seconds, then
    // returns 259 without ending it.
    EXPECT_EQ(code, 259u);
    EXPECT_EQ(list, (Lines{"closing", ""}));
    EXPECT_GE(elapsed, std::chrono::milliseconds(4900));
    // The idle hook keeps firing through the whole wait, at least 40 times over roughly five
    // seconds.
    EXPECT_GE(idle, 40); // the windows stay alive during the wait as well
    ASSERT_GT(child, 0);
    EXPECT_EQ(kill(child, 0), 0) << "the runner must not kill the child";
    // The child outlives the run, so the test ends it itself.
    kill(child, SIGKILL);
}

// This runs the real ffmpeg found on the path, encoding two seconds of a generated test picture to
// the null output.
TEST(RunConsoleProcess, RealEncoderOutputArrivesLineByLine) {
    Lines list;
    std::size_t statusCalls = 0;
    std::uint32_t code = RunConsoleProcess(
        "ffmpeg", Lines{"-y", "-f", "lavfi", "-i", "testsrc=d=2:s=160x120", "-f", "null", "-"},
        &list,
        [&](morvek::platform::ProcessId, const std::string& text) {
            statusCalls += text.rfind("frame=", 0) == 0;
        },
        "");
    EXPECT_EQ(code, 0u);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().rfind("ffmpeg version", 0), 0u) << list.front();
    EXPECT_GE(statusCalls, 1u);
    // Each report line is a line of its own, as the output filter's prefix rules need.
    std::size_t statusLines = 0;
    std::size_t reportLines = 0;
    for (const std::string& line : list) {
        statusLines += line.rfind("frame=", 0) == 0;
        reportLines += line.rfind("  configuration:", 0) == 0 ||
                       line.rfind("  libavutil ", 0) == 0 || line.rfind("Stream mapping:", 0) == 0;
    }
    EXPECT_EQ(reportLines, 3u);
    // The callback sees one or more frame= reports, but the list keeps a single one because each
    // report rewrites the one before.
    EXPECT_EQ(statusLines, 1u); // rewritten in place, one copy kept

    list.clear();
    code = RunConsoleProcess("ffmpeg", Lines{"-i", "/nonexistent/input.flv"}, &list, nullptr, "");
    EXPECT_NE(code, 0u);
    ASSERT_GE(list.size(), 2u);
    // The last element is the empty remainder after the final line break, so the error text sits
    // in the line before it.
    EXPECT_NE(list[list.size() - 2].find("No such file or directory"), std::string::npos);
}
