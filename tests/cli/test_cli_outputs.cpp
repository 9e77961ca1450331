// What rendomat-cli writes instead of converting is what the windows write through the same
// engine calls: the exported scripts and the File information report, byte for byte.

#include "cli_harness.h"
#include "support/FaultSupport.h"

#include "rendomat/core/BatchRun.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/EncoderSettingsLists.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/media/FileInfoReport.h"
#include "rendomat/media/Procs.h"
#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/settings/AppParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using morvek::test::CliProgram;
using morvek::test::MakeClip;
using morvek::test::ReadFile;
using morvek::test::WriteFile;
using testing::HasSubstr;
using testing::Not;

namespace {

class CliOutputs : public testing::Test {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
};

// The windows' side of an export, reduced to what an export shows: its messages.
struct MessageHost : rendomat::QuietBatchHost {
    std::vector<std::string> messages;
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// Two passes of XviD with MP3, so that the scripts hold both pass lines.
constexpr const char* kTwoPassProfile = "[MAIN]\r\nOutputFormat=AVI\r\n"
                                        "[AVI]\r\nVideoCodec=0\r\nVideo2Pass=1\r\n"
                                        "[AUDIO]\r\nAudioCodec=1\r\n";

TEST_F(CliOutputs, ExportedScriptsEqualTheEnginesExportForTheSameSettingsAndFiles) {
    CliProgram program;
    WriteFile(program / "two-pass.ini", kTwoPassProfile);
    std::vector<std::string> clips;
    fs::create_directories(program / "sub");
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "sub/c.mp4"})
        clips.push_back(MakeClip(program / name, 1.0).string());
    // The second file's output exists: with Skip it drops out and the numbers keep a gap. The
    // fourth file's output is the third's, which a conversion would have written by then: it
    // drops out too.
    fs::create_directories(program / "out");
    WriteFile(program / "out" / "b.avi", "earlier");

    const auto run =
        program.Run({"--profile", "two-pass.ini", "--out", "out", "--if-exists", "skip",
                     "--audio-track", "1", "--export-bat", "cli.bat", "--export-sh", "cli.sh",
                     "--print-commands", "a.mp4", "b.mp4", "c.mp4", "sub/c.mp4"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Two passes each of a and c.
    EXPECT_EQ(morvek::test::CountOf(run.output, "/out/c.avi\"\n"), 2u) << run.output;
    EXPECT_EQ(morvek::test::CountOf(run.output, "-pass 1"), 2u) << run.output;

    rendomat::TAppParams params;
    rendomat::InitAppParams(params, program.folder().string());
    rendomat::TAppStrings strings;
    rendomat::BatchRunSettings settings;
    settings.Encoder = rendomat::DefaultEncoderSettings();
    rendomat::LoadProfile((program / "two-pass.ini").string(), settings.Encoder);
    settings.ResolutionEntries = rendomat::LoadResolutionEntries(params.ResolutionsFile);
    settings.OutDirIsInDir = false;
    settings.OutDir = (program / "out").string();
    settings.OutputExists = 2;
    settings.AudioTrackIndex = 1;
    rendomat::InputFileList list;
    for (const auto& clip : clips)
        list.AddToList(clip);
    rendomat::ConversionState state;
    rendomat::ErrorLog errorLog;
    MessageHost host;
    rendomat::QuietBatchProgressView progress;
    rendomat::QuietBatchErrorView errors;
    rendomat::BatchRun batch(params, strings, state, list, errorLog, {host, progress, errors});
    batch.SaveBatchExecute(settings, (program / "engine.bat").string(), rendomat::ScriptKind::Bat);
    batch.SaveBatchExecute(settings, (program / "engine.sh").string(), rendomat::ScriptKind::Sh);
    ASSERT_TRUE(host.messages.empty());

    const std::string bat = ReadFile(program / "cli.bat");
    EXPECT_EQ(bat, ReadFile(program / "engine.bat"));
    EXPECT_EQ(ReadFile(program / "cli.sh"), ReadFile(program / "engine.sh"));
    EXPECT_THAT(bat, HasSubstr("file 3"));
    EXPECT_THAT(bat, Not(HasSubstr("b.mp4")));
    EXPECT_THAT(bat, Not(HasSubstr("sub/c.mp4")));
    EXPECT_THAT(bat, HasSubstr("-pass 2"));
    // Nothing was encoded.
    EXPECT_FALSE(fs::exists(program / "out" / "a.avi"));
}

// What goes to standard output is what a script reads: when a full disk takes it, the tool
// says so and fails, whatever it printed. The same runs into /dev/null succeed.
TEST_F(CliOutputs, OutputLostToAFullDiskFailsTheRun) {
    CliProgram program;
    const std::string clip = MakeClip(program / "clip.mp4", 0.2).string();
    const std::string other = (program / "other.mp4").string();
    fs::copy_file(clip, other);
    const std::string out = (program / "out").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--print-commands", clip},
        {"--info", clip},
        {"--out", out, "--if-exists", "overwrite", clip}, // the status record
        {"--out", out, "--if-exists", "overwrite", "--jobs", "2", clip, other},
        {"--help"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto lost = program.RunWithOutputTo("/dev/full", args);
        EXPECT_EQ(lost.exitCode, 1) << lost.output;
        EXPECT_THAT(lost.output, HasSubstr("rendomat-cli: cannot write to standard output"));
        const auto kept = program.RunWithOutputTo("/dev/null", args);
        EXPECT_EQ(kept.exitCode, 0) << kept.output;
        EXPECT_THAT(kept.output, Not(HasSubstr("standard output")));
    }
    EXPECT_TRUE(fs::exists(program / "out" / "clip.avi"));
}

TEST_F(CliOutputs, InfoPrintsTheFileInformationReport) {
    CliProgram program;
    const fs::path clip = MakeClip(program / "clip.mp4", 1.0);

    const auto run = program.Run({"--info", "clip.mp4"});

    rendomat::TAppParams params;
    rendomat::InitAppParams(params, program.folder().string());
    const rendomat::ProbeResult probe =
        rendomat::ProbeMediaFile(clip.string(), rendomat::GetFFmpegPath(params), params);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, rendomat::FileInfoReportText(probe, rendomat::TAppStrings().FileInfo));
    EXPECT_THAT(run.output, HasSubstr("AUDIO STREAM 1\r\n"));
}

// A file the encoder cannot read (an MP4 cut before its index) is reported as such, with the
// encoder's reason, and fails the run; the readable one beside it is still reported.
TEST_F(CliOutputs, InfoOnAFileThatCannotBeReadSaysWhyAndFails) {
    CliProgram program;
    const fs::path clip = MakeClip(program / "clip.mp4", 1.0);
    WriteFile(program / "broken.mp4", ReadFile(clip).substr(0, 3000));

    const auto run = program.Run({"--info", "clip.mp4", "--info", "broken.mp4"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("AUDIO STREAM 1\r\n"));
    EXPECT_THAT(run.output, HasSubstr("The file could not be read: "));
    EXPECT_THAT(run.output, HasSubstr("moov atom not found"));
    EXPECT_EQ(program.Run({"--info", "clip.mp4"}).exitCode, 0);
}

} // namespace

namespace {

// Every byte of the output a terminal would act on: C0 controls but tab and line ends, DEL, and
// C1 controls in UTF-8.
bool HoldsTerminalControls(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool lineEnd =
            byte == '\n' || (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if ((byte < 0x20 && byte != '\t' && !lineEnd) || byte == 0x7F)
            return true;
        if (byte == 0xC2 && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80)
            return true;
    }
    return false;
}

} // namespace

// Names are the files' own: an escape sequence clears or recolours the terminal, a line break
// or tab splits a status record. The records stay one a line and can be read back.
TEST_F(CliOutputs, ControlCharactersOfNamesAndTagsNeverReachTheTerminal) {
    CliProgram program;
    struct Case {
        std::string name;
        std::string written; // in the status record
    };
    const std::vector<Case> cases = {
        {"\x1b[2J\x1b[31mred.mp4", "\\x1b[2J\\x1b[31mred.mp4"},
        {"tab\there\nline\r.mp4", "tab\\there\\nline\\r.mp4"},
        {"back\\slash \xc2\x9b"
         "1m.mp4",
         "back\\\\slash \\xc2\\x9b1m.mp4"},
        {"ok \xc3\xa9t\xc3\xa9.mp4", "ok \xc3\xa9t\xc3\xa9.mp4"},
    };
    std::vector<std::string> args{"--out", (program / "out").string()};
    std::vector<std::string> records;
    for (const Case& c : cases) {
        const fs::path clip = MakeClip(program / c.name, 0.2);
        args.push_back(clip.string());
        records.push_back("Done\t" + (program.dir().path() / "").string() + c.written + "\t" +
                          (program / "out" / "").string() +
                          c.written.substr(0, c.written.size() - 4) + ".avi");
    }
    // A file the encoder cannot read: its error output, which names the file, is shown too.
    WriteFile(program / "\x1b]0;title\x07"
                        "broken.mp4",
              "not a video");
    args.push_back((program / "\x1b]0;title\x07"
                              "broken.mp4")
                       .string());

    const auto run = program.Run(args);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(HoldsTerminalControls(run.output)) << run.output;
    std::vector<std::string> statusLines = run.StatusLines();
    ASSERT_EQ(statusLines.size(), cases.size() + 1) << run.output;
    statusLines.pop_back();
    EXPECT_EQ(statusLines, records);
    EXPECT_THAT(run.output, HasSubstr("\\x1b]0;title\\x07broken.mp4"));

    // A tag the file carries shows as text in its report: the encoder's own tag, its bytes then
    // overwritten in place with an escape sequence of the same length.
    const fs::path tagged = program / "tagged.mp4";
    morvek::test::MakeMedia(tagged,
                            {"-f", "lavfi", "-i", "testsrc=d=0.2:s=64x48", "-c:v", "mpeg4"});
    std::string bytes = ReadFile(tagged);
    const std::size_t tag = bytes.find("Lavf");
    ASSERT_NE(tag, std::string::npos);
    bytes.replace(tag, 9, "\x1b[2J\x1b[31m");
    WriteFile(tagged, bytes);
    const auto info = program.Run({"--info", tagged.string(), "--info", args[2]});
    EXPECT_EQ(info.exitCode, 0) << info.output;
    EXPECT_FALSE(HoldsTerminalControls(info.output)) << info.output;
    EXPECT_THAT(info.output, HasSubstr("\\x1b[2J\\x1b[31m"));
    EXPECT_THAT(info.output, HasSubstr("\\x1b[2J\\x1b[31mred.mp4"));
}
