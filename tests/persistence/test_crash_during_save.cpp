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

void RunTool(const std::string& kind, const fs::path& file, const std::string& what) {
    const auto r = RunCommand({kTool, kind, file.string(), what});
    ASSERT_EQ(r.exitCode, 0) << kind << " " << what << ": " << r.output;
}

// Starts the endless saver and returns once it has begun saving.
bool StartSaving(ChildProcess& child, const std::string& kind, const fs::path& file) {
    if (!child.Start({kTool, kind, file.string(), "loop"}, "", nullptr, false))
        return false;
    std::string seen;
    char buffer[64];
    while (seen.find("ready\n") == std::string::npos) {
        const auto read = child.ReadOutput(buffer, sizeof buffer, 5000);
        if (read.status != ChildProcess::ReadStatus::Data)
            return false;
        seen.append(buffer, read.bytes);
    }
    return true;
}

} // namespace

TEST(CrashDuringSave, KilledSaverLeavesTheOldOrTheNewFileWhole) {
    std::mt19937 random(12345);
    for (const std::string kind : {"settings", "profile", "list"}) {
        SCOPED_TRACE(kind);
        morvek::test::TempDir dir;
        const fs::path file = dir / (kind + ".ini");
        RunTool(kind, file, "seed");
        const std::string oldText = ReadFile(file);
        fs::copy_file(file, dir / "new.ini");
        RunTool(kind, dir / "new.ini", "1");
        const std::string newText = ReadFile(dir / "new.ini");
        ASSERT_NE(oldText, newText);
        ASSERT_GT(oldText.size(), 200000u) << "a save should take long enough to be cut";

        int sawOld = 0, sawNew = 0;
        for (int round = 0; round < 25; ++round) {
            ChildProcess child;
            ASSERT_TRUE(StartSaving(child, kind, file));
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 250000));
            child.Kill(9);
            ASSERT_TRUE(child.Wait(5000));
            const std::string text = ReadFile(file);
            sawOld += text == oldText;
            sawNew += text == newText;
            ASSERT_TRUE(text == oldText || text == newText)
                << "round " << round << ": " << text.size() << " bytes, neither version";
        }
        // Both versions turning up shows that the kills fell during the saving.
        EXPECT_GT(sawOld, 0);
        EXPECT_GT(sawNew, 0);
        // Nothing but the file and the copy: a killed save may leave its unfinished temporary
        // file beside the target, never in place of it.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == file.filename() || name == "new.ini" || name.rfind(".", 0) == 0)
                << name;
        }
    }
}
