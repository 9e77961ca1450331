// The converter never writes onto an input file and never removes a file that it did not make.

#include "test_batch_harness.h"

using namespace rendomat;
using namespace rendomat::test;
using morvek::test::ProbeStreams;
using morvek::test::ReadFile;
using morvek::test::WriteFile;

namespace {

const std::vector<std::string> kH264Mp3{"h264,video", "mp3,audio"};

} // namespace

// With Overwrite chosen, an output name that reaches the input through a link is renamed like
// the input's own name; the input and the link stay as they were.
TEST(DataSafety, OverwriteNeverWritesThroughALinkOntoTheInput) {
    for (bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "output name hard-linked to the input" : "output name a symlink");
        BatchHarness h;
        const fs::path input = h.AddClip("clip.avi");
        const std::string before = ReadFile(input);
        fs::create_directories(h.dir / "out");
        if (hard)
            fs::create_hard_link(input, h.Out("clip.avi"));
        else
            fs::create_symlink(input, h.Out("clip.avi"));
        h.settings.OutputExists = 1; // Overwrite
        h.run->ConvertExecute(h.settings);

        EXPECT_EQ(h.Status(0), "OK - Renamed");
        EXPECT_EQ(ReadFile(input), before);
        EXPECT_EQ(ReadFile(h.Out("clip.avi")), before);
        EXPECT_EQ(ProbeStreams(h.Out("clip_001.avi")), kH264Mp3);
    }
}

// clip.mkv converts to clip.avi, which is also on the list: Overwrite must not destroy that
// input before (or after) it has been converted itself.
TEST(DataSafety, OverwriteKeepsAnotherInputOfTheBatch) {
    BatchHarness h;
    h.AddClip("clip.mkv");
    const fs::path other = h.AddClip("clip.avi");
    const std::string before = ReadFile(other);
    h.settings.OutDirIsInDir = true;
    h.settings.OutputExists = 1; // Overwrite
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "OK - Renamed");
    EXPECT_EQ(h.Status(1), "OK - Renamed");
    EXPECT_EQ(ReadFile(other), before);
    EXPECT_EQ(ProbeStreams(h.Input("clip_001.avi")), kH264Mp3);
    EXPECT_EQ(ProbeStreams(h.Input("clip_002.avi")), kH264Mp3);
}

// The two-pass folder's name is taken by something that is not the run's: a folder holding
// another program's files, or a link to someone's folder. The run makes a folder of its own,
// and its clean-up touches neither the other folder nor the files in it.
TEST(DataSafety, TwoPassRunLeavesAFolderAtItsTemporaryNameAlone) {
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to another folder" : "a folder of another program");
        BatchRunServices services = BatchRunServices::Real();
        std::string taken;
        services.MakeTempName = [&taken] { return taken; };
        BatchHarness h(services);
        taken = (h.dir / "tmp" / "Morvek_Rendomat_taken").string();
        const fs::path theirs = link ? h.dir / "theirs" : fs::path(taken);
        fs::create_directories(theirs);
        if (link)
            fs::create_directory_symlink(theirs, taken);
        for (const char* name : {"ffmpeg2pass-0.log", "x264_2pass.log", "notes.txt"})
            WriteFile(theirs / name, "theirs");
        h.AddClip("clip.avi");
        h.settings.Encoder.AVI.Video2Pass = true;
        h.run->ConvertExecute(h.settings);

        EXPECT_EQ(h.Status(0), "Done");
        EXPECT_EQ(ProbeStreams(h.Out("clip.avi")), kH264Mp3);
        for (const char* name : {"ffmpeg2pass-0.log", "x264_2pass.log", "notes.txt"})
            EXPECT_EQ(ReadFile(theirs / name), "theirs") << name;
        EXPECT_NE(h.params.TwoPassTempDir, taken);
        EXPECT_FALSE(fs::exists(h.params.TwoPassTempDir)) << "the run's own folder is gone";
        EXPECT_EQ(std::distance(fs::directory_iterator(h.dir / "tmp"), fs::directory_iterator()),
                  1);
    }
}

// A failed encode removes the empty output it leaves, but not an empty file that was already
// there: neither the one a Rename stepped around nor one that Overwrite would have replaced.
TEST(DataSafety, FailedEncodeRemovesOnlyItsOwnEmptyOutput) {
    struct Case {
        int policy;
        const char* removed; // the run's empty output
    };
    for (const Case& c : {Case{0, "clip_001.avi"}, Case{1, nullptr}}) {
        SCOPED_TRACE(c.policy == 0 ? "Rename" : "Overwrite");
        BatchHarness h;
        h.AddClip("clip.avi");
        fs::create_directories(h.dir / "out");
        WriteFile(h.Out("clip.avi"), "");
        h.settings.OutputExists = c.policy;
        h.settings.Encoder.AUDIO.AudioCodec = AudioCodecIndex::MP3;
        h.settings.Encoder.AUDIO.AudioSampling = "1234"; // the audio encoder refuses it
        h.run->ConvertExecute(h.settings);

        EXPECT_NE(h.Status(0).find("Error"), std::string::npos) << h.Status(0);
        EXPECT_TRUE(fs::exists(h.Out("clip.avi")));
        if (c.removed) {
            EXPECT_FALSE(fs::exists(h.Out(c.removed)));
        }
    }
}
