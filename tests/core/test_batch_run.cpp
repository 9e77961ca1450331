/*
 * Runs whole batch conversions through the harness with real encodes and checks what each run
 * leaves behind. Each test builds a BatchHarness, adds input entries, adjusts `h.settings`, calls
 * `ConvertExecute` once (twice in the last test) and then inspects the entry statuses, the output
 * files through `ProbeStreams`, the recorded UI calls in `h.ui`, the error log and `h.state`. The
 * tests cover output folder creation, the existing-output policies, outputs that are the input
 * itself, failing files, two-pass encodes and settings that end a run before any file is encoded.
 */
#include "test_batch_harness.h"

#include "common/RB_Strings.h"

using namespace rendomat;
using namespace rendomat::test;
using morvek::test::ProbeStreams;
using morvek::test::ReadFile;
using morvek::test::WriteFile;

namespace {

// The stream list `ProbeStreams` gives for a default encode: one H.264 video stream, then one MP3
// audio stream, each written as "codec,type".
const std::vector<std::string> kH264Mp3{"h264,video", "mp3,audio"};

} // namespace

TEST(BatchRun, ConvertsCheckedEntriesIntoANewNestedFolderAndClosesAfterSuccess) {
    BatchHarness h;
    h.AddClip("one.avi");
    // With `false` this entry stays "Ready", gets no output and is left out of `FileCount`, so the
    // status texts count "1 / 2" and "2 / 2" rather than three files.
    h.AddClip("two.avi", false);
    h.AddClip("three.avi");
    // Two folder levels below "out" that do not exist before the run, so the run has to create the
    // whole chain before it writes the first output.
    h.settings.OutDir = (h.dir / "out" / "a" / "b").string();
    h.settings.AfterConversion = 1; // Close application
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.state.FileCount, 2);
    EXPECT_EQ(h.Status(0), "Done");
    EXPECT_EQ(h.Status(1), "Ready");
    EXPECT_EQ(h.Status(2), "Done");
    EXPECT_EQ(ProbeStreams(h.Out("a/b/one.avi")), kH264Mp3);
    EXPECT_EQ(ProbeStreams(h.Out("a/b/three.avi")), kH264Mp3);
    EXPECT_FALSE(fs::exists(h.Out("a/b/two.avi")));
    EXPECT_TRUE(h.ui.SawStatusContaining("Converting file: 1 / 2"));
    EXPECT_TRUE(h.ui.SawStatusContaining("Converting file: 2 / 2"));
    EXPECT_TRUE(h.ui.progressShown);
    // A run that reaches its end turns the abort button into "Close"; an early end leaves it
    // "Abort" (see the invalid-value test below).
    EXPECT_EQ(h.ui.abortCaption, "Close");
    EXPECT_EQ(h.ui.applicationTitle, "Morvek Rendomat 1.6");
    EXPECT_EQ(h.ui.progressCaption, "Conversion");
    EXPECT_EQ(h.errorLog.ErrorCount(), 0);
    EXPECT_TRUE(h.errorLog.Lines().empty());
    EXPECT_FALSE(h.ui.errorWindowShown);
    // Closing happens exactly once because no file failed; the failing-file test expects zero
    // closes with the same setting.
    EXPECT_EQ(h.ui.closeCount, 1);
    // The controls are disabled once when the run starts and enabled once when it ends, not once
    // per file.
    EXPECT_EQ(h.ui.disableCount, 1);
    EXPECT_EQ(h.ui.enableCount, 1);
    EXPECT_FALSE(h.state.Converting);
}

TEST(BatchRun, ExistingOutputPolicies) {
    struct Case {
        std::vector<std::string> inputs; // below the input folder, in list order
        // Index of the existing-output choice; in the cases below 0 renames with a numbered
        // suffix, 1 overwrites and 2 skips the file.
        int policy;
        std::vector<std::string> existing; // files already in the output folder
        std::vector<std::string> outputs;  // where each encode lands; "" for none
        std::vector<std::string> statuses;
    };
    // In the second row both clip.avi and clip_001.avi are taken, so the suffix counts on to
    // clip_002.avi.
    const Case cases[] = {
        {{"clip.flv"}, 0, {"clip.avi"}, {"clip_001.avi"}, {"OK - Renamed"}},
        {{"clip.flv"}, 0, {"clip.avi", "clip_001.avi"}, {"clip_002.avi"}, {"OK - Renamed"}},
        {{"clip.flv"}, 1, {"clip.avi"}, {"clip.avi"}, {"OK - Overwritten"}},
        {{"clip.flv"}, 2, {"clip.avi"}, {""}, {"Skipped"}},
        {{"clip.flv"}, 1, {}, {"clip.avi"}, {"Done"}},
        // What the batch itself wrote is not replaced by a later file of the same name.
        {{"a/x.flv", "b/x.flv"}, 1, {}, {"x.avi", "x_001.avi"}, {"Done", "OK - Renamed"}},
    };
    for (const Case& c : cases) {
        // Several cases share the input name, so the trace adds the policy to tell failures apart.
        SCOPED_TRACE(c.inputs.back() + " policy " + std::to_string(c.policy));
        BatchHarness h;
        for (const auto& input : c.inputs) {
            fs::create_directories(h.Input(input).parent_path());
            // Each input is a fresh one-second 160x120 clip with FLV video and MP3 audio, so every
            // case starts from the same kind of source.
            morvek::test::MakeMedia(
                h.Input(input), {"-f", "lavfi", "-i", "testsrc=d=1:s=160x120:r=25", "-f", "lavfi",
                                 "-i", "sine=d=1", "-c:v", "flv", "-c:a", "libmp3lame"});
            h.AddEntry(h.Input(input));
        }
        fs::create_directories(h.dir / "out");
        for (const auto& name : c.existing)
            WriteFile(h.Out(name), "old");
        h.settings.OutputExists = c.policy;
        h.run->ConvertExecute(h.settings);

        for (std::size_t i = 0; i < c.inputs.size(); ++i) {
            EXPECT_EQ(h.Status(static_cast<int>(i)), c.statuses[i]) << c.inputs[i];
            if (!c.outputs[i].empty()) {
                EXPECT_EQ(ProbeStreams(h.Out(c.outputs[i])), kH264Mp3) << c.outputs[i];
            }
        }
        for (const auto& name : c.existing) {
            // Any existing file that is not an expected output must still hold "old": renaming and
            // skipping leave it alone.
            if (std::find(c.outputs.begin(), c.outputs.end(), name) == c.outputs.end()) {
                EXPECT_EQ(ReadFile(h.Out(name)), "old") << name;
            }
        }
    }
}

// An output path that names the input file through another path must never be encoded onto
// it, whatever the policy: the output folder is a link to the input folder here.
TEST(BatchRun, OutputThatIsTheInputItselfIsRenamed) {
    // Two ways of reaching the same folder: the setting that names the input folder as the output
    // folder, and a symlink whose path text differs from the input folder's.
    for (bool sameText : {true, false}) {
        SCOPED_TRACE(sameText ? "output folder = input folder" : "folder reached by a link");
        BatchHarness h;
        const fs::path input = h.AddClip("clip.avi");
        const std::string before = ReadFile(input);
        if (sameText) {
            h.settings.OutDirIsInDir = true;
        } else {
            fs::create_directory_symlink(h.dir / "in", h.dir / "alias");
            h.settings.OutDir = (h.dir / "alias").string();
        }
        // Even with Overwrite chosen, the expected result is a rename: the input keeps its bytes
        // and the encode lands in clip_001.avi beside it.
        h.settings.OutputExists = 1; // Overwrite
        h.run->ConvertExecute(h.settings);

        EXPECT_EQ(h.Status(0), "OK - Renamed");
        EXPECT_EQ(ReadFile(input), before);
        EXPECT_EQ(ProbeStreams(h.Input("clip_001.avi")), kH264Mp3);
    }
}

TEST(BatchRun, FailingFileIsLoggedAndTheBatchGoesOn) {
    BatchHarness h;
    h.AddClip("good1.avi");
    // This entry names a file that is never created, so its encode fails with exit code 1 while
    // the files around it still convert.
    h.AddEntry(h.dir / "in" / "missing.avi");
    h.AddClip("good2.avi");
    h.settings.AfterConversion = 1;
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Done");
    EXPECT_EQ(h.Status(1), "Error (1)");
    EXPECT_EQ(h.Status(2), "Done");
    EXPECT_EQ(h.errorLog.ErrorCount(), 1);
    const auto& log = h.errorLog.Lines();
    // The log must hold at least five lines; only the first ("Error # 1") and the fourth
    // ("ExitCode: 1") are fixed, and some line has to name the missing file.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], "Error # 1");
    EXPECT_EQ(log[3], "ExitCode: 1");
    bool namesTheFile = false;
    for (const auto& line : log)
        namesTheFile |= line.find("missing.avi") != std::string::npos;
    EXPECT_TRUE(namesTheFile) << "the filtered encoder output belongs to the entry";
    EXPECT_TRUE(h.ui.errorWindowShown);
    EXPECT_EQ(h.ui.errorCaption, "Errors (1)");
    // One error keeps the application open even though AfterConversion asks it to close.
    EXPECT_EQ(h.ui.closeCount, 0);
    EXPECT_FALSE(fs::exists(h.Out("missing.avi")));
}

TEST(BatchRun, TwoPassX264RunsBothPassesAndRemovesItsFolder) {
    BatchHarness h;
    h.AddClip("clip.avi");
    h.settings.Encoder.AVI.Video2Pass = true;
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Done");
    EXPECT_EQ(ProbeStreams(h.Out("clip.avi")), kH264Mp3);
    EXPECT_TRUE(h.ui.SawStatusContaining("(pass 1)"));
    EXPECT_TRUE(h.ui.SawStatusContaining("(pass 2)"));
    // Pass 2 must follow pass 1: the bar shows FirstPassColour first and ProgressColour at some
    // later point.
    const auto first =
        std::find(h.ui.barColours.begin(), h.ui.barColours.end(), h.params.FirstPassColour);
    ASSERT_NE(first, h.ui.barColours.end());
    EXPECT_NE(std::find(first, h.ui.barColours.end(), h.params.ProgressColour),
              h.ui.barColours.end());
    // The run must have recorded a folder for its two-pass files, and after the run neither that
    // folder nor anything else under the harness's tmp folder is left.
    ASSERT_FALSE(h.params.TwoPassTempDir.empty());
    EXPECT_FALSE(fs::exists(h.params.TwoPassTempDir));
    EXPECT_TRUE(fs::is_empty(h.dir / "tmp"));
}

TEST(BatchRun, WmvVersion1FallsBackToOnePass) {
    BatchHarness h;
    h.AddClip("clip.avi");
    h.settings.Encoder.AVI.Video2Pass = true;
    // WMV1 with two passes requested: the run clears `state.TwoPass`, shows no pass labels and
    // encodes once with WMV1 video.
    h.settings.Encoder.AVI.VideoCodec = AviCodecIndex::WMV1;
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Done");
    EXPECT_FALSE(h.state.TwoPass);
    EXPECT_FALSE(h.ui.SawStatusContaining("(pass"));
    EXPECT_EQ(ProbeStreams(h.Out("clip.avi")),
              (std::vector<std::string>{"wmv1,video", "mp3,audio"}));
}

TEST(BatchRun, FailedEncodeLeavesNoEmptyOutput) {
    BatchHarness h;
    h.AddClip("clip.avi");
    h.settings.Encoder.AUDIO.AudioCodec = AudioCodecIndex::MP3;
    h.settings.Encoder.AUDIO.AudioSampling = "1234"; // the audio encoder refuses it
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Error (1)");
    // The failed encode must not leave a partly written or empty output file behind.
    EXPECT_FALSE(fs::exists(h.Out("clip.avi")));
}

TEST(BatchRun, InvalidTypedValueEndsTheRunBeforeTheFile) {
    BatchHarness h;
    h.AddClip("clip.avi");
    // A bitrate with a unit is not an integer (the builder tests report it as
    // VideoBitrateMustBeInteger), so the run stops with a single message that quotes the typed
    // text.
    h.settings.Encoder.AVI.VideoBitrate = "1500k";
    h.run->ConvertExecute(h.settings);

    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_NE(h.ui.messages[0].find("1500k"), std::string::npos);
    // The entry was already marked "Converting" when the check stopped the run, and it keeps that
    // status.
    EXPECT_EQ(h.Status(0), "Converting");
    EXPECT_FALSE(fs::exists(h.Out("clip.avi")));
    EXPECT_EQ(h.ui.abortCaption, "Abort"); // an early end
    EXPECT_FALSE(h.state.Converting);
    EXPECT_EQ(h.ui.enableCount, 1);
}

TEST(BatchRun, OutputFolderThatCannotBeCreatedEndsTheRun) {
    BatchHarness h;
    h.AddClip("clip.avi");
    // A regular file sits where a folder is needed, so creating "blocker/sub" fails; the entry
    // stays "Ready" because the run ends before any file starts.
    WriteFile(h.dir / "blocker", "a file where a folder should be");
    h.settings.OutDir = (h.dir / "blocker" / "sub").string();
    h.run->ConvertExecute(h.settings);

    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0], "Couldn't create directory \"" + h.settings.OutDir + "\" !");
    EXPECT_EQ(h.Status(0), "Ready");
}

// A file the MediaInfo library cannot read is converted on the encoder's values, and the log
// says so; a name that is not UTF-8 alone is no such file.
TEST(BatchRun, InputTheMediaInfoLibraryCannotReadIsNamedInTheLog) {
    BatchHarness h;
    // A name that is not valid UTF-8 on its own converts with no log lines at all, showing that
    // such a name alone is not logged as unreadable.
    const fs::path latin1 = h.AddClip("caf\xE9 old.avi");
    h.run->ConvertExecute(h.settings);
    EXPECT_EQ(h.Status(0), "Done");
    EXPECT_TRUE(h.errorLog.Lines().empty());

    // Without a temporary folder the library gets no name it can open for the file.
    fs::remove(h.Out("caf\xE9 old.avi"));
    // Sets TMPDIR to a folder that does not exist for as long as `noTemp` lives.
    const morvek::test::ScopedEnv noTemp("TMPDIR", (h.dir / "no such folder").string());
    h.run->ConvertExecute(h.settings);
    EXPECT_EQ(h.Status(0), "Done");
    // Not being able to read the file is a note, not an error: the file still ends "Done" and
    // `ErrorCount` stays 0.
    EXPECT_EQ(h.errorLog.ErrorCount(), 0);
    const std::vector<std::string> lines = h.errorLog.Lines();
    // Exactly one log line must equal the MediaInfoCannotRead text filled in with the input's
    // path.
    const std::string said = morvek::FmtMsg(h.strings.Main.MediaInfoCannotRead, latin1.string());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), said), 1) << testing::PrintToString(lines);
}
