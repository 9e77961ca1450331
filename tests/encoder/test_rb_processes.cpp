// Finding and stopping our own encoder children by their executable.
#include "rendomat/encoder/ConRun.h"
#include "rendomat/encoder/RB_Processes.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
namespace platform = morvek::platform;

namespace {

// Test tools live under MORVEK_TEST_TOOLS_DIR; TerminateApp and GetProcessFileName are checked
// against these full paths.
std::string Tool(const std::string& name) {
    return std::string(MORVEK_TEST_TOOLS_DIR) + "/" + name;
}

// A failed start is reported but still returns the object, so the test goes on and fails at its
// own checks.
std::unique_ptr<platform::ChildProcess> StartChild(const std::vector<std::string>& argv) {
    auto child = std::make_unique<platform::ChildProcess>();
    platform::OsError error;
    EXPECT_TRUE(child->Start(argv, "", &error)) << error.message;
    return child;
}

// Signal 0 checks that the process exists without sending anything.
bool Alive(platform::ProcessId pid) {
    return kill(pid, 0) == 0;
}

// Changes the current folder for one scope.
class CurrentFolder {
public:
    // The folder is restored on scope exit, so cases that resolve relative paths do not leak into
    // later cases or tests.
    explicit CurrentFolder(const fs::path& folder) : old_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

// A copy of the fake encoder that is not our child; its process id, or 0.
platform::ProcessId StartForeignEncoder(const morvek::test::TempDir& dir) {
    const fs::path pidFile = dir / "foreign.pid";
    platform::OsError error;
    if (!platform::StartDetached({Tool("fake_encoder"), "pidfile", pidFile.string()}, dir.str(),
                                 &error))
        return 0;
    std::string text;
    for (int i = 0; i < 300 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fs::exists(pidFile))
            text = morvek::test::ReadFile(pidFile);
    }
    return text.empty() ? 0 : std::stoi(text);
}

} // namespace

TEST(TerminateApp, KillsOnlyOurChildrenRunningThatProgram) {
    morvek::test::TempDir dir;
    auto encoder = StartChild({Tool("fake_encoder")});
    auto other = StartChild({Tool("scripted_printer"), "sleep", "10000"});
    platform::ProcessId foreign = StartForeignEncoder(dir);
    ASSERT_GT(foreign, 0);

    EXPECT_EQ(rendomat::GetProcessFileName(encoder->Id()), Tool("fake_encoder"));
    EXPECT_TRUE(rendomat::TerminateApp(Tool("fake_encoder")));
    ASSERT_TRUE(encoder->Wait(5000));
    // An exit code of 128 + SIGKILL shows that the child was killed by SIGKILL.
    EXPECT_EQ(encoder->ExitCode(), 128 + SIGKILL);
    // Wait returning false after 100 ms means the other child is still running.
    EXPECT_FALSE(other->Wait(100)) << "a child running another program was touched";
    EXPECT_TRUE(Alive(foreign)) << "a copy that is not our child was touched";

    // Nothing left to match.
    EXPECT_FALSE(rendomat::TerminateApp(Tool("fake_encoder")));
    other->Kill();
    kill(foreign, SIGKILL);
}

TEST(TerminateApp, MatchesTheSameFileGivenDifferently) {
    morvek::test::TempDir dir;
    fs::create_symlink(Tool("fake_encoder"), dir / "encoder-link");
    const fs::path tools = MORVEK_TEST_TOOLS_DIR;
    struct Case {
        const char* name;
        std::string path;
        fs::path currentFolder;
    };
    std::string upper = "FAKE_ENCODER";
    // Each spelling must resolve to the same executable: another letter case, a symbolic link, a
    // bare name or relative path resolved from the current folder, and ".." segments.
    const std::vector<Case> cases = {
        {"other letter case", (tools / upper).string(), fs::current_path()},
        {"symbolic link", (dir / "encoder-link").string(), fs::current_path()},
        {"no folder part", "fake_encoder", tools},
        {"relative", "./test-tools/fake_encoder", tools.parent_path()},
        {"dot segments", (tools / ".." / "test-tools" / "fake_encoder").string(), "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto encoder = StartChild({Tool("fake_encoder")});
        CurrentFolder current(c.currentFolder);
        EXPECT_TRUE(rendomat::TerminateApp(c.path));
        EXPECT_TRUE(encoder->Wait(5000));
    }
}

TEST(TerminateApp, NoMatchLeavesEverythingAlone) {
    auto encoder = StartChild({Tool("fake_encoder")});
    // A missing file, an empty path and another program all match nothing, and the encoder must
    // still be running 50 ms later.
    EXPECT_FALSE(rendomat::TerminateApp("/nonexistent/fake_encoder"));
    EXPECT_FALSE(rendomat::TerminateApp(""));
    EXPECT_FALSE(rendomat::TerminateApp(Tool("scripted_printer")));
    EXPECT_FALSE(encoder->Wait(50));
    encoder->Kill();
}

TEST(TerminateApp, StopsAnEncoderFromInsideTheRunnersLineCallback) {
    int lines = 0;
    bool killed = false;
    std::uint32_t code = rendomat::RunConsoleProcess(
        Tool("fake_encoder"), std::vector<std::string>{}, nullptr,
        [&](platform::ProcessId, const std::string&) {
            // Killing from inside the runner's line callback must work, and the runner then
            // returns the SIGKILL exit code.
            if (++lines == 3)
                killed = rendomat::TerminateApp(Tool("fake_encoder"));
        },
        "");
    EXPECT_TRUE(killed);
    EXPECT_EQ(code, 128u + SIGKILL);
}

TEST(SetFFmpegPriority, SetsTheNicenessOfMatchingChildren) {
    auto encoder = StartChild({Tool("fake_encoder")});
    EXPECT_TRUE(rendomat::SetFFmpegPriority(Tool("fake_encoder"), rendomat::IDLE_PRIORITY_CLASS));
    // getpriority can legitimately return -1, so errno is cleared first; the idle class is
    // expected to map to niceness 19.
    errno = 0;
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(encoder->Id())), 19);
    // An unknown priority class is rejected, as is a program with no matching child.
    EXPECT_FALSE(rendomat::SetFFmpegPriority(Tool("fake_encoder"), 0x1234));
    EXPECT_FALSE(
        rendomat::SetFFmpegPriority(Tool("scripted_printer"), rendomat::IDLE_PRIORITY_CLASS));
    encoder->Kill();
}
