/*
 * Tests loading and saving the program's settings file. It covers when a start counts as the
 * first, how window geometry read back is pulled onto the screen, which keys keep their current
 * values when missing or invalid, how the language file and tool path overrides apply, and the
 * exact text a save writes. Each test builds a SettingsFixture in its own temporary folder and may
 * write an ini text there. It then loads or saves and checks the records it passed. Reading
 * another fixture's file calls LoadSettingsFromIni directly, so the reader keeps its own folders
 * and language directory.
 */
#include "rendomat/persistence/ProgramSettings.h"

#include "rendomat/localization/AppStrings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using morvek::test::ReadFile;
using morvek::test::TempDir;
using morvek::test::WriteFile;
using namespace rendomat;

namespace {

// Every load in this file is measured against this 1920x1080 screen, so the off-screen cases below
// are read against these two numbers.
constexpr ScreenSize kScreen{1920, 1080};

// A program folder with its settings file path, and the records a main window would pass.
struct SettingsFixture {
    TempDir dir;
    // Built from dir, so dir must stay declared above it: members initialize in declaration order.
    std::string ini = (dir / "rendomat.ini").string();
    TAppParams params;
    ProgramSettings settings;
    EncoderSettings encoder;
    TAppStrings strings;

    // Tool paths point into the temporary folder, and the language folder is created so tests can
    // drop language files in it. The geometry 100, 50, 900, 700 is what a load must leave alone
    // when the file lacks those keys.
    SettingsFixture() {
        params.AppDir = dir.str();
        params.ToolsDir = dir.str() + "/tools";
        params.LangDir = dir.str() + "/lang";
        params.FFmpegExe = params.ToolsDir + "/FFmpeg/ffmpeg";
        params.MediaInfoDll = params.ToolsDir + "/MediaInfo/libmediainfo.so.0";
        params.UseInternalAACEncoder = true;
        fs::create_directories(params.LangDir);
        settings.Left = 100;
        settings.Top = 50;
        settings.Width = 900;
        settings.Height = 700;
    }
    void Write(const std::string& text) { WriteFile(ini, text); }
    // Always the fixture's own file and kScreen; tests that read another fixture's file call
    // LoadSettingsFromIni themselves.
    void Load() { LoadSettingsFromIni(ini, params, settings, encoder, strings, kScreen); }
};

} // namespace

// CheckIniFile reports a first start unless MAIN.Left reads as zero. Section and key match
// regardless of case, and "0x0" counts as zero. Any other number, a value that is not a number, or
// a file holding only Top=0 all count as a first start.
TEST(ProgramSettings, FirstStartFlag) {
    struct Case {
        const char* file; // nullptr: no file
        bool firstStart;
    };
    const Case cases[] = {
        {nullptr, true},
        {"[MAIN]\nLeft=0\n", false},
        {"[main]\nleft=0x0\n", false},
        {"[MAIN]\nLeft=5\n", true},
        {"[MAIN]\nTop=0\n", true},
        {"[MAIN]\nLeft=abc\n", true},
    };
    for (const auto& c : cases) {
        SettingsFixture s;
        if (c.file != nullptr)
            s.Write(c.file);
        EXPECT_EQ(CheckIniFile(s.ini), c.firstStart) << (c.file ? c.file : "no file");
    }
}

// Left keeps -1920 through 1920 and resets to 0 beyond that, as 5000 and -3000 do, while -500
// stays. Top keeps 1080, but both 1081 and -1 become 0. Width 300 is raised to MainWindowMinWidth,
// and Height 1000 passes unchanged.
TEST(ProgramSettings, WindowPositionsFarOffTheScreenComeBackToZero) {
    struct Case {
        int left, top;
        int expectedLeft, expectedTop;
    };
    const Case cases[] = {
        {5000, 10, 0, 10},        {-3000, 10, 0, 10}, {-500, 10, -500, 10},
        {1920, 1080, 1920, 1080}, {1921, -1, 0, 0},   {-1920, 1081, -1920, 0},
    };
    for (const auto& c : cases) {
        SettingsFixture s;
        s.Write("[MAIN]\nLeft=" + std::to_string(c.left) + "\nTop=" + std::to_string(c.top) +
                "\nWidth=300\nHeight=1000\n");
        s.Load();
        EXPECT_EQ(s.settings.Left, c.expectedLeft) << c.left;
        EXPECT_EQ(s.settings.Top, c.expectedTop) << c.top;
        EXPECT_EQ(s.settings.Width, MainWindowMinWidth);
        EXPECT_EQ(s.settings.Height, 1000);
    }
}

// With no file, nothing is touched, not even a value such as OutputFormat that differs from its
// default.
TEST(ProgramSettings, MissingFileChangesNothing) {
    SettingsFixture s;
    s.encoder.MAIN.OutputFormat = OutputFormatKind::MPG;
    TAppParams params = s.params;
    ProgramSettings settings = s.settings;
    s.Load();
    EXPECT_EQ(s.params.FFmpegExe, params.FFmpegExe);
    EXPECT_EQ(s.settings.Left, settings.Left);
    EXPECT_EQ(s.encoder.MAIN.OutputFormat, OutputFormatKind::MPG);
}

// The expected text fixes the key order and CRLF line ends. Booleans are written as 0 or 1 and
// OutputFormat by its name. A blank line comes before [PROGRESS]. Progress is written as
// DontShowEncoderOutput, Left, Top, Width, Height.
TEST(ProgramSettings, SaveAndLoadRoundTripEveryKey) {
    SettingsFixture s;
    s.params.LanguageIni = "German.ini";
    s.params.UseInternalAACEncoder = false;
    s.settings.BottomPanelVisible = false;
    s.settings.OutputExists = 2;
    s.settings.AfterConversion = 1;
    s.settings.OutIn = false;
    s.settings.OutDir = "/home/u/out dir";
    s.settings.ColumnWidths = {10, 20, 30, 40, 50};
    s.settings.GridLines = false;
    s.settings.LastDir = s.dir.str();
    s.settings.AddFilesFilter = 3;
    s.settings.Progress = {true, 11, 12, 700, 300};
    s.encoder.MAIN.OutputFormat = OutputFormatKind::MPG;
    ASSERT_TRUE(SaveSettingsToIni(s.ini, s.params, s.settings, s.encoder));
    EXPECT_EQ(ReadFile(s.ini),
              "[MAIN]\r\nLanguageIni=German.ini\r\nMaximized=0\r\nLeft=100\r\nTop=50\r\n"
              "Width=900\r\nHeight=700\r\nBottomPanelVisible=0\r\ncbOutputExists=2\r\n"
              "cbAfterConversion=1\r\nOutIn=0\r\nOutDir=/home/u/out dir\r\nlvColumn1=10\r\n"
              "lvColumn2=20\r\nlvColumn3=30\r\nlvColumn4=40\r\nlvColumn5=50\r\nGridLines=0\r\n"
              "OutputFormat=MPG\r\nLastDir=" +
                  s.dir.str() +
                  "\r\ndlgOpenFilter=3\r\nUseInternalAACEncoder=0\r\n\r\n"
                  "[PROGRESS]\r\nDontShowEncoderOutput=1\r\nLeft=11\r\nTop=12\r\nWidth=700\r\n"
                  "Height=300\r\n");

    SettingsFixture t;
    // Loading first from t's own empty folder leaves t's defaults in place. The next call then
    // overlays only what s's file holds.
    t.Load(); // another folder: no file there
    LoadSettingsFromIni(s.ini, t.params, t.settings, t.encoder, t.strings, kScreen);
    EXPECT_EQ(t.params.LanguageIni, "German.ini");
    EXPECT_FALSE(t.params.UseInternalAACEncoder);
    EXPECT_FALSE(t.settings.BottomPanelVisible);
    EXPECT_EQ(t.settings.OutputExists, 2);
    EXPECT_EQ(t.settings.AfterConversion, 1);
    EXPECT_FALSE(t.settings.OutIn);
    EXPECT_EQ(t.settings.OutDir, "/home/u/out dir");
    EXPECT_EQ(t.settings.ColumnWidths, s.settings.ColumnWidths);
    EXPECT_FALSE(t.settings.GridLines);
    EXPECT_EQ(t.settings.LastDir, s.dir.str());
    EXPECT_EQ(t.settings.AddFilesFilter, 3);
    EXPECT_EQ(t.encoder.MAIN.OutputFormat, OutputFormatKind::MPG);

    ProgressWindowSettings progress;
    // The progress window section is read by its own call. Left and Top, saved as 11 and 12, stay
    // at 0.
    LoadProgressSettings(s.ini, progress);
    EXPECT_TRUE(progress.DontShowEncoderOutput);
    EXPECT_EQ(progress.Left, 0); // written, never read back
    EXPECT_EQ(progress.Top, 0);
    EXPECT_EQ(progress.Width, 700);
    EXPECT_EQ(progress.Height, 300);
}

// A maximized save writes Maximized=1 but leaves the Left, Top, Width and Height already in the
// file. So -8, -8 and the 900 width never reach it, and a later restore gets the last normal
// geometry, 10, 20, 640, 480.
TEST(ProgramSettings, MaximizedSaveKeepsTheLastNormalGeometry) {
    SettingsFixture s;
    s.Write("[MAIN]\r\nLeft=10\r\nTop=20\r\nWidth=640\r\nHeight=480\r\n");
    s.settings.Maximized = true;
    s.settings.Left = -8;
    s.settings.Top = -8;
    ASSERT_TRUE(SaveSettingsToIni(s.ini, s.params, s.settings, s.encoder));

    SettingsFixture t;
    LoadSettingsFromIni(s.ini, t.params, t.settings, t.encoder, t.strings, kScreen);
    EXPECT_TRUE(t.settings.Maximized);
    EXPECT_EQ(t.settings.Left, 10);
    EXPECT_EQ(t.settings.Top, 20);
    EXPECT_EQ(t.settings.Width, 640);
    EXPECT_EQ(t.settings.Height, 480);
}

// Once a file exists, missing keys reset OutputFormat to AVI and both BottomPanelVisible and
// UseInternalAACEncoder to true. OutputExists and Left keep whatever the caller held.
TEST(ProgramSettings, DefaultsOfKeysMissingFromAnExistingFile) {
    SettingsFixture s;
    s.Write("[MAIN]\nLanguageIni=\n");
    s.encoder.MAIN.OutputFormat = OutputFormatKind::MPG;
    s.settings.BottomPanelVisible = false;
    s.params.UseInternalAACEncoder = false;
    s.settings.OutputExists = 1;
    s.Load();
    EXPECT_EQ(s.encoder.MAIN.OutputFormat, OutputFormatKind::AVI);
    EXPECT_TRUE(s.settings.BottomPanelVisible);
    EXPECT_TRUE(s.params.UseInternalAACEncoder);
    EXPECT_EQ(s.settings.OutputExists, 1);
    EXPECT_EQ(s.settings.Left, 100);
}

// cbOutputExists=5 and cbAfterConversion=-1 are ignored, leaving 1 and 2. With dlgOpenFilter=4 the
// filter ends as AllSupportedFilesFilter.
TEST(ProgramSettings, ChoicesOutsideTheirListsKeepTheCurrentValue) {
    SettingsFixture s;
    s.Write("[MAIN]\ncbOutputExists=5\ncbAfterConversion=-1\ndlgOpenFilter=4\n");
    s.settings.OutputExists = 1;
    s.settings.AfterConversion = 2;
    s.Load();
    EXPECT_EQ(s.settings.OutputExists, 1);
    EXPECT_EQ(s.settings.AfterConversion, 2);
    EXPECT_EQ(s.settings.AddFilesFilter, AllSupportedFilesFilter);
}

// A LastDir whose folder does not exist is not taken; the caller's value stays.
TEST(ProgramSettings, LastDirMustNameAnExistingFolder) {
    SettingsFixture s;
    s.settings.LastDir = "/program";
    s.Write("[MAIN]\nLastDir=" + s.dir.str() + "/deleted\n");
    s.Load();
    EXPECT_EQ(s.settings.LastDir, "/program");
}

// The chosen language file is applied over English strings that the load resets first. That is why
// Done returns to "Done" rather than keeping the left-over text.
TEST(ProgramSettings, LanguageFileIsLoadedOverEnglish) {
    SettingsFixture s;
    WriteFile(s.params.LangDir + "/German.ini", "[MAIN]\nReady=Bereit\n");
    s.strings.Main.Done = "left over";
    s.Write("[MAIN]\nLanguageIni=German.ini\n");
    s.Load();
    EXPECT_EQ(s.params.LanguageIni, "German.ini");
    EXPECT_EQ(s.strings.Main.Ready, "Bereit");
    EXPECT_EQ(s.strings.Main.Done, "Done");

    // A language file that is not there is still stored as the choice, and the strings fall back
    // to English.
    s.Write("[MAIN]\nLanguageIni=Klingon.ini\n");
    s.Load();
    EXPECT_EQ(s.params.LanguageIni, "Klingon.ini");
    EXPECT_EQ(s.strings.Main.Ready, "Ready");
}

// An ffmpeg key is taken only when it names an existing file. ToolsDir is taken only when it names
// a folder, and is normalized by dropping "./" and the trailing slash. When the override is
// rejected and the built-in path has no file either, FFmpegExe becomes the bare "ffmpeg".
TEST(ProgramSettings, PathOverrides) {
    SettingsFixture s;
    fs::create_directories(s.dir / "other tools");
    WriteFile(s.dir / "my-ffmpeg", "");
    WriteFile(s.dir / "a-file", "");
    struct Case {
        std::string lines;
        std::string ffmpeg;
        std::string toolsDir;
    };
    const std::string d = s.dir.str();
    const std::string defaultTools = s.params.ToolsDir;
    const Case cases[] = {
        {"ffmpeg=" + d + "/my-ffmpeg\nToolsDir=" + d + "/other tools/./\n", d + "/my-ffmpeg",
         d + "/other tools"},
        {"ffmpeg=" + d + "/missing\nToolsDir=" + d + "/a-file\n", "ffmpeg", defaultTools},
        {"ToolsDir=" + d + "/nowhere\n", "ffmpeg", defaultTools}, // built-in path: no file
    };
    for (const auto& c : cases) {
        SettingsFixture t;
        t.params.ToolsDir = defaultTools;
        WriteFile(s.ini, "[MAIN]\n" + c.lines);
        LoadSettingsFromIni(s.ini, t.params, t.settings, t.encoder, t.strings, kScreen);
        EXPECT_EQ(t.params.FFmpegExe, c.ffmpeg) << c.lines;
        EXPECT_EQ(t.params.ToolsDir, c.toolsDir) << c.lines;
    }

    // The built-in encoder path is kept, expanded, when a file is there.
    SettingsFixture u;
    fs::create_directories(u.dir / "tools" / "FFmpeg");
    WriteFile(u.params.FFmpegExe, "");
    u.params.FFmpegExe = u.dir.str() + "/tools/./FFmpeg/ffmpeg";
    u.params.MediaInfoDll = "relative/lib.so";
    u.Write("[MAIN]\nGridLines=1\n");
    u.Load();
    EXPECT_EQ(u.params.FFmpegExe, u.dir.str() + "/tools/FFmpeg/ffmpeg");
    // A relative MediaInfoDll is made absolute against the process's current working directory.
    EXPECT_EQ(u.params.MediaInfoDll, (fs::current_path() / "relative/lib.so").string());
}

// SaveSettingsToIni returns false when the folder is missing; the test would fail on an exception
// escaping.
TEST(ProgramSettings, FailedWriteIsReportedNotThrown) {
    SettingsFixture s;
    EXPECT_FALSE(SaveSettingsToIni(s.dir.str() + "/no/such/folder/rendomat.ini", s.params,
                                   s.settings, s.encoder));
}
