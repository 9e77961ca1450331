/*
 * Tests output naming. MakeUniqueOutputName returns a free path unchanged and otherwise adds _001,
 * _002 and so on before the extension. ReplaceExtension swaps only the last extension of the file
 * name. ApplyOutputExistsPolicy turns an existing output and a numbered choice into Overwritten,
 * Renamed, Skipped or Done, and renames whenever the output reaches the input file.
 */
#include "rendomat/core/OutputNaming.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace rendomat;
using morvek::test::TempDir;
using morvek::test::WriteFile;
namespace fs = std::filesystem;

TEST(OutputNaming, UniqueNamesAndExtensions) {
    TempDir dir;
    const std::string clip = (dir / "clip.avi").string();
    EXPECT_EQ(MakeUniqueOutputName(clip), clip);
    WriteFile(clip, "x");
    // With clip.avi taken, the first free suffix is _001; once clip_001.avi exists too, _002 comes
    // next.
    EXPECT_EQ(MakeUniqueOutputName(clip), (dir / "clip_001.avi").string());
    WriteFile(dir / "clip_001.avi", "x");
    EXPECT_EQ(MakeUniqueOutputName(clip), (dir / "clip_002.avi").string());
    WriteFile(dir / "noext", "x");
    // A name without an extension gets the suffix at its end.
    EXPECT_EQ(MakeUniqueOutputName((dir / "noext").string()), (dir / "noext_001").string());

    // A dot in a folder name is not an extension, and a trailing dot alone is replaced.
    EXPECT_EQ(ReplaceExtension("/a.b/clip", ".avi"), "/a.b/clip.avi");
    EXPECT_EQ(ReplaceExtension("/a/clip.tar.flv", ".mpg"), "/a/clip.tar.mpg");
    EXPECT_EQ(ReplaceExtension("/a/clip.", ".avi"), "/a/clip.avi");
}

TEST(OutputNaming, PolicyNeverEncodesOntoTheInput) {
    TempDir dir;
    const std::string in = (dir / "clip.avi").string();
    const std::string other = (dir / "other.avi").string();
    WriteFile(in, "input");
    WriteFile(other, "old output");
    // The symlink, hard link and folder symlink each reach the input by another path, so matching
    // path strings alone cannot catch them.
    fs::create_symlink(in, dir / "link.avi");
    fs::create_hard_link(in, dir / "hard.avi");
    fs::create_directory(dir / "sub");
    fs::create_directory_symlink(dir.path(), dir / "sub" / "again");
    const std::string viaFolder = (dir / "sub" / "again" / "clip.avi").string();

    struct Case {
        std::string out;
        int policy;
        OutputResult result;
        bool renamed;
    };
    // Choice 0 renames, 1 overwrites and 2 skips an existing output, but any path to the input is
    // renamed even under choice 1.
    const Case cases[] = {
        {other, 1, OutputResult::Overwritten, false},
        {other, 0, OutputResult::Renamed, true},
        {other, 2, OutputResult::Skipped, false},
        {(dir / "new.avi").string(), 1, OutputResult::Done, false},
        {in, 1, OutputResult::Renamed, true},
        {(dir / "CLIP.AVI").string(), 1, OutputResult::Done, false}, // no such file here
        {(dir / "link.avi").string(), 1, OutputResult::Renamed, true},
        {(dir / "hard.avi").string(), 1, OutputResult::Renamed, true},
        {viaFolder, 1, OutputResult::Renamed, true},
        {other, 7, OutputResult::Renamed, true}, // an unknown choice never replaces a file
    };
    for (const Case& c : cases) {
        const OutputDecision d = ApplyOutputExistsPolicy(in, c.out, c.policy);
        EXPECT_EQ(d.result, c.result) << c.out << " policy " << c.policy;
        // A renamed result has a new path, and that path must not exist yet.
        EXPECT_EQ(d.out != c.out, c.renamed) << c.out << " policy " << c.policy;
        if (c.renamed) {
            EXPECT_FALSE(fs::exists(d.out)) << d.out;
        }
    }
}
