// A program killed at any moment while it saves a settings file, a profile or a list file leaves
// either the old file or the new one, never a mix or a part of either.

#include "platform/Process.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using morvek::platform::ChildProcess;
using morvek::test::ReadFile;
using morvek::test::RunCommand;

namespace {

const std::string kTool = std::string(MORVEK_TEST_TOOLS_DIR) + "/save_in_loop";
const char* const kKinds[] = {"settings", "profile", "list"};

void RunTool(const std::string& kind, const fs::path& file, const std::string& what) {
    const auto r = RunCommand({kTool, kind, file.string(), what});
    ASSERT_EQ(r.exitCode, 0) << kind << " " << what << ": " << r.output;
}

// A large file of one kind in its old version, and the text its new version has.
struct TwoVersions {
    morvek::test::TempDir dir;
    fs::path file;
    std::string oldText, newText;

    explicit TwoVersions(const std::string& kind) : file(dir / (kind + ".ini")) {
        RunTool(kind, file, "seed");
        oldText = ReadFile(file);
        fs::copy_file(file, dir / "new.ini");
        RunTool(kind, dir / "new.ini", "1");
        newText = ReadFile(dir / "new.ini");
        fs::remove(dir / "new.ini");
    }

    // Nothing but the file: a killed save may leave its unfinished temporary file beside the
    // target, hidden, never in place of it.
    void ExpectOnlyTheFileAndHiddenLeftovers() const {
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == file.filename() || name.rfind(".", 0) == 0) << name;
        }
    }
};

// Starts the saver and returns once it has printed `line`.
bool StartAndAwait(ChildProcess& child, const std::vector<std::string>& args,
                   const std::string& line) {
    if (!child.Start(args, "", nullptr, false))
        return false;
    std::string seen;
    char buffer[64];
    while (seen.find(line + "\n") == std::string::npos) {
        const auto read = child.ReadOutput(buffer, sizeof buffer, 60000);
        if (read.status != ChildProcess::ReadStatus::Data)
            return false;
        seen.append(buffer, read.bytes);
    }
    return true;
}

void KillAndReap(ChildProcess& child) {
    child.Kill(9);
    ASSERT_TRUE(child.Wait(60000));
}

} // namespace

// The saver is stopped at each step of the replacement and killed there: before the new file has
// taken the old one's place the old file is whole, after it the new one is.
TEST(CrashDuringSave, KilledAtEachStepLeavesTheFileOfThatStep) {
    const struct {
        const char* step;
        bool leavesNew;
    } cases[] = {{"written", false}, {"synced", false}, {"renamed", true}};
    for (const std::string kind : kKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(kind + " killed after " + c.step);
            TwoVersions versions(kind);
            ASSERT_NE(versions.oldText, versions.newText);
            ChildProcess child;
            ASSERT_TRUE(StartAndAwait(
                child, {kTool, kind, versions.file.string(), "stop-at", c.step}, "stopped"));
            KillAndReap(child);
            EXPECT_EQ(ReadFile(versions.file), c.leavesNew ? versions.newText : versions.oldText);
            versions.ExpectOnlyTheFileAndHiddenLeftovers();
        }
    }
}

// Kills at random moments of an endless run of saves, wherever they fall.
TEST(CrashDuringSave, KilledAtRandomMomentsLeavesTheOldOrTheNewFileWhole) {
    std::mt19937 random(12345);
    for (const std::string kind : kKinds) {
        SCOPED_TRACE(kind);
        TwoVersions versions(kind);
        ASSERT_GT(versions.oldText.size(), 200000u) << "a save should take long enough to be cut";
        for (int round = 0; round < 25; ++round) {
            ChildProcess child;
            ASSERT_TRUE(
                StartAndAwait(child, {kTool, kind, versions.file.string(), "loop"}, "ready"));
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 250000));
            KillAndReap(child);
            const std::string text = ReadFile(versions.file);
            ASSERT_TRUE(text == versions.oldText || text == versions.newText)
                << "round " << round << ": " << text.size() << " bytes, neither version";
        }
        versions.ExpectOnlyTheFileAndHiddenLeftovers();
    }
}
