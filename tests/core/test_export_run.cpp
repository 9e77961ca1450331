#include "test_batch_harness.h"

#include "rendomat/core/ExportScript.h"
#include "support/FaultSupport.h"

using namespace rendomat;
using namespace rendomat::test;
using morvek::test::ProbeStreams;
using morvek::test::ReadFile;
using morvek::test::RunCommand;
using morvek::test::WriteFile;

namespace {

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size());
    return lines;
}

std::vector<std::string> RemLines(const std::vector<std::string>& lines) {
    std::vector<std::string> rem;
    for (const auto& line : lines)
        if (line.rfind("rem ", 0) == 0)
            rem.push_back(line);
    return rem;
}

std::string Rem(int n) {
    const std::string slashes(33, '/');
    return "rem " + slashes + " file " + std::to_string(n) + " " + slashes;
}

} // namespace

TEST(ExportRun, TwoCheckedFilesGiveTwentyTwoLinesAndConvertNothing) {
    BatchHarness h;
    const fs::path a = h.AddClip("a.avi");
    h.AddClip("b.avi");
    h.settings.AfterConversion = 1;
    const fs::path bat = h.dir / "batch.bat";
    h.run->SaveBatchExecute(h.settings, bat.string(), ScriptKind::Bat);

    const auto lines = CrLfLines(ReadFile(bat));
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "@echo off");
    EXPECT_EQ(lines[1], "set ffmpeg=\"" + GetFFmpegPath(h.params) + "\"");
    EXPECT_EQ(RemLines(lines), (std::vector<std::string>{Rem(1), Rem(2)}));
    EXPECT_EQ(lines[10].substr(0, lines[10].find(" -fpre ")),
              "%ffmpeg% -y -i \"" + a.string() +
                  "\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams%");
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lines[21], "pause");
    EXPECT_EQ(h.Status(0), "Ready");
    EXPECT_EQ(h.Status(1), "Ready");
    EXPECT_FALSE(fs::exists(h.Out("a.avi")));
    EXPECT_FALSE(h.ui.progressShown);
    EXPECT_EQ(h.ui.closeCount, 0);
    EXPECT_FALSE(h.state.ExportingBatch);
}

TEST(ExportRun, SkippedFileLeavesAGapAndAnEarlyEndWritesNothing) {
    BatchHarness h;
    h.AddClip("a.avi");
    h.AddClip("b.avi");
    h.AddClip("c.avi");
    fs::create_directories(h.dir / "out");
    WriteFile(h.Out("b.avi"), "old");
    h.settings.OutputExists = 2; // Skip
    const fs::path bat = h.dir / "batch.bat";
    h.run->SaveBatchExecute(h.settings, bat.string(), ScriptKind::Bat);
    const auto lines = CrLfLines(ReadFile(bat));
    EXPECT_EQ(lines.size(), 22u);
    EXPECT_EQ(RemLines(lines), (std::vector<std::string>{Rem(1), Rem(3)}));

    WriteFile(bat, "keep");
    h.settings.Encoder.AVI.VideoBitrate = "fast";
    h.run->SaveBatchExecute(h.settings, bat.string(), ScriptKind::Bat);
    EXPECT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(ReadFile(bat), "keep");
    EXPECT_FALSE(h.state.ExportingBatch);
}

// Two inputs of one name in one folder that the list reaches by two paths (B is a link to A):
// their outputs beside them are one file, so the second gets the name the policy gives a
// second file of that name in one folder, in the script as in a conversion.
TEST(ExportRun, OneFolderReachedByTwoPathsGetsOneOutputPerFile) {
    BatchHarness h;
    fs::create_directories(h.Input("A"));
    fs::create_directory_symlink(h.Input("A"), h.Input("B"));
    h.AddClip("A/x.mkv");
    h.AddClip("B/x.mp4");
    h.settings.OutDirIsInDir = true;
    struct Case {
        int policy;
        std::string second; // the second file's output in the script; "" for none
    };
    const Case cases[] = {{0, "B/x_001.avi"}, {1, "B/x_001.avi"}, {2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("policy " + std::to_string(c.policy));
        h.settings.OutputExists = c.policy;
        const fs::path sh = h.dir / "batch.sh";
        h.run->SaveBatchExecute(h.settings, sh.string(), ScriptKind::Sh);
        const std::string script = ReadFile(sh);
        const auto count = [&script](const fs::path& path) {
            return morvek::test::CountOf(script, path.string() + "'");
        };
        EXPECT_EQ(count(h.Input("A/x.avi")), 1u) << script;
        EXPECT_EQ(count(h.Input("B/x.avi")), 0u) << script;
        if (!c.second.empty()) {
            EXPECT_EQ(count(h.Input(c.second)), 1u) << script;
        }
        EXPECT_EQ(morvek::test::CountOf(script, "x_001.avi"), c.second.empty() ? 0u : 1u) << script;
    }
}

// The exported shell script, run by sh, and the jobs file, run by GNU parallel two at a time,
// make the same files as the engine, also for names that hold the shell's and cmd's special
// characters or a line break, and for two inputs of one name from two folders, which the engine
// writes as x.avi and x_001.avi; and no name runs anything.
struct ScriptRunner {
    const char* name;
    ScriptKind kind;
    const char* command; // $1 the folder to run in, $2 the exported file
};

void PrintTo(const ScriptRunner& runner, std::ostream* os) {
    *os << runner.name;
}

class ExportRunScripts : public testing::TestWithParam<ScriptRunner> {};

TEST_P(ExportRunScripts, MakeWhatTheEngineMakesWithHostileNames) {
    const ScriptRunner& runner = GetParam();
    BatchHarness h;
    struct File {
        std::string input; // below the input folder
        std::string output;
    };
    const std::vector<File> files{
        {"it's \"quoted\" $HOME `id` 100% a;b&c|d.avi",
         "it's \"quoted\" $HOME `id` 100% a;b&c|d.avi"},
        {"$(touch PWNED);touch PWNED.avi", "$(touch PWNED);touch PWNED.avi"},
        {"again/it's \"quoted\" $HOME `id` 100% a;b&c|d.avi",
         "it's \"quoted\" $HOME `id` 100% a;b&c|d_001.avi"},
        {"two\nlines\\n 'x'.avi", "two\nlines\\n 'x'.avi"},
    };
    for (const auto& file : files) {
        fs::create_directories(h.Input(file.input).parent_path());
        h.AddClip(file.input);
    }
    h.settings.Encoder.AVI.Video2Pass = true; // the two passes with the preset files
    const fs::path script = h.dir / "batch.txt";
    h.run->SaveBatchExecute(h.settings, script.string(), runner.kind);
    if (runner.kind == ScriptKind::Sh) {
        const fs::path bat = h.dir / "batch.bat";
        h.run->SaveBatchExecute(h.settings, bat.string(), ScriptKind::Bat);
        // cmd reads on unquoted after the name's first quote: what follows is escaped.
        EXPECT_NE(ReadFile(bat).find("it's \\\"quoted\\^\" $HOME `id` 100%% a;b^&c^|d.avi^\""),
                  std::string::npos);
    }

    fs::create_directories(h.dir / "scratch");
    const auto r = RunCommand(
        {"sh", "-c", runner.command, "sh", (h.dir / "scratch").string(), script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::vector<std::string>> fromScript;
    for (const auto& file : files)
        fromScript.push_back(ProbeStreams(h.Out(file.output)));
    fs::remove_all(h.dir / "out");
    EXPECT_FALSE(fs::exists(h.dir / "scratch" / "PWNED"));
    EXPECT_FALSE(fs::exists(h.dir / "PWNED"));
    // Every line's two-pass folder was removed again; none was made where the lines ran.
    if (runner.kind == ScriptKind::Jobs) {
        EXPECT_TRUE(fs::is_empty(h.dir / "scratch"));
    }

    h.run->ConvertExecute(h.settings);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].input);
        EXPECT_EQ(h.Status(static_cast<int>(i)), i == 2 ? "OK - Renamed" : "Done");
        EXPECT_EQ(ProbeStreams(h.Out(files[i].output)), fromScript[i]);
        EXPECT_EQ(fromScript[i], (std::vector<std::string>{"h264,video", "mp3,audio"}));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(h.dir / "out"), fs::directory_iterator{}), 4);
    EXPECT_FALSE(fs::exists(h.dir / "PWNED"));
}

INSTANTIATE_TEST_SUITE_P(
    Runners, ExportRunScripts,
    testing::Values(ScriptRunner{"sh", ScriptKind::Sh, "cd \"$1\" && sh \"$2\""},
                    ScriptRunner{"parallel", ScriptKind::Jobs,
                                 "cd \"$1\" && parallel --will-cite -j2 < \"$2\""}),
    [](const testing::TestParamInfo<ScriptRunner>& info) { return std::string(info.param.name); });
