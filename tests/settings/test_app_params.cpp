/*
 * Tests how InitAppParams lays out paths from a program folder, and how the encoder lookup, temp
 * names, the not-found text and the profiles folder build on that layout. Shipped tools,
 * translations and data are read below the program folder. Settings and profiles stay beside the
 * program only while UserDir is empty. The tests tie that to a writable folder without the install
 * marker; otherwise settings go to a per-user folder taken from XDG_CONFIG_HOME or HOME.
 * Environment, current folder and clock are swapped by scoped helpers that restore them when they
 * go, so each case starts again from InitAppParams.
 */
#include "common/RB_FileSystem.h"
#include "platform/SettingsFolder.h"
#include "rendomat/settings/AppParams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace rendomat;
using morvek::platform::LocalDateTime;
using morvek::test::ScopedEnv;
using morvek::test::TempDir;
using morvek::test::WriteFile;
namespace fs = std::filesystem;

namespace {

using morvek::test::ScopedCwd;

// Creates a shell script that exits 0, making missing parent folders first; mode 0755 sets the
// execute bit that the encoder lookup checks for.
void MakeExecutable(const fs::path& file) {
    fs::create_directories(file.parent_path());
    WriteFile(file, "#!/bin/sh\nexit 0\n");
    chmod(file.c_str(), 0755);
}

// A trailing slash on the folder is dropped, and "/" gives an empty AppDir, so every path then
// starts with "/tools", "/lang" and so on.
TEST(InitAppParams, LayoutBelowProgramFolder) {
    struct Case {
        const char* programDir;
        const char* app;
    } cases[] = {{"/opt/conv", "/opt/conv"}, {"/opt/conv/", "/opt/conv"}, {"/", ""}};
    for (const auto& c : cases) {
        TAppParams p;
        // These fields are preset to stale values to show that InitAppParams resets them rather
        // than keeping them.
        p.TwoPassTempDir = "left over";
        p.LanguageIni = "German.ini";
        InitAppParams(p, c.programDir);
        const std::string a = c.app;
        EXPECT_EQ(p.AppDir, a);
        EXPECT_EQ(p.ToolsDir, a + "/tools");
        EXPECT_EQ(p.LangDir, a + "/lang");
        EXPECT_EQ(p.DataDir, a + "/data");
        EXPECT_EQ(p.FFmpegExe, a + "/tools/FFmpeg/ffmpeg");
        EXPECT_EQ(p.MediaInfoDll, a + "/tools/MediaInfo/libmediainfo.so.0");
        // The root is a program folder only its owner may write to.
        const std::string s = p.UserDir.empty() ? a : p.UserDir;
        EXPECT_EQ(p.IniFile, s + "/rendomat.ini");
        EXPECT_EQ(p.FourccTagsFile, a + "/data/fourcc_video_tags.txt");
        EXPECT_EQ(p.AudioBitratesFile, a + "/data/audio_bitrates.txt");
        EXPECT_EQ(p.ResolutionsFile, a + "/data/resolutions.txt");
        EXPECT_EQ(p.ProfilesDir, s + "/profiles");
        EXPECT_EQ(p.LastSessionProfile, s + "/profiles/__Last.ini");
        EXPECT_EQ(p.TwoPassTempDir, "");
        EXPECT_EQ(p.LanguageIni, "");
        EXPECT_TRUE(p.UseInternalAACEncoder);
    }
    // Without a folder argument, InitAppParams uses the executable's own folder.
    TAppParams p;
    InitAppParams(p);
    EXPECT_EQ(p.AppDir, morvek::GetExeDir());
}

// An installed program cannot write beside itself: what it writes goes to the user's folder,
// what it ships is still read from the program folder.
TEST(InitAppParams, ReadOnlyProgramFolderKeepsSettingsInTheUserFolder) {
    TempDir dir;
    const fs::path program = dir / "program";
    fs::create_directories(program);
    ScopedEnv home("HOME", (dir / "home").string());
    TAppParams writable;
    // A writable folder without the marker keeps settings beside the program: UserDir and
    // ShippedProfilesDir stay empty, and only the program's lang folder is searched.
    InitAppParams(writable, program.string());
    EXPECT_EQ(writable.UserDir, "");
    EXPECT_EQ(writable.IniFile, program.string() + "/rendomat.ini");
    EXPECT_EQ(writable.ShippedProfilesDir, "");
    EXPECT_EQ(LanguageFolders(writable), std::vector<std::string>{program.string() + "/lang"});

    // Removing write permission moves settings to the user folder. An absolute XDG_CONFIG_HOME is
    // used as it is; a relative or empty one falls back to HOME/.config. In both cases the same
    // subfolder is appended.
    chmod(program.c_str(), 0555);
    struct Case {
        std::string configHome;
        std::string userDir;
    } cases[] = {{(dir / "cfg").string(), (dir / "cfg" / "morvek").string()},
                 {"relative/cfg", (dir / "home" / ".config" / "morvek").string()},
                 {"", (dir / "home" / ".config" / "morvek").string()}};
    for (const auto& c : cases) {
        // Declared inside the loop, so each case sets its own value and the variable is restored
        // at the end of that iteration.
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        TAppParams p;
        InitAppParams(p, program.string());
        const std::string& u = c.userDir;
        EXPECT_EQ(p.UserDir, u) << c.configHome;
        EXPECT_EQ(p.AppDir, program.string());
        EXPECT_EQ(p.IniFile, u + "/rendomat.ini");
        EXPECT_EQ(p.ProfilesDir, u + "/profiles");
        EXPECT_EQ(p.LastSessionProfile, u + "/profiles/__Last.ini");
        EXPECT_EQ(p.ShippedProfilesDir, program.string() + "/profiles");
        EXPECT_EQ(p.LangDir, program.string() + "/lang");
        EXPECT_EQ(p.DataDir, program.string() + "/data");
        // The user's lang folder is listed before the shipped one.
        EXPECT_EQ(LanguageFolders(p),
                  (std::vector<std::string>{u + "/lang", program.string() + "/lang"}));
        // Made on demand, with the folders above it.
        EnsureProfilesDir(p);
        EXPECT_TRUE(fs::is_directory(p.ProfilesDir));
    }
    // Profiles were made only in the user folder, never inside the read-only program folder.
    EXPECT_FALSE(fs::exists(program / "profiles"));
    chmod(program.c_str(), 0755);
}

// An installed program is known by the install's marker, not by write permission: whoever runs
// it (the superuser may write beside it) keeps its settings in the user's folder.
TEST(InitAppParams, InstalledProgramKeepsSettingsInTheUserFolderThoughItsFolderIsWritable) {
    TempDir dir;
    const fs::path program = dir / "program";
    fs::create_directories(program);
    // An empty regular file with the marker's name marks an install, even though the folder stays
    // writable.
    WriteFile(program / morvek::platform::InstalledMarkerName, "");
    ScopedEnv home("HOME", (dir / "home").string());
    // nullopt unsets the variable, so the HOME/.config fallback applies.
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    TAppParams p;
    InitAppParams(p, program.string());
    const std::string u = (dir / "home" / ".config" / "morvek").string();
    EXPECT_EQ(p.UserDir, u);
    EXPECT_EQ(p.IniFile, u + "/rendomat.ini");
    EXPECT_EQ(p.LastSessionProfile, u + "/profiles/__Last.ini");
    EXPECT_EQ(p.ShippedProfilesDir, program.string() + "/profiles");

    // A folder of that name is no marker.
    fs::remove(program / morvek::platform::InstalledMarkerName);
    fs::create_directories(program / morvek::platform::InstalledMarkerName);
    // Reusing p shows that each call computes UserDir again instead of keeping the earlier result.
    InitAppParams(p, program.string());
    EXPECT_EQ(p.UserDir, "");
}

TEST(InitAppParams, Colours) {
    TAppParams p;
    InitAppParams(p, "/x");
    EXPECT_EQ(ColorToRgb(p.ProgressColour), (TRgb{0x2D, 0x3F, 0x68}));
    EXPECT_EQ(ColorToRgb(p.FirstPassColour), (TRgb{0, 0, 255}));
    EXPECT_EQ(ColorToRgb(p.StatusOkColour), (TRgb{0, 0, 255}));
    EXPECT_EQ(ColorToRgb(p.StatusErrorColour), (TRgb{255, 0, 0}));
    // RgbToColor puts red in the low byte and blue in the third: 0x68 * 65536 + 0x3F * 256 + 0x2D
    // = 6815744 + 16128 + 45 = 6831917.
    EXPECT_EQ(RgbToColor(0x2D, 0x3F, 0x68), 6831917u);
}

// Each test gets a fresh temp folder with a cwd subfolder, and params laid out below dir/app. The
// bundled encoder there does not exist until a test makes it.
class FFmpegPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "cwd");
        InitAppParams(params, (dir / "app").string());
    }
    TempDir dir;
    TAppParams params;
};

// The lookup order is: the configured FFmpegExe if it is an executable file, then the bundled
// tools/FFmpeg/ffmpeg, then the search path.
TEST_F(FFmpegPathTest, ConfiguredThenBundledThenSearchPath) {
    ScopedCwd cwd(dir / "cwd");
    MakeExecutable(dir / "cwd" / "enc");
    MakeExecutable(dir / "bin" / "ffmpeg");
    // The search path holds a folder that does not exist and an empty entry between the two
    // colons; the lookup has to step past both to reach dir/bin.
    ScopedEnv path("PATH", (dir / "empty").string() + "::" + (dir / "bin").string());

    params.FFmpegExe = "enc"; // relative: expanded against the current folder
    EXPECT_EQ(GetFFmpegPath(params), (dir / "cwd" / "enc").string());
    // The folder sub does not exist, so this match shows the path is normalised by its text, not
    // resolved through the file system.
    params.FFmpegExe = "./sub/../enc";
    EXPECT_EQ(GetFFmpegPath(params), (dir / "cwd" / "enc").string());

    params.FFmpegExe = "missing";
    EXPECT_EQ(GetFFmpegPath(params), (dir / "bin" / "ffmpeg").string());

    // Now that the bundled encoder exists, it is chosen ahead of the one on the search path.
    MakeExecutable(dir / "app" / "tools" / "FFmpeg" / "ffmpeg");
    EXPECT_EQ(GetFFmpegPath(params), (dir / "app" / "tools" / "FFmpeg" / "ffmpeg").string());
}

TEST_F(FFmpegPathTest, NothingFoundGivesEmpty) {
    ScopedCwd cwd(dir / "cwd");
    // A folder named like the encoder is not the encoder; neither is a file without the
    // execute permission in the search path, nor one in the current folder reached through
    // an empty PATH entry.
    fs::create_directories(dir / "app" / "tools" / "FFmpeg" / "ffmpeg");
    fs::create_directories(dir / "bin");
    WriteFile(dir / "bin" / "ffmpeg", "not executable");
    MakeExecutable(dir / "cwd" / "ffmpeg");
    // The leading colon makes an empty first entry, which must not stand for the current folder.
    ScopedEnv path("PATH", ":" + (dir / "bin").string());
    // An absolute configured path that does not exist falls through to the other places, and each
    // of them fails here.
    params.FFmpegExe = (dir / "nowhere" / "ffmpeg").string();
    EXPECT_EQ(GetFFmpegPath(params), "");
    params.FFmpegExe = "";
    EXPECT_EQ(GetFFmpegPath(params), "");
}

// The folder and the stamp are joined with exactly one slash, whether or not the folder ends in
// one. Fields are zero-padded, and milliseconds take three digits, so 42 becomes .042.
TEST(MakeTempName, StampFromLocalTime) {
    LocalDateTime t{2013, 4, 3, 9, 5, 7, 42};
    EXPECT_EQ(MakeTempName("/tmp/", t), "/tmp/Morvek_Rendomat_2013-04-03@09_05_07.042");
    EXPECT_EQ(MakeTempName("/", t), "/Morvek_Rendomat_2013-04-03@09_05_07.042");
    LocalDateTime late{2099, 12, 31, 23, 59, 59, 999};
    EXPECT_EQ(MakeTempName("/t", late), "/t/Morvek_Rendomat_2099-12-31@23_59_59.999");

    // With no arguments, the folder comes from TMPDIR and the time from the platform clock;
    // ScopedTestClock replaces that clock while it is in scope.
    ScopedEnv tmp("TMPDIR", "/var/tmp/");
    {
        morvek::platform::ScopedTestClock clock([&] { return t; });
        // Two calls within the same millisecond give the same name.
        EXPECT_EQ(MakeTempName(), "/var/tmp/Morvek_Rendomat_2013-04-03@09_05_07.042");
        EXPECT_EQ(MakeTempName(), MakeTempName());
    }
    // The real clock gives the same shape: digits where the fixed stamp has digits.
    std::string shape = "/var/tmp/Morvek_Rendomat_2013-04-03@09_05_07.042";
    std::string name = MakeTempName();
    ASSERT_EQ(name.size(), shape.size()) << name;
    // Each position must be a digit exactly where the fixed stamp has one, and equal to it
    // everywhere else.
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool digit = shape[i] >= '0' && shape[i] <= '9';
        EXPECT_EQ(digit, name[i] >= '0' && name[i] <= '9') << name;
        if (!digit) {
            EXPECT_EQ(name[i], shape[i]) << name;
        }
    }
}

// The two %s placeholders take the archive name and then the product name. The two characters
// backslash-n in the template become CR LF.
TEST(FFmpegNotFoundText, NamesArchiveAndProduct) {
    EXPECT_EQ(
        FFmpegNotFoundText("Extract all of %s.\\nGet %s from our site."),
        "Extract all of Morvek_Rendomat_Converter.zip.\r\nGet Morvek Rendomat from our site.");
}

// A second call keeps files already in the folder. When the folder above ProfilesDir is missing,
// nothing is made here, unlike the user-folder case, where the parents are created.
TEST(EnsureProfilesDir, CreatesOneLevelOnly) {
    TempDir dir;
    TAppParams p;
    InitAppParams(p, dir.str());
    EnsureProfilesDir(p);
    EXPECT_TRUE(fs::is_directory(dir / "profiles"));
    WriteFile(dir / "profiles" / "mine.ini", "[MAIN]\n");
    EnsureProfilesDir(p);
    EXPECT_TRUE(fs::exists(dir / "profiles" / "mine.ini"));

    InitAppParams(p, (dir / "missing" / "app").string());
    EnsureProfilesDir(p); // the parent is missing: ignored
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

} // namespace
