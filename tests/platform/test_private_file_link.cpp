// A second name for a file in a folder of its own: it reaches the file, only its owner can
// enter the folder, and nothing of it is left afterwards.

#include "platform/Files.h"
#include "platform/PrivateFileLink.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using morvek::platform::PrivateFileLink;

TEST(PrivateFileLink, NamesTheFileUntilItEnds) {
    morvek::test::TempDir dir;
    morvek::test::TempDir temp;
    const morvek::test::ScopedEnv tmpdir("TMPDIR", temp.str());
    morvek::test::WriteFile(dir / "caf\xE9.avi", "bytes");
    const morvek::test::ScopedCwd cwd(dir.path());
    {
        // A relative target is taken from the current folder, not from the link's.
        const PrivateFileLink link("caf\xE9.avi", "media.avi");
        ASSERT_FALSE(link.Path().empty());
        EXPECT_EQ(fs::path(link.Path()).filename(), "media.avi");
        EXPECT_EQ(morvek::test::ReadFile(link.Path()), "bytes");
        EXPECT_EQ(morvek::platform::FileMode(fs::path(link.Path()).parent_path().string()), 0700u);
    }
    EXPECT_TRUE(fs::is_empty(temp.path()));
    EXPECT_TRUE(fs::exists(dir / "caf\xE9.avi")) << "the file itself stays";
    EXPECT_TRUE(PrivateFileLink(dir.str() + "/caf\xE9.avi", "a/b").Path().empty());
    EXPECT_TRUE(fs::is_empty(temp.path()));

    const morvek::test::ScopedEnv missing("TMPDIR", (dir / "no such folder").string());
    EXPECT_TRUE(PrivateFileLink("caf\xE9.avi", "media.avi").Path().empty());
}

} // namespace
