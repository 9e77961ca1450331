/*
 * Tests the script export: choosing the kind and path from a save filter and a typed name, the
 * exact .bat and shell texts built from encode jobs, and the quoting that keeps hostile paths and
 * option texts literal under cmd and sh. Shell scripts are run for real, against a recording
 * encoder, to check quoting and failure handling. The file writing must leave an old script whole
 * when a write fails. The last test covers the preview's blank collapsing and its one- and
 * two-pass layout.
 */
#include "rendomat/core/ExportScript.h"
#include "rendomat/core/Preview.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace rendomat;
using morvek::test::RunCommand;

namespace {

// Builds a one-pass job whose first four option texts fill, in order, the VCodec, VParams, ACodec
// and AParams slots of the .bat text, leaving the last two empty.
EncodeJob XvidJob(int fileNo, std::string in, std::string out) {
    EncodeJob job;
    job.fileNo = fileNo;
    job.in = std::move(in);
    job.out = std::move(out);
    job.options = {"-c:v libxvid",
                   "-aspect 1.3333 -b:v 300k -r 25.000",
                   "-c:a libmp3lame",
                   "-b:a 80k -async 1",
                   "",
                   ""};
    return job;
}

// Splits on CR LF and checks that the text ends exactly at a line end: "a\r\nb\r\n" gives {a, b}
// with start at 6, the text's size, while a trailing "c" without CR LF is dropped and fails the
// expectation.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "every line must end in CR LF";
    return lines;
}

} // namespace

// The chosen filter decides the kind and the extension; a typed extension wins over both.
TEST(ExportScript, TargetFollowsTheFilterUnlessAnExtensionIsTyped) {
    const std::string batFilter = "Batch files (*.BAT) (*.bat)";
    const std::string shFilter = "Shell scripts (*.sh)";
    EXPECT_EQ(ScriptKindForFilter(batFilter), ScriptKind::Bat);
    EXPECT_EQ(ScriptKindForFilter(shFilter), ScriptKind::Sh);
    struct Case {
        const char* typed;
        ScriptKind chosen;
        const char* path;
        ScriptKind kind;
    } cases[] = {
        {"/d/run", ScriptKind::Bat, "/d/run.bat", ScriptKind::Bat},
        {"/d/run", ScriptKind::Sh, "/d/run.sh", ScriptKind::Sh},
        {"/d/run.", ScriptKind::Bat, "/d/run.bat", ScriptKind::Bat},
        {"/d/run.SH", ScriptKind::Bat, "/d/run.SH", ScriptKind::Sh},
        {"/d/run.Bat", ScriptKind::Sh, "/d/run.Bat", ScriptKind::Bat},
        {"/d/run.cmd", ScriptKind::Bat, "/d/run.cmd", ScriptKind::Bat},
        {"/d/run.txt", ScriptKind::Sh, "/d/run.txt", ScriptKind::Sh},
        {"/d.x/run", ScriptKind::Bat, "/d.x/run.bat", ScriptKind::Bat},
    };
    // A typed .bat or .sh, in any case, sets the kind whatever was chosen. A lone trailing dot or
    // a missing extension gets the chosen kind's extension. Another extension such as .cmd or .txt
    // is kept as typed, and a dot in a folder name is not an extension.
    for (const Case& c : cases) {
        const ExportTarget target = ExportTargetFor(c.typed, c.chosen);
        EXPECT_EQ(target.path, c.path) << c.typed;
        EXPECT_EQ(target.kind, c.kind) << c.typed;
    }
}

TEST(ExportScript, BatFileForOneXvidFileByteForByte) {
    ExportScript script{"/opt/conv/tools/FFmpeg/ffmpeg",
                        PresetPaths::InDataDir("/opt/conv/data"),
                        {XvidJob(1, "/video/clip.flv", "/out/clip.avi")}};
    // The text has two header lines, then nine lines per file: the four option set lines, a blank,
    // the rem banner, VParams, AParams and the encode line. A blank and pause close it, and every
    // line ends in CR LF.
    const std::string slashes(33, '/');
    const std::string expected =
        "@echo off\r\n"
        "set ffmpeg=\"/opt/conv/tools/FFmpeg/ffmpeg\"\r\n"
        "set VCodec=-c:v libxvid\r\n"
        "set ACodec=-c:a libmp3lame\r\n"
        "set AdvParams=\r\n"
        "set AddParams=\r\n"
        "\r\n"
        "rem " +
        slashes + " file 1 " + slashes +
        "\r\n"
        "set VParams=-aspect 1.3333 -b:v 300k -r 25.000\r\n"
        "set AParams=-b:a 80k -async 1\r\n"
        "%ffmpeg% -y -i \"/video/clip.flv\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams% "
        "%AddParams% \"/out/clip.avi\"\r\n"
        "\r\n"
        "pause\r\n";
    EXPECT_EQ(MakeBatText(script), expected);
}

TEST(ExportScript, TwoFilesGiveTwentyTwoLinesAndPassesComeInOrder) {
    ExportScript script{"/ff",
                        PresetPaths::InDataDir("/d"),
                        {XvidJob(1, "/a.flv", "/a.avi"), XvidJob(3, "/b.flv", "/b.avi")}};
    // Two files give 2 + 9 × 2 + 2 = 22 lines; the second file's block starts at index 11, so its
    // banner sits at 11 + 5 = 16.
    std::vector<std::string> lines = SplitCrLf(MakeBatText(script));
    ASSERT_EQ(lines.size(), 22u);
    const std::string slashes(33, '/');
    EXPECT_EQ(lines[7], "rem " + slashes + " file 1 " + slashes);
    EXPECT_EQ(lines[16], "rem " + slashes + " file 3 " + slashes); // numbers keep their gaps

    script.jobs = {XvidJob(1, "/a.flv", "/a.avi")};
    script.jobs[0].twoPass = true;
    script.jobs[0].x264 = true;
    // Two passes add one encode line to the block: 2 + 10 + 2 = 14 lines, with pass 1 at index 10
    // and pass 2 at 11, each naming its own x264 preset from the data folder.
    lines = SplitCrLf(MakeBatText(script));
    ASSERT_EQ(lines.size(), 14u);
    const std::string head = "%ffmpeg% -y -i \"/a.flv\" %VCodec% %VParams% %ACodec% %AParams% "
                             "%AdvParams%";
    EXPECT_EQ(lines[10],
              head + " -fpre \"/d/x264_1st_pass.ffpreset\" -pass 1 %AddParams% \"/a.avi\"");
    EXPECT_EQ(lines[11],
              head + " -fpre \"/d/x264_2nd_pass.ffpreset\" -pass 2 %AddParams% \"/a.avi\"");
}

TEST(ExportScript, BatQuotingOfHostilePaths) {
    struct Case {
        const char* path;
        const char* direct;
        const char* viaSet;
    };
    const Case cases[] = {
        {"/v/a b;c'$`.flv", "\"/v/a b;c'$`.flv\"", "\"/v/a b;c'$`.flv\""},
        {"/v/100%.flv", "\"/v/100%%.flv\"", "\"/v/100%%.flv\""},
        {"/v/a&b|c.flv", "\"/v/a&b|c.flv\"", "\"/v/a&b|c.flv\""},
        // After a quote cmd reads on unquoted: its specials and the closing quote get carets.
        {"/v/a\"b&c.flv", "\"/v/a\\\"b^&c.flv^\"", "\"/v/a\\\"b^^^&c.flv^^^\""},
        {"/v/a\\\"b", "\"/v/a\\\\\\\"b^\"", "\"/v/a\\\\\\\"b^^^\""},
    };
    // Both forms quote the whole path and double a percent sign. After a quote inside the path,
    // which gets a backslash, the rest gets carets. Passing 1 as the second argument turns each
    // such caret into three.
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteBatPath(c.path), c.direct) << c.path;
        EXPECT_EQ(QuoteBatPath(c.path, 1), c.viaSet) << c.path;
    }
}

// Option texts are read by cmd twice (the "set" line, then the expansion on the encode line):
// outside quotes a special character keeps one caret for the second reading.
TEST(ExportScript, BatSetLinesKeepOptionTextsLiteral) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"-vf scale=640:480 -metadata title=\"a & b | c\"",
         "-vf scale=640:480 -metadata title=\"a & b | c\""},
        {"-vtag XVID & touch X", "-vtag XVID ^^^& touch X"},
        {"a|b<c>d^e", "a^^^|b^^^<c^^^>d^^^^e"},
        {"100% %AddParams%", "100%% %%AddParams%%"},
        {"\"x&y\" z&w", "\"x&y\" z^^^&w"},
        // An unpaired quote must not leave the paths after it inside a quote.
        {"a\"b&c", "a^^^\"b^^^&c"},
        {"a\r\nb", "a  b"},
    };
    // Outside quotes, each special character gets a tripled caret and a caret becomes four;
    // percent signs double, CR and LF each become a space, and a quoted pair stays untouched
    // unless its quote is unpaired.
    for (const Case& c : cases)
        EXPECT_EQ(EscapeBatSetText(c.text), c.written) << c.text;

    EncodeJob job = XvidJob(1, "/a.flv", "/a.avi");
    job.options.additionalParams = "-t 5 & touch X";
    job.options.advancedParams = "-vtag a|b";
    const std::vector<std::string> lines = SplitCrLf(MakeBatText({"/ff", {}, {job}}));
    EXPECT_EQ(lines[4], "set AdvParams=-vtag a^^^|b");
    EXPECT_EQ(lines[5], "set AddParams=-t 5 ^^^& touch X");
}

TEST(ExportScript, ShQuotingSurvivesTheShell) {
    const std::string hostile = "a b'c\"d$e`f;g&h|i%j\\k\n!*?[x]~";
    // printf '%s' echoes its argument unchanged, so the output matches only if the quoted word
    // reached sh as exactly one argument, with its quotes, newline, glob and tilde characters
    // intact.
    const morvek::test::CommandResult r =
        RunCommand({"sh", "-c", "printf '%s' " + QuoteSh(hostile)});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, hostile);

    ExportScript script{"/usr/bin/ffmpeg",
                        PresetPaths::InDataDir("/d"),
                        {XvidJob(2, "/in/it's.flv", "/out/it's.avi")}};
    // Each option word becomes its own single-quoted argument, and an embedded quote is written as
    // '\''. The two empty option texts add nothing. A failing encode sets failed=1 without
    // stopping the script, and the exit status reports it.
    EXPECT_EQ(MakeShText(script),
              "#!/bin/sh\n"
              "ffmpeg='/usr/bin/ffmpeg'\n"
              "failed=0\n"
              "\n"
              "# " +
                  std::string(33, '/') + " file 2 " + std::string(33, '/') +
                  "\n"
                  "\"$ffmpeg\" '-y' '-i' '/in/it'\\''s.flv' '-c:v' 'libxvid' '-aspect' '1.3333' "
                  "'-b:v' '300k' '-r' '25.000' '-c:a' 'libmp3lame' '-b:a' '80k' '-async' '1' "
                  "'/out/it'\\''s.avi' || failed=1\n"
                  "\n"
                  "exit \"$failed\"\n");
}

// A stand-in encoder fails on inputs named "fail…": the script goes on with the next file, skips
// the second pass of a failed first one, and its exit status tells that a file failed.
TEST(ExportScript, ShScriptGoesOnAfterAFailedFileAndExitsNonZero) {
    const morvek::test::TempDir dir;
    const std::string log = (dir / "calls").string();
    const std::string encoder = (dir / "encoder").string();
    // The recorder appends its third argument, the input path after -y and -i, to the log. It adds
    // " -pass N" when a -pass option is present, then exits 1 if that path has a folder part
    // followed by a name starting with fail.
    morvek::test::WriteFile(encoder, "#!/bin/sh\npass=\nfor a; do [ \"$prev\" = -pass ] && "
                                     "pass=\" -pass $a\"; prev=$a; done\necho \"$3$pass\" >> '" +
                                         log + "'\ncase \"$3\" in */fail*) exit 1;; esac\n");
    RunCommand({"chmod", "+x", encoder});
    struct Case {
        const char* first;
        bool twoPass;
        int exitCode;
        const char* calls;
    } cases[] = {
        {"/in/a.flv", false, 0, "/in/a.flv\n/in/b.flv\n"},
        {"/in/fail.flv", false, 1, "/in/fail.flv\n/in/b.flv\n"},
        {"/in/fail.flv", true, 1, "/in/fail.flv -pass 1\n/in/b.flv -pass 1\n/in/b.flv -pass 2\n"},
    };
    // In the two-pass case, the failed file's first pass is logged but its second never runs,
    // while b.flv still gets both passes; the exit code stays 1 once any file fails.
    for (const Case& c : cases) {
        std::filesystem::remove(log);
        ExportScript script{
            encoder, {}, {XvidJob(1, c.first, "/out/a.avi"), XvidJob(2, "/in/b.flv", "/b.avi")}};
        for (EncodeJob& job : script.jobs)
            job.twoPass = c.twoPass;
        const std::string sh = (dir / "run.sh").string();
        WriteExportScript(script, ScriptKind::Sh, sh);
        EXPECT_EQ(RunCommand({"sh", sh}).exitCode, c.exitCode) << c.first << c.twoPass;
        EXPECT_EQ(morvek::test::ReadFile(log), c.calls) << c.first << c.twoPass;
    }
}

// A file size limit makes a write fail half-way, the way a full disk does.
class ScopedFileSizeLimit {
public:
    // Saves the current limit and lowers only the soft limit. SIGXFSZ is ignored before the limit
    // is set, so a write past the limit fails with an error instead of ending the test process.
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

// An export that cannot be written whole leaves the script that was there as it was, and
// nothing beside it; one that is written keeps the mode the script had, and a new shell
// script is executable.
TEST(ExportScript, FailedWriteLeavesTheOldScriptWholeAndModesAreKept) {
    // Sixty jobs make a text far longer than the 4096-byte limit used below, so every kind's write
    // is cut off part-way.
    const morvek::test::TempDir dir;
    ExportScript script{"/opt/conv/ffmpeg", {}, {}};
    for (int n = 1; n <= 60; ++n)
        script.jobs.push_back(
            XvidJob(n, "/in/" + std::to_string(n) + ".flv", "/out/" + std::to_string(n) + ".avi"));
    const auto entries = [&dir] {
        return std::distance(std::filesystem::directory_iterator(dir.path()),
                             std::filesystem::directory_iterator{});
    };
    for (const ScriptKind kind : {ScriptKind::Bat, ScriptKind::Sh, ScriptKind::Jobs}) {
        const std::string path = (dir / "old.script").string();
        morvek::test::WriteFile(path, "old script\n");
        chmod(path.c_str(), 0640);
        {
            const ScopedFileSizeLimit full(4096);
            // The cut-off write must throw, leave the old text unchanged, and leave the folder
            // with its single entry, so no partial or temporary file remains.
            EXPECT_THROW(WriteExportScript(script, kind, path), std::runtime_error);
        }
        EXPECT_EQ(morvek::test::ReadFile(path), "old script\n");
        EXPECT_EQ(entries(), 1);

        WriteExportScript(script, kind, path);
        EXPECT_NE(morvek::test::ReadFile(path).find("/out/60.avi"), std::string::npos);
        struct stat info {};
        stat(path.c_str(), &info);
        // An existing 0640 script keeps those bits for the .bat and jobs kinds, while a shell
        // script comes back as 0750.
        EXPECT_EQ(info.st_mode & 07777, kind == ScriptKind::Sh ? 0750u : 0640u);
        EXPECT_EQ(entries(), 1);
    }
    const std::string fresh = (dir / "new.sh").string();
    WriteExportScript(script, ScriptKind::Sh, fresh);
    struct stat info {};
    stat(fresh.c_str(), &info);
    EXPECT_NE(info.st_mode & S_IXUSR, 0u);
}

TEST(Preview, ThreeSpaceRuleAndForms) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"a   b", "a b"},
                          {"a    b", "a  b"},
                          {"a     b", "a   b"},
                          {"a      b", "a  b"},
                          {"a  b", "a  b"}};
    // Each run of three blanks, taken left to right without overlap, becomes one blank. Four
    // blanks are 3 + 1 and give two, five give 1 + 2 = three, six give two, and two stay two.
    for (const Case& c : cases)
        EXPECT_EQ(CollapseTripleSpaces(c.in), c.out) << '"' << c.in << '"';

    const PresetPaths presets = PresetPaths::InDataDir("/p");
    EncodeOptions o{
        "-c:v libx264", "-threads 0 -b:v 800k -r 0.000", "-c:a libmp3lame", "ERROR", "", ""};
    PreviewSettings s;
    s.aviVideoCodec = 2;
    // One pass x264, "ERROR" shown empty: the runs of three blanks around the empty texts and
    // before the placeholder become one.
    EXPECT_EQ(BuildPreviewText(s, o, presets),
              "-y -i <input_file> -c:v libx264 -threads 0 -b:v 800k -r 0.000 -c:a libmp3lame "
              "-fpre \"/p/x264_one_pass.ffpreset\" <output_file>");
    // Two passes x264: -pass before -fpre, the two lines apart by an empty line.
    s.aviTwoPass = true;
    EXPECT_EQ(BuildPreviewText(s, o, presets),
              "-y -i <input_file> -c:v libx264 -threads 0 -b:v 800k -r 0.000 -c:a libmp3lame "
              "-pass 1 -fpre \"/p/x264_1st_pass.ffpreset\"  <output_file>\r\n\r\n"
              "-y -i <input_file> -c:v libx264 -threads 0 -b:v 800k -r 0.000 -c:a libmp3lame "
              "-pass 2 -fpre \"/p/x264_2nd_pass.ffpreset\"  <output_file>");
    // WMV version 1 with two passes: the preview still shows two passes, without presets.
    s.aviVideoCodec = 5;
    o = {"-c:v wmv1", "-b:v 800k -r 25.000", "-c:a libmp3lame", "-b:a 80k -async 1", "", ""};
    EXPECT_EQ(BuildPreviewText(s, o, presets),
              "-y -i <input_file> -c:v wmv1 -b:v 800k -r 25.000 -c:a libmp3lame -b:a 80k -async 1  "
              "-pass 1  <output_file>\r\n\r\n"
              "-y -i <input_file> -c:v wmv1 -b:v 800k -r 25.000 -c:a libmp3lame -b:a 80k -async 1  "
              "-pass 2  <output_file>");
}
