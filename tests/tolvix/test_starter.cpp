// The starter run as a program, with a fake launcher that records where it was started.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using morvek::test::ReadFile;
using morvek::test::RunCommand;
using morvek::test::TempDir;
using morvek::test::WriteFile;

namespace {

const fs::path kStarter = fs::path(MORVEK_PROGRAM_DIR) / "StartTolvix";

// A copy of the starter in `dir`, as it sits at the top of the suite folder.
fs::path InstallStarter(const fs::path& dir) {
    const fs::path copy = dir / "StartTolvix";
    fs::copy_file(kStarter, copy, fs::copy_options::overwrite_existing);
    return copy;
}

// A fake launcher in dir/Tolvix_Suite that writes its working folder to `marker`, then lingers.
void InstallFakeLauncher(const fs::path& dir, const fs::path& marker) {
    const fs::path launcher = dir / "Tolvix_Suite" / "Tolvix";
    fs::create_directories(launcher.parent_path());
    WriteFile(launcher, "#!/bin/sh\npwd > '" + marker.string() + ".tmp'\nmv '" + marker.string() +
                            ".tmp' '" + marker.string() + "'\nsleep 3\necho ended >> '" +
                            marker.string() + "'\n");
    fs::permissions(launcher, fs::perms::owner_all, fs::perm_options::add);
}

morvek::test::CommandResult RunIn(const fs::path& workingDir, const fs::path& program) {
    return RunCommand(
        {"sh", "-c", "cd \"$1\" && exec \"$2\"", "sh", workingDir.string(), program.string()});
}

bool WaitForFile(const fs::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(file)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return fs::exists(file);
}

} // namespace

TEST(Starter, StartsTheLauncherInItsFolderWithoutWaiting) {
    TempDir suite;
    const fs::path marker = suite / "started";
    InstallFakeLauncher(suite.path(), marker);
    const fs::path starter = InstallStarter(suite.path());

    const auto result = RunIn(suite.path(), starter);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_TRUE(WaitForFile(marker, std::chrono::seconds(10)));
    const std::string recorded = ReadFile(marker);
    EXPECT_EQ(recorded, (suite / "Tolvix_Suite").string() + "\n");
}

// The launcher is looked for below the working folder, not beside the starter.
TEST(Starter, DoesNothingWhenTheWorkingFolderHasNoLauncher) {
    TempDir suite;
    TempDir elsewhere;
    const fs::path marker = suite / "started";
    InstallFakeLauncher(suite.path(), marker);
    const fs::path starter = InstallStarter(suite.path());

    EXPECT_EQ(RunIn(elsewhere.path(), starter).exitCode, 0);
    // A launcher folder without the program is no launcher either.
    fs::create_directories(elsewhere / "Tolvix_Suite" / "Tolvix");
    EXPECT_EQ(RunIn(elsewhere.path(), starter).exitCode, 0);
    EXPECT_FALSE(WaitForFile(marker, std::chrono::seconds(2)));
}

// The version record, the one thing the starter answers; nothing is started for it.
TEST(Starter, VersionPrintsTheVersionRecord) {
    TempDir suite;
    const fs::path marker = suite / "started";
    InstallFakeLauncher(suite.path(), marker);
    const fs::path starter = InstallStarter(suite.path());

    const auto result = RunCommand(
        {"sh", "-c", "cd \"$1\" && exec \"$2\" --version", "sh", suite.str(), starter.string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "Morvek Tolvix Starter 1.9.0.0\n");
    EXPECT_FALSE(WaitForFile(marker, std::chrono::seconds(2)));
}
