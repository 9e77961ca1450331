// Several files at once (--jobs): the same files, statuses, error log and exit code as one file
// after another, and an interrupt that leaves no encoder behind.

#include "cli_harness.h"
#include "support/FaultSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using morvek::test::CliProgram;
using morvek::test::CliRun;
using morvek::test::kMpeg4Profile;
using morvek::test::MakeClip;
using morvek::test::ProbeStreams;
using morvek::test::WriteFile;
using testing::Each;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

class CliJobs : public testing::Test {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
};

std::string Relative(std::string text, const CliProgram& program) {
    const std::string dir = program.dir().str() + "/";
    for (std::size_t at; (at = text.find(dir)) != std::string::npos;)
        text.replace(at, dir.size(), "");
    return text;
}

// What a run leaves to compare: statuses, the error log's headings and the encoder lines that
// name a failed input (in order), the exit code, and every output with what it holds.
struct Outcome {
    int exitCode = -1;
    std::vector<std::string> statuses;
    std::vector<std::string> errorLog;
    std::map<std::string, std::string> outputs;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "exit " << o.exitCode << "\n"
        << testing::PrintToString(o.statuses) << "\n"
        << testing::PrintToString(o.errorLog) << "\n"
        << testing::PrintToString(o.outputs);
}

Outcome OutcomeOf(const CliRun& run, const CliProgram& program) {
    Outcome o;
    o.exitCode = run.exitCode;
    for (const std::string& line : run.StatusLines())
        o.statuses.push_back(Relative(line, program));
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Error # ", 0) == 0 || line.rfind("ExitCode: ", 0) == 0 ||
            (line.find("bad") != std::string::npos && line.find("Invalid") != std::string::npos))
            o.errorLog.push_back(Relative(line, program));
    for (const auto& entry : fs::directory_iterator(program / "out")) {
        const std::string content = morvek::test::ReadFile(entry.path());
        o.outputs[entry.path().filename().string()] =
            content == "earlier" ? content : testing::PrintToString(ProbeStreams(entry.path()));
    }
    return o;
}

// Four inputs whose outputs collide (two of them not media at all) around one that does not,
// with an output there before the run: each policy gives with three jobs exactly what it gives
// with one.
class CliJobsColliding : public testing::TestWithParam<const char*> {
protected:
    // One clip serves every input of every run: making it is the slow part, not the copy.
    static void SetUpTestSuite() {
        clipFolder_ = new morvek::test::TempDir;
        MakeClip(*clipFolder_ / "clip.mp4", 1.0);
    }
    static void TearDownTestSuite() {
        delete clipFolder_;
        clipFolder_ = nullptr;
    }
    void SetUp() override { setenv("LC_ALL", "C", 1); }

    Outcome RunWithJobs(const char* jobs) const {
        CliProgram program;
        WriteFile(program / "mpeg4.ini", kMpeg4Profile);
        for (const char* folder : {"one", "bad1", "two", "bad2", "three", "out"})
            fs::create_directories(program / folder);
        std::vector<std::string> inputs;
        for (const char* name : {"one/clip.mp4", "bad1/clip.mp4", "two/clip.mp4", "solo.mp4",
                                 "bad2/clip.mp4", "three/clip.mp4"}) {
            if (std::string(name).rfind("bad", 0) == 0)
                WriteFile(program / name, "not media");
            else
                fs::copy_file(*clipFolder_ / "clip.mp4", program / name);
            inputs.push_back((program / name).string());
        }
        WriteFile(program / "out" / "clip.avi", "earlier");
        std::vector<std::string> args{"--profile",   "mpeg4.ini", "--out",  "out",
                                      "--if-exists", GetParam(),  "--jobs", jobs};
        args.insert(args.end(), inputs.begin(), inputs.end());
        return OutcomeOf(program.Run(args), program);
    }

private:
    static inline morvek::test::TempDir* clipFolder_ = nullptr;
};

TEST_P(CliJobsColliding, FilesGetTheStatusesAndLogOfOneJob) {
    const Outcome oneJob = RunWithJobs("1");
    EXPECT_EQ(RunWithJobs("3"), oneJob);
    EXPECT_EQ(oneJob.exitCode, std::string(GetParam()) == "skip" ? 0 : 1);
    EXPECT_EQ(oneJob.statuses.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Policies, CliJobsColliding, testing::Values("rename", "overwrite", "skip"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// Two-pass files running at once each keep their pass log in a temporary folder of their own,
// and every one of those folders is gone after the run.
TEST_F(CliJobs, TwoPassFilesAtOnceEachUseAFolderOfTheirOwn) {
    CliProgram program;
    // XviD with MP3, in two passes.
    WriteFile(program / "two-pass.ini", "[MAIN]\r\nOutputFormat=AVI\r\n"
                                        "[AVI]\r\nVideoCodec=0\r\nVideo2Pass=1\r\n"
                                        "[AUDIO]\r\nAudioCodec=1\r\n");
    const fs::path temp = program / "tmp";
    fs::create_directories(temp);
    std::vector<std::string> args{"--profile", "two-pass.ini", "--jobs", "3"};
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
        args.push_back(MakeClip(program / name, 1.0).string());
    const auto run = [&] {
        const morvek::test::ScopedEnv tempDir("TMPDIR", temp.string());
        return program.Run(args);
    }();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.StatusLines(), Each(StartsWith("Done\t")));
    for (const char* name : {"a.avi", "b.avi", "c.avi"})
        EXPECT_THAT(ProbeStreams(program / name), ElementsAre("mpeg4,video", "mp3,audio"));
    EXPECT_TRUE(fs::is_empty(temp));
}

// Two files of one name in one folder reached by two paths (B is a link to A), converted at
// once and overwriting: the second still gets an output of its own, the one a second file of
// that name in one folder gets; the printed commands name the same outputs.
TEST_F(CliJobs, OneFolderReachedByTwoPathsGetsOneOutputPerFile) {
    CliProgram program;
    WriteFile(program / "mpeg4.ini", kMpeg4Profile);
    fs::create_directories(program / "A");
    fs::create_directory_symlink(program / "A", program / "B");
    MakeClip(program / "A" / "x.mp4", 1.0);
    fs::copy_file(program / "A" / "x.mp4", program / "A" / "x.mkv");
    const std::vector<std::string> args{"--profile",
                                        "mpeg4.ini",
                                        "--if-exists",
                                        "overwrite",
                                        "--jobs",
                                        "2",
                                        (program / "A/x.mp4").string(),
                                        (program / "B/x.mkv").string()};
    const fs::path first = program / "A" / "x.avi";
    const fs::path second = program / "B" / "x_001.avi";

    std::vector<std::string> printArgs = args;
    printArgs.push_back("--print-commands");
    const auto printed = program.Run(printArgs);
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    EXPECT_EQ(morvek::test::CountOf(printed.output, first.string() + "\""), 1u) << printed.output;
    EXPECT_EQ(morvek::test::CountOf(printed.output, second.string() + "\""), 1u) << printed.output;

    const auto run = program.Run(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(
        run.StatusLines(),
        ElementsAre("Done\t" + (program / "A/x.mp4").string() + "\t" + first.string(),
                    "OK - Renamed\t" + (program / "B/x.mkv").string() + "\t" + second.string()));
    EXPECT_THAT(ProbeStreams(first), ElementsAre("mpeg4,video", "mp2,audio"));
    EXPECT_THAT(ProbeStreams(second), ElementsAre("mpeg4,video", "mp2,audio"));
}

// A file's status line comes as soon as it and every file before it are done, while a later,
// long file still runs; the long file is then interrupted.
TEST_F(CliJobs, StatusLineComesOnceTheFileAndAllBeforeItAreDone) {
    CliProgram program;
    const fs::path first = MakeClip(program / "short.mp4", 1.0);
    morvek::test::MakeMedia(program / "long.mp4",
                            {"-f", "lavfi", "-i", "testsrc=d=30:s=640x480", "-f", "lavfi", "-i",
                             "sine=d=30", "-c:v", "mpeg4", "-c:a", "mp2"});
    const std::string firstLine = "Done\t" + first.string() + "\t";
    bool sent = false;
    const auto run =
        program.Run({"--jobs", "2", "short.mp4", "long.mp4"},
                    [&](morvek::platform::ChildProcess& child, const std::string& out) {
                        if (!sent && out.find(firstLine) != std::string::npos)
                            sent = child.Kill(SIGINT);
                    });
    ASSERT_TRUE(sent) << run.output;
    EXPECT_EQ(run.exitCode, 130) << run.output;
    ASSERT_EQ(run.StatusLines().size(), 2u) << run.output;
    EXPECT_THAT(run.StatusLines()[1], StartsWith("Aborted\t"));
}

// Processes whose working folder is `folder`: the encoders of a run, which start there.
std::vector<std::string> ProcessesIn(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::error_code gone;
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", gone);
        if (!gone && cwd == folder)
            found.push_back(entry.path().filename().string());
    }
    return found;
}

// The first Ctrl+C asks every running encoder to finish; the second kills them all, even
// encoders that hang in silence. Either way no encoder outlives the run, and no further file
// starts.
TEST_F(CliJobs, InterruptWithSeveralEncodersRunningLeavesNoneRunning) {
    struct Case {
        const char* name;
        bool hungEncoder;
        int interrupts;
    };
    for (const Case& c :
         {Case{"real encoder, one Ctrl+C", false, 1}, Case{"hung encoders, two Ctrl+C", true, 2}}) {
        SCOPED_TRACE(c.name);
        CliProgram program;
        if (c.hungEncoder)
            program.InstallEncoder(fs::path(MORVEK_TEST_TOOLS_DIR) / "hung_encoder.sh");
        // The fourth file never starts; it need not be media.
        WriteFile(program / "d.mp4", "never read");
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
            if (c.hungEncoder)
                WriteFile(program / name, "the encoder never reads it");
            else
                morvek::test::MakeMedia(
                    program / name, {"-f", "lavfi", "-i", "testsrc=d=30:s=640x480", "-f", "lavfi",
                                     "-i", "sine=d=30", "-c:v", "mpeg4", "-c:a", "mp2"});
        int sent = 0;
        const auto run = program.Run(
            {"--jobs", "3", "a.mp4", "b.mp4", "c.mp4", "d.mp4"},
            [&](morvek::platform::ChildProcess& child, const std::string& out) {
                const bool allRunning = out.find("a.mp4: Converting file:") != std::string::npos &&
                                        out.find("b.mp4: Converting file:") != std::string::npos &&
                                        out.find("c.mp4: Converting file:") != std::string::npos;
                if (sent == 0 && allRunning && child.Kill(SIGINT))
                    sent = 1;
                else if (sent == 1 && sent < c.interrupts &&
                         out.find("Aborting") != std::string::npos && child.Kill(SIGINT))
                    sent = 2;
            });
        EXPECT_EQ(sent, c.interrupts) << run.output;
        EXPECT_EQ(run.exitCode, 130) << run.output;
        const auto statuses = run.StatusLines();
        ASSERT_EQ(statuses.size(), 4u) << run.output;
        EXPECT_THAT(std::vector<std::string>(statuses.begin(), statuses.begin() + 3),
                    Each(StartsWith("Aborted\t")));
        EXPECT_THAT(statuses[3], StartsWith("Ready\t"));
        EXPECT_THAT(ProcessesIn(program.folder()), ElementsAre());
        EXPECT_FALSE(fs::exists(program / "d.avi"));
    }
}

} // namespace
