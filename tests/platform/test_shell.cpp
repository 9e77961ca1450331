#include "platform/Shell.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using morvek::test::TempDir;
namespace platform = morvek::platform;

namespace {

// The arguments the recording opener received, waiting up to ten seconds for it to write them.
std::vector<std::string> RecordedArguments(const fs::path& record) {
    // Polls 200 × 50 ms = 10 s, because the opener may write its record after OpenWithProgram
    // returns.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string bytes = morvek::test::ReadFile(record);
    std::vector<std::string> fields;
    // Fields are NUL-terminated, and the first holds the argument count: "1\0x\0" gives fields {1,
    // x}, the count 1 matches, and the result is {x}.
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;
         start = end + 1)
        fields.push_back(bytes.substr(start, end - start));
    // A count that does not match the fields means the script had not finished writing.
    if (fields.empty() || std::to_string(fields.size() - 1) != fields.front())
        return {"<incomplete record>"};
    return {fields.begin() + 1, fields.end()};
}

// Counts PowerOff calls and returns accept, so the result of ShutdownWindows can be steered.
struct FakePower : platform::PowerService {
    int calls = 0;
    bool accept = true;
    bool PowerOff() override {
        ++calls;
        return accept;
    }
};

} // namespace

TEST(Shell, OpenerGetsTheTargetAsOneUntouchedArgument) {
    TempDir dir;
    const std::string opener = std::string(MORVEK_TEST_TOOLS_DIR) + "/record_args.sh";
    // The first target holds quotes, a semicolon, command substitutions, a pipe and a glob, all of
    // which must arrive unchanged. A target starting with a dash gains "./", so the opener cannot
    // read it as an option.
    const std::pair<std::string, std::string> cases[] = {
        {dir.str() + "/it's a \"name\"; $(touch pwned) `touch pwned` | & *.txt",
         dir.str() + "/it's a \"name\"; $(touch pwned) `touch pwned` | & *.txt"},
        {"https://www.morvek.example/rendomat/?Lang=Polish&x=1",
         "https://www.morvek.example/rendomat/?Lang=Polish&x=1"},
        {"--help", "./--help"},
        {"/tmp/line\nbreak", "/tmp/line\nbreak"},
    };
    int n = 0;
    for (const auto& [target, expected] : cases) {
        SCOPED_TRACE(target);
        const fs::path record = dir / ("record" + std::to_string(n++));
        const morvek::test::ScopedEnv recordFile("MORVEK_RECORD_FILE", record.string());
        platform::OpenWithProgram(opener, target);
        EXPECT_EQ(RecordedArguments(record), std::vector<std::string>{expected});
    }
    // No "pwned" file in either folder shows that nothing in the first target was run by a shell.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(Shell, ShellOpenGoesThroughTheInstalledOpenerAndIgnoresEmptyTargets) {
    std::vector<std::string> opened;
    auto previous = platform::SetShellOpener([&](const std::string& t) { opened.push_back(t); });
    platform::ShellOpen("/some/folder");
    // The empty target never reaches the opener.
    platform::ShellOpen("");
    platform::SetShellOpener(previous);
    EXPECT_EQ(opened, std::vector<std::string>{"/some/folder"});
    // A failing start is silent.
    platform::OpenWithProgram("/nonexistent/opener", "/some/folder");
}

TEST(Shell, PowerOffReportsWhetherTheCommandAcceptedTheRequest) {
    // Accepted means the command exited with 0. A missing program, a non-zero exit or a death by
    // signal all count as refused, and 200000 bytes of output must not block the call.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"true"}, true},
        {{"false"}, false},
        {{"/nonexistent/systemctl", "poweroff"}, false},
        {{"sh", "-c", "head -c 200000 /dev/zero; exit 0"}, true},
        {{"sh", "-c", "kill -9 $$"}, false},
    };
    for (const auto& [command, accepted] : cases) {
        SCOPED_TRACE(command.back());
        platform::SystemPowerService service(command);
        EXPECT_EQ(service.PowerOff(), accepted);
    }
}

TEST(Shell, ShutdownWindowsAsksTheCurrentPowerService) {
    FakePower fake;
    platform::PowerService* previous = platform::SetPowerService(&fake);
    EXPECT_TRUE(platform::ShutdownWindows());
    fake.accept = false;
    EXPECT_FALSE(platform::ShutdownWindows());
    EXPECT_EQ(fake.calls, 2);
    EXPECT_EQ(platform::SetPowerService(previous), &fake);
    // Restoring with nullptr gives the system service back (which no test ever calls).
    platform::SetPowerService(nullptr);
    // Passing nullptr puts the built-in SystemPowerService back in place.
    EXPECT_NE(dynamic_cast<platform::SystemPowerService*>(&platform::CurrentPowerService()),
              nullptr);
}
