// Inputs and output folders that go wrong under a real encode: an input deleted after it was
// added or cut off after its probe, an output folder that cannot be written, and one on a full
// file system. The file fails with its error status and log entry (or, where nothing but its
// length tells, is kept with a warning), and the run goes on with the next file.

#include "rendomat/media/Procs.h"
#include "support/FaultSupport.h"
#include "test_batch_harness.h"

using namespace rendomat;
using namespace rendomat::test;
using morvek::test::ScopedTmpfs;

namespace {

TEST(BatchFolders, InputDeletedBeforeTheRunFailsAndTheRunGoesOn) {
    BatchHarness h;
    const fs::path gone = h.AddClip("gone.avi");
    h.AddClip("kept.avi");
    fs::remove(gone);
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Error (1)");
    EXPECT_EQ(h.Status(1), "Done");
    EXPECT_EQ(h.errorLog.ErrorCount(), 1);
    EXPECT_NE(h.errorLog.Text().find("No such file or directory"), std::string::npos)
        << h.errorLog.Text();
    EXPECT_TRUE(h.ui.errorWindowShown);
    EXPECT_FALSE(fs::exists(h.Out("gone.avi")));
    EXPECT_TRUE(fs::exists(h.Out("kept.avi")));
}

// Encodes that end with exit code 0 short of their input. An input cut off after its probe (as
// one cut while it is converted): where the encoder says so (an MP4 with its index in front:
// "partial file") the file fails; where it cannot tell (an AVI read to its cut end) the output
// is kept and the log warns that it ends far short of the probed length. An output that holds
// no frame at all (here: a start past the end) fails too.
TEST(BatchFolders, OutputShortOfItsInput) {
    struct Case {
        const char* name;
        std::vector<std::string> codecs;
        bool cutAfterProbe;
        std::vector<std::string> additionalParams;
        const char* status;
        int errors;
        const char* logged;
    };
    const std::vector<std::string> mpeg4Mp3{"-c:v", "mpeg4", "-c:a", "libmp3lame"};
    const Case cases[] = {
        {"cut.mp4",
         {"-c:v", "mpeg4", "-c:a", "mp2", "-movflags", "+faststart"},
         true,
         {},
         "Error (0)",
         1,
         ": partial file"},
        {"cut.avi", mpeg4Mp3, true, {}, "Done", 0, "Warning: the output ends after "},
        {"past-end.avi", mpeg4Mp3, false, {"-ss 100"}, "Error (0)", 1, "nothing was encoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchRunServices services = BatchRunServices::Real();
        services.ProbeMediaFile = [&c](const std::string& path, const std::string& encoder) {
            const ProbeResult probe = rendomat::ProbeMediaFile(path, encoder);
            if (c.cutAfterProbe)
                fs::resize_file(path, fs::file_size(path) * 34 / 100);
            return probe;
        };
        BatchHarness h(services);
        std::vector<std::string> args{"-f", "lavfi", "-i", "testsrc=d=10:s=160x120:r=25",
                                      "-f", "lavfi", "-i", "sine=d=10"};
        args.insert(args.end(), c.codecs.begin(), c.codecs.end());
        fs::create_directories(h.Input(c.name).parent_path());
        h.AddEntry(morvek::test::MakeMedia(h.Input(c.name), args));
        h.settings.Encoder.ADVANCED.AdditionalParams = c.additionalParams;
        h.run->ConvertExecute(h.settings);

        const std::string log = h.errorLog.Text();
        EXPECT_EQ(h.Status(0), c.status) << log;
        EXPECT_EQ(h.errorLog.ErrorCount(), c.errors) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_TRUE(h.ui.errorWindowShown);
    }
}

// The encoder runs in the program folder (one pass) or the temporary folder (two passes); a
// relative output folder still means the one below the converter's current folder.
TEST(BatchFolders, RelativeOutputFolderIsTakenFromTheCurrentFolder) {
    for (const bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass ? "two passes" : "one pass");
        BatchHarness h;
        h.AddClip("clip.avi");
        fs::create_directory(h.dir / "work");
        h.settings.OutDir = "relative/out";
        h.settings.Encoder.AVI.Video2Pass = twoPass;
        {
            morvek::test::ScopedCwd cwd(h.dir / "work");
            h.run->ConvertExecute(h.settings);
        }

        EXPECT_EQ(h.Status(0), "Done") << h.errorLog.Text();
        EXPECT_TRUE(fs::is_regular_file(h.dir / "work" / "relative" / "out" / "clip.avi"));
        EXPECT_FALSE(fs::exists(h.program / "relative"));
        EXPECT_EQ(h.ui.outputFile, (h.dir / "work" / "relative" / "out" / "clip.avi").string());
    }
}

// The output folder exists but refuses files (a read-only mount stops root too).
TEST(BatchFolders, ReadOnlyOutputFolderFailsEveryFile) {
    BatchHarness h;
    ScopedTmpfs disk(h.dir / "ro", "1m,ro");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a read-only tmpfs here (needs root and mount rights)";
    h.AddClip("a.avi");
    h.AddClip("b.avi");
    h.settings.OutDir = disk.Path().string();
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Error (1)");
    EXPECT_EQ(h.Status(1), "Error (1)");
    EXPECT_EQ(h.errorLog.ErrorCount(), 2);
    EXPECT_NE(h.errorLog.Text().find("Read-only file system"), std::string::npos)
        << h.errorLog.Text();
    EXPECT_TRUE(h.ui.messages.empty());
}

// The encoder ends with exit code 0 although its output could not be finished; the run takes
// its word for the failure it prints, so the cut-off file is not reported as converted.
TEST(BatchFolders, FullOutputFolderFailsTheFile) {
    BatchHarness h;
    ScopedTmpfs disk(h.dir / "full", "8k");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and mount rights)";
    h.AddClip("a.avi");
    h.settings.OutDir = disk.Path().string();
    h.settings.AfterConversion = 1;
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Error (0)");
    EXPECT_EQ(h.errorLog.ErrorCount(), 1);
    EXPECT_NE(h.errorLog.Text().find("No space left on device"), std::string::npos)
        << h.errorLog.Text();
    EXPECT_TRUE(h.ui.errorWindowShown);
    EXPECT_EQ(h.ui.closeCount, 0) << "a failed run does not close the program";
}

} // namespace
