/*
 * Tests IniFile, which reads and writes INI text. Reads use case-insensitive section and key
 * lookup, first occurrence wins, quotes are stripped, values are cut at 2047 characters, and
 * integers and booleans are parsed. Writes edit matching lines in place and keep comments, blank
 * lines and keys nobody reads. Save replaces the file while leaving the old one whole on failure.
 * An IniFile is built from a path, which it reads if present, or from a path plus bytes held in
 * memory. Write, delete and erase calls change only that copy until Save or Render. Rendered text
 * always uses CRLF line ends.
 */
#include "platform/Ini.h"
#include "platform/IniText.h"
#include "support/HeapUse.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using morvek::platform::IniFile;
using morvek::test::ReadFile;
using morvek::test::TempDir;
using morvek::test::WriteFile;

namespace {

// Writes the bytes to s.ini and reopens them by path, so each test goes through a real file read.
IniFile Load(const TempDir& dir, const std::string& bytes) {
    WriteFile(dir / "s.ini", bytes);
    return IniFile((dir / "s.ini").string());
}

// Traced by the cases below: blanks around names and values are trimmed, and one matching pair of
// double or single quotes is removed while the blanks inside stay. Mixed or lone quotes are kept
// as text. The value starts after the first '='. The first "Name" line wins over the later "name".
// A second [main] is not merged, so Late is never found. A line starting with ';' is no key.
TEST(IniRead, PrivateProfileRules) {
    TempDir dir;
    IniFile ini = Load(dir, "; a comment\r\n"
                            "[Main]\r\n"
                            "Name =  padded value  \r\n"
                            "Quoted=\"  keeps inner blanks \"\r\n"
                            "Single='x'\r\n"
                            "Mixed=\"x'\r\n"
                            "TwoPairs=\"a\" \"b\"\r\n"
                            "Lone=\"\r\n"
                            "Empty=\r\n"
                            "Eq=a=b\r\n"
                            "name=second occurrence\r\n"
                            "[OTHER]\r\n"
                            "Key=other\r\n"
                            "[Broken\r\n"
                            "AfterBroken=still other\r\n"
                            "[main]\r\n"
                            "Late=from duplicate section\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"MAIN", "NAME", "padded value"},
        {"main", "quoted", "  keeps inner blanks "},
        {"Main", "Single", "x"},
        {"Main", "Mixed", "\"x'"},
        {"Main", "TwoPairs", "a\" \"b"},
        {"Main", "Lone", "\""},
        {"Main", "Empty", ""},
        {"Main", "Eq", "a=b"},
        {"other", "KEY", "other"},
        {"OTHER", "AfterBroken", "still other"}, // "[" without "]" starts no section
        {"Broken", "AfterBroken", "<default>"},
        {"Main", "Late", "<default>"},
        {"Main", "; a comment", "<default>"},
        {"Missing", "Key", "<default>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected)
            << c.section << "." << c.key;
    // An empty value still exists. ReadSections gives each section once, under its first spelling.
    // ReadSectionKeys lists the first section's keys once each, so the second "name" does not
    // appear.
    EXPECT_TRUE(ini.ValueExists("MAIN", "empty"));
    EXPECT_FALSE(ini.ValueExists("MAIN", "late"));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Main", "OTHER"}));
    EXPECT_EQ(ini.ReadSectionKeys("main"),
              (std::vector<std::string>{"Name", "Quoted", "Single", "Mixed", "TwoPairs", "Lone",
                                        "Empty", "Eq"}));
}

TEST(IniRead, LineEndsAndByteOrderMark) {
    // Each line end style is tried with a UTF-8 byte order mark in front and an empty line between
    // sections; all three must read the same.
    for (std::string end : {"\r\n", "\n", "\r"}) {
        TempDir dir;
        const std::string bytes =
            "\xEF\xBB\xBF[A]" + end + "x=1" + end + end + "[B]" + end + "y=two" + end;
        // The same bytes read from memory read as the file does.
        const IniFile read[] = {Load(dir, bytes), IniFile((dir / "unread.ini").string(), bytes)};
        for (const IniFile& ini : read) {
            EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
            EXPECT_EQ(ini.ReadString("B", "y", ""), "two");
            EXPECT_EQ(ini.ReadString("A", "y", "none"), "none");
        }
    }
}

// A missing file reads as empty: every read returns its default, and there are no sections.
TEST(IniRead, MissingFileReadsAsEmpty) {
    TempDir dir;
    IniFile ini((dir / "absent.ini").string());
    EXPECT_EQ(ini.ReadString("A", "b", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("A", "b", 7), 7);
    EXPECT_TRUE(ini.ReadBool("A", "b", true));
    EXPECT_TRUE(ini.ReadSections().empty());
}

// The cut counts UTF-8 characters. 2100 copies of a two-byte character come back as 2047 of them,
// 4094 bytes, with none split.
TEST(IniRead, ValueIsCutAt2047Characters) {
    TempDir dir;
    std::string ascii(3000, 'a');
    // "ż" takes two bytes: the cut must count characters and never split one.
    std::string wide;
    for (int i = 0; i < 2100; ++i)
        wide += "\xC5\xBC";
    IniFile ini = Load(dir, "[S]\nascii=" + ascii + "\nexact=" + std::string(2047, 'b') +
                                "\nwide=" + wide + "\nquoted=\"" + ascii + "\"\n");
    EXPECT_EQ(ini.ReadString("S", "ascii", ""), std::string(2047, 'a'));
    EXPECT_EQ(ini.ReadString("S", "exact", ""), std::string(2047, 'b'));
    EXPECT_EQ(ini.ReadString("S", "wide", ""), wide.substr(0, 2 * 2047));
    // Quotes are dropped before the cut, so the value keeps 2047 of its own characters.
    EXPECT_EQ(ini.ReadString("S", "quoted", ""), std::string(2047, 'a'));
}

// ReadInteger takes decimal with an optional sign and hex with 0x or 0X. Hex past the int range
// wraps, so 0xFFFFFFFF gives -1. The value is trimmed and unquoted before parsing. Trailing junk,
// a fraction, the decimal overflow 99999999999, a bare "0x" and an empty value all give the
// default.
TEST(IniRead, IntegersAndBooleans) {
    TempDir dir;
    IniFile ini = Load(dir, "[N]\n"
                            "dec=42\nneg=-17\nhex=0x1F\nupper=0XfF\ncolour=0x00683F2D\n"
                            "allbits=0xFFFFFFFF\nspaced= 12 \nquoted=\"8\"\n"
                            "junk=12abc\nword=true\nfloat=1.5\nhuge=99999999999\nbare0x=0x\n"
                            "plus=+5\nempty=\n"
                            "[B]\none=1\nzero=0\nseven=7\nminus=-1\nyes=yes\n");
    struct Case {
        const char* key;
        int expected;
    } ints[] = {{"dec", 42},         {"neg", -17},    {"hex", 31},    {"upper", 255},
                {"colour", 6831917}, {"allbits", -1}, {"spaced", 12}, {"quoted", 8},
                {"junk", -99},       {"word", -99},   {"float", -99}, {"huge", -99},
                {"bare0x", -99},     {"plus", 5},     {"empty", -99}, {"missing", -99}};
    for (const auto& c : ints)
        EXPECT_EQ(ini.ReadInteger("N", c.key, -99), c.expected) << c.key;
    // ReadBool is true for any nonzero integer and false for 0; a non-numeric or missing value
    // gives the default.
    struct BoolCase {
        const char* key;
        bool defaultValue;
        bool expected;
    } bools[] = {{"one", false, true},   {"zero", true, false},   {"seven", false, true},
                 {"minus", false, true}, {"yes", true, true},     {"yes", false, false},
                 {"absent", true, true}, {"absent", false, false}};
    for (const auto& c : bools)
        EXPECT_EQ(ini.ReadBool("B", c.key, c.defaultValue), c.expected) << c.key;
}

// "MAIN"/"width" matches [Main]/Width and rewrites that line while keeping the file's spelling. A
// new key goes after the last key line of its section, so Maximized lands before the trailing
// comment and blank line. A new section is appended after one blank line. The foreign line with
// its odd spacing is kept byte for byte, and Render returns what Save wrote.
TEST(IniWrite, KeepsForeignLinesAndUpdatesInPlace) {
    TempDir dir;
    WriteFile(dir / "s.ini", "; written by hand\n"
                             "[Main]\n"
                             "Unknown=keep me\n"
                             "Width=100\n"
                             "# another comment\n"
                             "\n"
                             "[Foreign]\n"
                             "x = untouched  \n");
    IniFile ini((dir / "s.ini").string());
    ini.WriteInteger("MAIN", "width", 640);
    ini.WriteBool("Main", "Maximized", true);
    ini.WriteString("Progress", "Left", "10");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ini.Render(), ReadFile(dir / "s.ini"));
    EXPECT_EQ(ReadFile(dir / "s.ini"), "; written by hand\r\n"
                                       "[Main]\r\n"
                                       "Unknown=keep me\r\n"
                                       "Width=640\r\n"
                                       "Maximized=1\r\n"
                                       "# another comment\r\n"
                                       "\r\n"
                                       "[Foreign]\r\n"
                                       "x = untouched  \r\n"
                                       "\r\n"
                                       "[Progress]\r\n"
                                       "Left=10\r\n");
    IniFile again((dir / "s.ini").string());
    EXPECT_EQ(again.ReadInteger("main", "WIDTH", 0), 640);
    EXPECT_TRUE(again.ReadBool("main", "maximized", false));
    EXPECT_EQ(again.ReadString("Foreign", "x", ""), "untouched");
}

// Only the first matching key in the first matching section changes; k=second and the later [a]
// stay. A brand-new file starts with its section header, with no blank line before it.
TEST(IniWrite, NewFileAndDuplicates) {
    TempDir dir;
    WriteFile(dir / "d.ini", "[A]\nk=first\nk=second\n[a]\nk=third\n");
    IniFile ini((dir / "d.ini").string());
    ini.WriteString("A", "K", "new");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(dir / "d.ini"), "[A]\r\nk=new\r\nk=second\r\n[a]\r\nk=third\r\n");

    IniFile fresh((dir / "new.ini").string());
    fresh.WriteString("S", "a", "1");
    fresh.WriteString("S", "b", "2");
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(ReadFile(dir / "new.ini"), "[S]\r\na=1\r\nb=2\r\n");
}

// Each CR and LF in a written value becomes a space, so "\r\n" turns into two spaces and no [Evil]
// section or x key appears on reading.
TEST(IniWrite, LineBreaksInValuesCannotForgeLines) {
    TempDir dir;
    IniFile ini((dir / "s.ini").string());
    ini.WriteString("S", "k", "a\r\n[Evil]\nx=1");
    ASSERT_TRUE(ini.Save());
    IniFile again((dir / "s.ini").string());
    EXPECT_FALSE(again.SectionExists("Evil"));
    EXPECT_EQ(again.ReadString("S", "k", ""), "a  [Evil] x=1");
}

// DeleteKey removes both k and K from [A], and EraseSection removes both [B] and [b]. A key
// written afterwards is appended after j as a new line.
TEST(IniWrite, DeleteKeyAndEraseSection) {
    TempDir dir;
    WriteFile(dir / "s.ini", "[A]\nk=1\nK=2\nj=3\n[B]\nx=1\n[b]\ny=2\n");
    IniFile ini((dir / "s.ini").string());
    ini.DeleteKey("a", "K");
    ini.EraseSection("B");
    EXPECT_FALSE(ini.ValueExists("A", "k"));
    EXPECT_EQ(ini.ReadString("A", "j", ""), "3");
    EXPECT_FALSE(ini.SectionExists("b"));
    ini.WriteString("A", "k", "back");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(dir / "s.ini"), "[A]\r\nj=3\r\nk=back\r\n");
}

// Lines nobody reads, a file full of them included, cost their own bytes and no more, and are
// written back as they were, between the pairs they stood among.
TEST(IniWrite, RunsOfBlankAndCommentLinesAreKeptAtTheirOwnBytes) {
    TempDir dir;
    // "=no key" has no name, so it is kept as text nobody reads. The new key goes after j=2 but
    // before the trailing blank line.
    WriteFile(dir / "s.ini", "; one\n\n  \t\n[A]\n# two\nk=1\n\n\n; three\n=no key\nj=2\n\n");
    IniFile ini((dir / "s.ini").string());
    ini.WriteString("A", "k", "10");
    ini.WriteString("A", "new", "3");
    ini.WriteString("B", "x", "4");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(dir / "s.ini"), "; one\r\n\r\n  \t\r\n[A]\r\n# two\r\nk=10\r\n\r\n\r\n"
                                       "; three\r\n=no key\r\nj=2\r\nnew=3\r\n\r\n[B]\r\nx=4\r\n");

    // The memory half needs heap figures from the C library's allocator; elsewhere it is skipped.
    if (!morvek::test::HeapCounted())
        GTEST_SKIP() << "the allocator's figures are not the C library's";
    // 2^20 newlines followed by one small section; the check allows under 2 bytes per line plus
    // 4096 bytes of overhead.
    constexpr std::size_t kLines = std::size_t{1} << 20;
    std::string blank(kLines, '\n');
    blank += "[A]\nk=1\n; comment\n";
    const std::size_t before = morvek::test::HeapBytesInUse();
    const IniFile large("s.ini", blank);
    const std::size_t kept = morvek::test::HeapBytesInUse() - before;
    EXPECT_EQ(large.ReadInteger("A", "k", 0), 1);
    EXPECT_LE(kept, 2 * kLines + 4096) << kept / kLines << " bytes a line";
}

// Larger than any settings file, profile or language file: not read, and never written over.
TEST(IniRead, FileOverTheLimitIsNeitherReadNorWrittenOver) {
    using morvek::platform::kIniFileLimitBytes;
    TempDir dir;
    // Each filler line is 1025 bytes. The loop adds lines while they fit, and spaces then pad the
    // text to exactly kIniFileLimitBytes, which must still be read.
    const std::string line = "; " + std::string(1022, 'x') + "\n";
    std::string atLimit = "[A]\nk=1\n";
    while (atLimit.size() + line.size() <= static_cast<std::size_t>(kIniFileLimitBytes))
        atLimit += line;
    atLimit.append(static_cast<std::size_t>(kIniFileLimitBytes) - atLimit.size(), ' ');
    WriteFile(dir / "at.ini", atLimit);
    const IniFile at((dir / "at.ini").string());
    EXPECT_FALSE(at.TooLarge());
    EXPECT_FALSE(morvek::platform::IniFileTooLarge((dir / "at.ini").string()));
    EXPECT_EQ(at.ReadInteger("A", "k", 0), 1);

    // One byte over the limit: the file reads as empty, and Save refuses with a message naming 16
    // MiB and leaves the bytes as they were. A missing file does not count as too large.
    const std::string over = atLimit + "\n";
    WriteFile(dir / "over.ini", over);
    IniFile ini((dir / "over.ini").string());
    EXPECT_TRUE(ini.TooLarge());
    EXPECT_TRUE(morvek::platform::IniFileTooLarge((dir / "over.ini").string()));
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 0);
    EXPECT_FALSE(ini.SectionExists("A"));
    ini.WriteString("A", "k", "2");
    std::string error;
    EXPECT_FALSE(ini.Save(&error));
    EXPECT_NE(error.find("16 MiB"), std::string::npos) << error;
    EXPECT_TRUE(ReadFile(dir / "over.ini") == over);
    EXPECT_FALSE(morvek::platform::IniFileTooLarge((dir / "missing.ini").string()));
}

// Counts the folder's entries, so a save that fails is seen to leave no temporary file behind.
std::size_t EntriesIn(const TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                  std::filesystem::directory_iterator()));
}

TEST(IniSave, KeepsPermissions) {
    TempDir dir;
    std::string path = (dir / "s.ini").string();
    WriteFile(path, "[A]\nk=old\n");
    // Save must keep the file's 0640 mode rather than give it new default permissions.
    chmod(path.c_str(), 0640);
    IniFile ini(path);
    ini.WriteString("A", "k", "new");
    ASSERT_TRUE(ini.Save());
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(IniSave, UnwritableFolderLeavesOldFileWhole) {
    TempDir dir;
    std::string path = (dir / "s.ini").string();
    WriteFile(path, "[A]\r\nk=new\r\n");
    IniFile ini(path);
    // The superuser can write into a read-only folder, which would make the save succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    chmod(dir.str().c_str(), 0500);
    ini.WriteString("A", "k", "newer");
    std::string error;
    EXPECT_FALSE(ini.Save(&error));
    EXPECT_FALSE(error.empty());
    // Write permission comes back before the checks, so the folder is back to normal for reading
    // and cleanup whatever Save did.
    chmod(dir.str().c_str(), 0700);
    EXPECT_EQ(ReadFile(path), "[A]\r\nk=new\r\n");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

// A file size limit makes the write fail half-way, the way a full disk does.
TEST(IniSave, FailedWriteLeavesOldFileWhole) {
    TempDir dir;
    std::string path = (dir / "s.ini").string();
    WriteFile(path, "[A]\nk=old\n");
    IniFile ini(path);
    ini.WriteString("A", "k", std::string(100000, 'x'));
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // SIGXFSZ is ignored so a write past the 4096-byte limit fails with an error instead of ending
    // the process. Limit and handler are restored before any check.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    bool saved_ok = ini.Save(&error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved_ok);
    EXPECT_NE(error.find("s.ini"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), "[A]\nk=old\n");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

// Saving through a link rewrites the file it points to, and the link stays a link.
TEST(IniSave, WritesThroughSymbolicLink) {
    TempDir dir;
    WriteFile(dir / "real.ini", "[A]\nk=1\n");
    std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
    IniFile ini((dir / "link.ini").string());
    ini.WriteString("A", "k", "2");
    ASSERT_TRUE(ini.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadFile(dir / "real.ini"), "[A]\r\nk=2\r\n");
}

// A path whose folder does not exist cannot be saved; Save returns false rather than creating
// folders.
TEST(IniSave, MissingFolderFails) {
    TempDir dir;
    IniFile ini((dir / "no" / "s.ini").string());
    ini.WriteString("A", "k", "1");
    EXPECT_FALSE(ini.Save());
}

} // namespace
