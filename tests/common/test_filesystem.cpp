/*
 * Tests the path and folder helpers against real files in temporary folders. These cover cleaning,
 * splitting and expanding paths, locating the executable and temp folders, and telling files from
 * folders. They also cover the depth-limited FindFiles search with its stop callback, the listing
 * helpers, file size for odd file types and permissions, forced deletion and folder creation.
 */
#include "common/RB_FileSystem.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace morvek;
using morvek::test::TempDir;
using morvek::test::WriteFile;

namespace {

// One trailing separator, or a trailing "/." or "/./", is removed. The root cleans to an empty
// string, "a//" loses only one slash, and ".." is left as it is.
TEST(CleanDir, TrailingSeparatorAndDot) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {{"/a/", "/a"}, {"/a/.", "/a"}, {"/a/./", "/a"}, {"/a", "/a"}, {"/", ""},
                 {"/.", ""},    {"", ""},       {"a//", "a/"},   {".", "."},   {"/a/..", "/a/.."}};
    for (const auto& c : cases)
        EXPECT_EQ(CleanDir(c.path), c.expected) << c.path;
    // The cleaned root joins back into absolute paths.
    EXPECT_EQ(JoinPath(CleanDir("/"), "tools"), "/tools");
}

TEST(PathParts, SplitAndExpand) {
    // A file directly under the root keeps "/" as its folder, and a bare name has an empty one.
    EXPECT_EQ(ExtractFileDir("/a/b.txt"), "/a");
    EXPECT_EQ(ExtractFileDir("/b.txt"), "/");
    EXPECT_EQ(ExtractFileDir("b.txt"), "");
    EXPECT_EQ(ExtractFileName("/a/b.txt"), "b.txt");
    // Only the last suffix counts as the extension. A dot in a folder name ("/a.d/b") is no
    // extension, so ChangeFileExt appends one.
    EXPECT_EQ(ExtractFileExt("/a/b.tar.gz"), ".gz");
    EXPECT_EQ(ExtractFileExt("/a.d/b"), "");
    EXPECT_EQ(ChangeFileExt("/a/clip.flv", ".avi"), "/a/clip.avi");
    EXPECT_EQ(ChangeFileExt("/a.d/clip", ".avi"), "/a.d/clip.avi");
    EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
    // A relative path is resolved against the current folder.
    EXPECT_EQ(ExpandFileName("x/y"), GetCurrentDir() + "/x/y");
}

TEST(Folders, ExeTempAndDirectoryTests) {
    char exe[4096] = {};
    // readlink writes no terminating zero. The buffer starts zeroed and one byte is held back, so
    // exe is always a terminated string.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string exePath = exe;
    EXPECT_EQ(GetExeDir(), exePath.substr(0, exePath.rfind('/')));

    // A TMPDIR value is returned exactly as set, trailing slash included. An empty or unset TMPDIR
    // gives "/tmp", and each iteration sets the variable only for its own scope.
    for (const auto& [value, expected] :
         std::vector<std::pair<std::optional<std::string>, std::string>>{
             {"/var/tmp/x/", "/var/tmp/x/"}, {"", "/tmp"}, {std::nullopt, "/tmp"}}) {
        const morvek::test::ScopedEnv temp("TMPDIR", value);
        EXPECT_EQ(GetTempDir(), expected) << value.value_or("(unset)");
    }

    TempDir dir;
    WriteFile(dir / "f", "x");
    // IsDirectory is false for a file, a missing path and an empty string, and FileExists is false
    // for a folder.
    EXPECT_TRUE(IsDirectory(dir.str()));
    EXPECT_FALSE(IsDirectory((dir / "f").string()));
    EXPECT_FALSE(IsDirectory((dir / "missing").string()));
    EXPECT_FALSE(IsDirectory(""));
    EXPECT_TRUE(FileExists((dir / "f").string()));
    EXPECT_FALSE(FileExists(dir.str()));
}

class FindFilesTest : public ::testing::Test {
protected:
    // The tree holds three matching files at the top: one hidden and one with an upper-case
    // extension. It also has note.txt, a folder named c.ini that the pattern would match, and a
    // chain A/deep/deeper with one .ini file per level.
    void SetUp() override {
        for (const char* folder : {"b", "A", "A/deep", "A/deep/deeper", "c.ini"})
            std::filesystem::create_directories(dir / folder);
        for (const char* file : {"top.ini", "TOP2.INI", "note.txt", ".hidden.ini", "b/b.ini",
                                 "A/a.ini", "A/deep/d.ini", "A/deep/deeper/x.ini"})
            WriteFile(dir / file, "");
    }
    // Runs FindFiles with the pattern "*.ini", down to depth folder levels below start, and
    // returns what it appended.
    std::vector<std::string> Find(const std::string& start, int depth,
                                  const FindFilesCallback& callback = nullptr) {
        std::vector<std::string> found;
        FindFiles("*.ini", start, found, callback, depth);
        return found;
    }
    std::string root() const { return dir.str(); }
    TempDir dir;
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(FindFilesTest, DepthSortsFoldersAndSkipsFolderMatches) {
    std::string r = root();
    // Depth 0 searches the start folder only. The hidden file counts, the match ignores case
    // (TOP2.INI), and the folder c.ini is not returned.
    EXPECT_EQ(Sorted(Find(r, 0)),
              (std::vector<std::string>{r + "/.hidden.ini", r + "/TOP2.INI", r + "/top.ini"}));
    // A trailing separator on the start folder changes nothing.
    EXPECT_EQ(Find(r + "/", 0), Find(r, 0));
    // Folders in case-insensitive order: A before b.
    std::vector<std::string> one = Find(r, 1);
    ASSERT_EQ(one.size(), 5u);
    // The start folder's three files come first, then one level down: A/a.ini before b/b.ini.
    EXPECT_EQ(std::vector<std::string>(one.begin() + 3, one.end()),
              (std::vector<std::string>{r + "/A/a.ini", r + "/b/b.ini"}));
    // Each extra level adds one file: A/deep/d.ini at depth 2 (6) and A/deep/deeper/x.ini at depth
    // 3 (7).
    EXPECT_EQ(Find(r, 2).size(), 6u);
    EXPECT_EQ(Find(r, 3).size(), 7u);
    EXPECT_TRUE(Find(r + "/missing", 2).empty());
}

// The callback is asked about each folder before it is searched, and A comes before b. Returning
// false for b stops the search, so b.ini is never added and b is the last folder asked.
TEST_F(FindFilesTest, CallbackEndsTheSearch) {
    std::vector<std::string> asked;
    auto stopAtB = [&](const std::string& folder) {
        asked.push_back(folder);
        return folder != root() + "/b";
    };
    std::vector<std::string> found = Find(root(), 1, stopAtB);
    EXPECT_EQ(found.size(), 4u); // the root's three files and A/a.ini
    EXPECT_EQ(asked.back(), root() + "/b");
}

TEST_F(FindFilesTest, ListingHelpers) {
    std::vector<std::string> subdirs;
    // ListSubDirs lists folders only, including c.ini, in no guaranteed order; hence the Sort.
    ListSubDirs(root() + "/*", subdirs);
    EXPECT_EQ(Sorted(subdirs),
              (std::vector<std::string>{root() + "/A", root() + "/b", root() + "/c.ini"}));
    // ListFiles appends and keeps what the list already held. A missing folder adds nothing and
    // raises nothing.
    std::vector<std::string> files{"kept"};
    ListFiles("*.txt", root(), files);
    EXPECT_EQ(files, (std::vector<std::string>{"kept", root() + "/note.txt"}));
    ListFiles("*", root() + "/missing", files);
    EXPECT_EQ(files.size(), 2u);
}

TEST(FileOperations, SizeAndForcedDelete) {
    TempDir dir;
    std::string file = (dir / "f.bin").string();
    WriteFile(file, std::string(12345, 'x'));
    EXPECT_EQ(GetFileSize64(file), 12345);
    // A missing file, a folder and a named pipe all report size 0.
    EXPECT_EQ(GetFileSize64((dir / "missing").string()), 0);
    EXPECT_EQ(GetFileSize64(dir.str()), 0);
    // A named pipe must not block the caller.
    std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(GetFileSize64(fifo), 0);

    // Read-only for the owner; DeleteFileForce still removes it.
    chmod(file.c_str(), 0400);
    DeleteFileForce(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    DeleteFileForce(file); // silent when nothing is there
}

// The size comes from one stat; only the permission bits decide when the file must be opened
// to tell whether it can be read. The owner's bits bind the owner even when others may read.
TEST(FileOperations, SizeOfUnopenableFileRaises) {
    TempDir dir;
    // Permission bits do not stop the superuser, so these cases could not fail for root.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const struct {
        mode_t mode;
        bool raises;
    } cases[] = {{0, true}, {0044, true}, {0400, false}, {0004, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::string file = (dir / ("f" + std::to_string(c.mode))).string();
        WriteFile(file, "xyz");
        chmod(file.c_str(), c.mode);
        if (c.raises)
            EXPECT_THROW(GetFileSize64(file), std::system_error);
        else
            EXPECT_EQ(GetFileSize64(file), 3);
    }
}

TEST(FileOperations, CreateFolders) {
    TempDir dir;
    // ForceDirectories makes every missing level of a/b/c.
    EXPECT_TRUE(ForceDirectories((dir / "a/b/c").string()));
    EXPECT_TRUE(IsDirectory((dir / "a/b/c").string()));
    // CreateDir makes one level only: it fails when the parent x is missing. It reports true for a
    // folder that already exists.
    EXPECT_FALSE(CreateDir((dir / "x/y").string()));
    EXPECT_TRUE(CreateDir((dir / "x").string()));
    EXPECT_TRUE(CreateDir((dir / "x").string()));
}

} // namespace
