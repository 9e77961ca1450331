// Bad usage is refused before anything is touched; --help and --version answer at once.

#include "cli_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using morvek::test::CliProgram;
using testing::HasSubstr;

namespace {

class CliUsage : public testing::Test {
protected:
    // Overwrites any LC_ALL value the caller had, before each test, so that every run starts from
    // the same locale setting.
    void SetUp() override { setenv("LC_ALL", "C", 1); }
};

// Lists every file and folder under folder, with full paths. The list is sorted because directory
// iteration order is unspecified, and two snapshots are only comparable when sorted.
std::vector<std::string> FolderContents(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CliUsage, BadUsageExitsWithTwoNamingTheProblemAndTouchesNothing) {
    CliProgram program;
    morvek::test::WriteFile(program / "clip.mp4", "not looked at");
    // Named files that are not settings: a pipe nobody writes to, which must not be waited on,
    // and a file far larger than any settings file.
    ASSERT_EQ(morvek::test::RunCommand({"mkfifo", (program / "pipe.ini").string()}).exitCode, 0);
    morvek::test::WriteFile(program / "huge.ini", "[MAIN]\r\n");
    // 17 << 20 bytes is 17 MiB, one MiB past the 16 MiB limit in the expected message. The file
    // keeps its "[MAIN]" start, so only its size is wrong.
    fs::resize_file(program / "huge.ini", 17 << 20);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case pairs an argument list with a piece of the expected message, which is matched as a
    // substring of the output. The --jobs cases mark the bounds: -1 and 257 are refused, so 0
    // through 256 are accepted. An empty "--jobs=" gives the shorter number message.
    const std::vector<Case> cases = {
        {{"--bogus", "clip.mp4"}, "unknown option --bogus"},
        {{"clip.mp4", "--profile"}, "option --profile needs a value"},
        {{"--profile", "missing.ini", "clip.mp4"}, "cannot read the profile \"missing.ini\""},
        {{"--settings=missing.ini", "clip.mp4"}, "cannot read the settings file"},
        {{"--language", "Klingon.ini", "clip.mp4"}, "cannot read the language file"},
        {{"--profile", "pipe.ini", "clip.mp4"}, "cannot read the profile \"pipe.ini\""},
        {{"--language", "pipe.ini", "clip.mp4"}, "cannot read the language file \"pipe.ini\""},
        {{"--settings", "huge.ini", "clip.mp4"}, "\"huge.ini\" is larger than 16 MiB"},
        {{"--list", "missing.lst"}, "cannot read the list file"},
        {{"--if-exists", "never", "clip.mp4"}, "--if-exists takes rename, overwrite or skip"},
        {{"--audio-track", "-1", "clip.mp4"}, "--audio-track takes a number"},
        {{"--audio-track", "2x", "clip.mp4"}, "--audio-track takes a number"},
        {{"--jobs", "-1", "clip.mp4"}, "--jobs takes a number from 0 to 256"},
        {{"--jobs", "257", "clip.mp4"}, "--jobs takes a number from 0 to 256"},
        {{"--jobs=", "clip.mp4"}, "--jobs takes a number"},
        {{"--out", "out", "--out", "other", "clip.mp4"}, "--out given twice"},
        {{"--version=1"}, "option --version takes no value"},
        {{}, "no input files"},
        {{"notes.txt"}, "no supported input files"},
        {{"--info", "clip.mp4", "clip.mp4"}, "--info cannot be combined"},
    };
    // Snapshot taken after all fixtures are written; every refused run must leave the folder
    // exactly like this.
    const auto before = FolderContents(program.dir().path());
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // A valid --out is put in front of every case, so that a run that went ahead would create
        // program/out and show up in the folder comparison.
        args.insert(args.begin(), {"--out", (program / "out").string()});
        // The duplicate-output case runs with only its own arguments, so its two --out values are
        // the only ones given.
        if (c.message.find("--out given twice") != std::string::npos)
            args = c.args;
        const auto run = program.Run(args);
        // Every refusal exits with 2. The streamed arguments name the failing case in the test
        // output.
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(c.args);
        EXPECT_THAT(run.output, HasSubstr(c.message)) << testing::PrintToString(c.args);
        EXPECT_EQ(FolderContents(program.dir().path()), before) << testing::PrintToString(c.args);
    }
}

TEST_F(CliUsage, HelpAndVersion) {
    CliProgram program;
    // --version needs no input file: it exits with 0 and prints exactly one line.
    const auto version = program.Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "Morvek Rendomat 1.6\n");
    const auto help = program.Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The help text must name each of these options somewhere in its output.
    for (const char* option : {"--profile", "--out", "--if-exists", "--audio-track", "--language",
                               "--list", "--export-bat", "--export-sh", "--export-jobs", "--jobs",
                               "--print-commands", "--info", "--settings", "--version"})
        EXPECT_THAT(help.output, HasSubstr(option));
}

} // namespace
