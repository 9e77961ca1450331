// Real conversions through rendomat-cli: the profile's settings reach the encoder, the
// existing-output policies, the statuses on standard output and the exit codes.

#include "cli_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using morvek::test::CliProgram;
using morvek::test::kMpeg4Profile;
using morvek::test::MakeClip;
using morvek::test::ProbeStreams;
using morvek::test::WriteFile;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class CliConvert : public testing::Test {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
};

TEST_F(CliConvert, ConvertsWithTheProfileIntoTheOutputFolder) {
    CliProgram program;
    const fs::path clip = MakeClip(program / "clip.mp4", 1.0);
    WriteFile(program / "mpeg4.ini", kMpeg4Profile);
    const fs::path out = program / "out" / "nested";

    const auto run = program.Run({"--profile", "mpeg4.ini", "--out", "out/nested", clip.string()});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.StatusLines(),
                ElementsAre("Done\t" + clip.string() + "\t" + (out / "clip.avi").string()));
    EXPECT_THAT(ProbeStreams(out / "clip.avi"), ElementsAre("mpeg4,video", "mp2,audio"));
    EXPECT_THAT(run.output, HasSubstr("Converting file: 1 / 1"));
}

TEST_F(CliConvert, ExitCodeOneWhenAnyFileFailsAndTheOthersStillConvert) {
    CliProgram program;
    WriteFile(program / "mpeg4.ini", kMpeg4Profile);
    WriteFile(program / "broken.mp4", "this is not a video");
    const fs::path clip = MakeClip(program / "clip.mp4", 1.0);

    const auto run =
        program.Run({"--profile", "mpeg4.ini", (program / "broken.mp4").string(), "clip.mp4"});

    EXPECT_EQ(run.exitCode, 1) << run.output;
    const auto lines = run.StatusLines();
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_THAT(lines[0], testing::StartsWith("Error (1)\t" + (program / "broken.mp4").string()));
    EXPECT_EQ(lines[1], "Done\t" + clip.string() + "\t" + (program / "clip.avi").string());
    // The failed encode leaves no empty output behind, and its log reaches standard error.
    EXPECT_FALSE(fs::exists(program / "broken.avi"));
    EXPECT_THAT(run.output, HasSubstr("ExitCode: 1"));
}

TEST_F(CliConvert, ExistingOutputIsRenamedByDefaultSkippedOrOverwritten) {
    CliProgram program;
    WriteFile(program / "mpeg4.ini", kMpeg4Profile);
    const fs::path clip = MakeClip(program / "clip.mp4", 1.0);
    WriteFile(program / "clip.avi", "an earlier output");
    // A list file brings the same clip in a second time.
    WriteFile(program / "files.lst", clip.string() + "\r\n");

    const auto skip = program.Run({"--profile", "mpeg4.ini", "--if-exists", "skip", "clip.mp4"});
    EXPECT_EQ(skip.exitCode, 0) << skip.output;
    EXPECT_THAT(skip.StatusLines(),
                ElementsAre("Skipped\t" + clip.string() + "\t" + (program / "clip.avi").string()));
    EXPECT_EQ(morvek::test::ReadFile(program / "clip.avi"), "an earlier output");

    const auto rename = program.Run({"--profile", "mpeg4.ini", "clip.mp4", "--list", "files.lst"});
    EXPECT_EQ(rename.exitCode, 0) << rename.output;
    EXPECT_THAT(
        rename.StatusLines(),
        ElementsAre("OK - Renamed\t" + clip.string() + "\t" + (program / "clip_001.avi").string(),
                    "OK - Renamed\t" + clip.string() + "\t" + (program / "clip_002.avi").string()));
    EXPECT_EQ(morvek::test::ReadFile(program / "clip.avi"), "an earlier output");
    EXPECT_THAT(ProbeStreams(program / "clip_002.avi"), ElementsAre("mpeg4,video", "mp2,audio"));

    // Two inputs of one folder that both become out/clip.avi: Overwrite replaces what was there
    // before the run, never what the run itself has just written.
    fs::create_directories(program / "one");
    const fs::path avi = MakeClip(program / "one" / "clip.avi", 1.0);
    const fs::path mp4 = MakeClip(program / "one" / "clip.mp4", 1.0);
    const auto overwrite = program.Run({"--profile", "mpeg4.ini", "--out", "out", "--if-exists",
                                        "overwrite", avi.string(), mp4.string()});
    EXPECT_EQ(overwrite.exitCode, 0) << overwrite.output;
    EXPECT_THAT(
        overwrite.StatusLines(),
        ElementsAre("Done\t" + avi.string() + "\t" + (program / "out" / "clip.avi").string(),
                    "OK - Renamed\t" + mp4.string() + "\t" +
                        (program / "out" / "clip_001.avi").string()));
    EXPECT_THAT(ProbeStreams(program / "out" / "clip.avi"),
                ElementsAre("mpeg4,video", "mp2,audio"));
}

TEST_F(CliConvert, StatusesInTheChosenLanguage) {
    CliProgram program;
    MakeClip(program / "clip.mp4", 1.0);
    WriteFile(program / "clip.avi", "kept");
    const auto run = program.Run({"--language", "German.ini", "--if-exists=skip", "clip.mp4"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.StatusLines().size(), 1u) << run.output;
    EXPECT_THAT(run.StatusLines()[0], testing::StartsWith("Übersprungen\t"));
}

// The files are probed with one encoder report. A tag of the first whose key holds a line break
// ends its block early in that report; the second file's streams stay its own.
TEST_F(CliConvert, AudioTrackOfAFileBesideOneWithABrokenTagIsItsOwn) {
    CliProgram program;
    morvek::test::MakeMedia(program / "tagged.mkv",
                            {"-f", "lavfi", "-i", "testsrc=d=1:s=160x120:r=10", "-f", "lavfi", "-i",
                             "sine=d=1", "-metadata", "x\nbroken=v", "-metadata:s:a:0",
                             "language=ger", "-c:v", "mpeg4", "-shortest"});
    morvek::test::MakeTwoAudioClip(program / "two.mkv");
    const auto run =
        program.Run({"--print-commands", "--audio-track", "2", "tagged.mkv", "two.mkv"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("rendomat-cli: warning: \"" +
                                      (program / "tagged.mkv").string() + "\" has 1 audio track"));
    EXPECT_THAT(run.output, HasSubstr("-map 0:0 -map 0:2"));
    EXPECT_THAT(run.output, Not(HasSubstr("two.mkv\" has")));
}

TEST_F(CliConvert, PrintedCommandsFollowTheAudioTrackChoiceAndRunNothing) {
    CliProgram program;
    const fs::path clip = morvek::test::MakeTwoAudioClip(program / "two.mkv");
    const auto second = program.Run({"--print-commands", "--audio-track", "2", "two.mkv"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_THAT(second.output, HasSubstr("-map 0:0 -map 0:2"));
    EXPECT_THAT(second.output, HasSubstr("-y -i \"" + clip.string() + "\""));
    EXPECT_THAT(second.output, HasSubstr("\"" + (program / "two.avi").string() + "\"\n"));
    EXPECT_THAT(second.output, Not(HasSubstr("warning")));
    const auto missing = program.Run({"--print-commands", "--audio-track", "3", "two.mkv"});
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_THAT(missing.output, HasSubstr("rendomat-cli: warning: \"" + clip.string() +
                                          "\" has 2 audio tracks, --audio-track 3"));
    const auto automatic = program.Run({"--print-commands", "two.mkv"});
    EXPECT_THAT(automatic.output, Not(HasSubstr("-map")));
    EXPECT_THAT(automatic.output, Not(HasSubstr("warning")));
    EXPECT_THAT(automatic.output, HasSubstr("-c:v libx264"));
    // A bare profile name is looked up in the profiles folder.
    WriteFile(program.folder() / "profiles" / "named.ini", kMpeg4Profile);
    const auto named = program.Run({"--print-commands", "--profile", "named.ini", "two.mkv"});
    EXPECT_EQ(named.exitCode, 0) << named.output;
    EXPECT_THAT(named.output, HasSubstr("-c:v mpeg4"));
    EXPECT_FALSE(fs::exists(program / "two.avi"));
}

// The window stores its own language's Auto word in a profile; the tool reads it as Auto in
// whatever language it runs, for a word of any language file of the program or of --language.
TEST_F(CliConvert, ProfileSavedInAnotherLanguageKeepsItsAutoValues) {
    struct Case {
        const char* word; // stored by the window
        std::vector<std::string> language;
    };
    const Case cases[] = {
        {" AUTOMATICKY ", {}},                       // a language of the program folder
        {"Auto", {"--language", "Czech.ini"}},       // the built-in English word
        {"Automático", {"--language", "Other.ini"}}, // a file outside the folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        CliProgram program;
        WriteFile(program.folder() / "lang" / "Czech.ini",
                  "[INFO]\r\nLangName_InEnglish=Czech\r\n[MAIN]\r\nAuto=Automaticky\r\n");
        WriteFile(program / "Other.ini",
                  "[INFO]\r\nLangName_InEnglish=Other\r\n[MAIN]\r\nAuto=Automático\r\n");
        const std::string word = c.word;
        WriteFile(program / "saved.ini",
                  "[MAIN]\r\nOutputFormat=AVI\r\n[AVI]\r\nVideoCodec=3\r\nVideoBitrate=" + word +
                      "\r\nVideoFPS=" + word + "\r\n[AUDIO]\r\nAudioCodec=2\r\n" +
                      "AudioBitrate=" + word + "\r\nAudioSampling=" + word + "\r\n");
        MakeClip(program / "clip.mp4", 0.5);
        std::vector<std::string> args = c.language;
        for (const char* arg : {"--print-commands", "--profile", "saved.ini", "clip.mp4"})
            args.push_back(arg);
        const auto run = program.Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr("-c:v mpeg4"));
        EXPECT_THAT(run.output, Not(HasSubstr("must be")));
    }
}

} // namespace
