// Settings, profile, list and language files that are damaged (cut short, binary, 100 MB, a
// 10 000-character line), a list naming 10 000 missing files, and files written onto a full
// file system: each is read or refused as documented, quickly, without a crash.

#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/ProgramSettings.h"
#include "support/FaultSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using morvek::test::ReadFile;
using morvek::test::TempDir;
using morvek::test::WriteFile;
using namespace rendomat;

namespace {

enum class Damage { Truncated, Binary, Huge, LongLine };
constexpr Damage kDamages[] = {Damage::Truncated, Damage::Binary, Damage::Huge, Damage::LongLine};

const char* Name(Damage d) {
    switch (d) {
    case Damage::Truncated:
        return "truncated";
    case Damage::Binary:
        return "binary";
    case Damage::Huge:
        return "huge";
    case Damage::LongLine:
        return "long line";
    }
    return "?";
}

constexpr std::uintmax_t kHugeSize = 100u << 20;
const std::string kLongValue(10000, 'v');

// A file of the given kind. Truncated is `valid` (a well-formed file) cut after the first three
// characters of its last line, inside the key name or path; Huge is `valid` followed by a hole of
// NUL bytes up to 100 MB (sparse, so made at once); LongLine is `longLine` as it is; Binary is 64
// KiB of fixed random bytes.
void WriteDamaged(const fs::path& file, Damage damage, const std::string& valid,
                  const std::string& longLine) {
    switch (damage) {
    case Damage::Truncated:
        WriteFile(file, valid.substr(0, valid.rfind('\n', valid.size() - 2) + 4));
        break;
    case Damage::Binary: {
        std::mt19937 random(12);
        std::string bytes(64 * 1024, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFF);
        WriteFile(file, bytes);
        break;
    }
    case Damage::Huge:
        WriteFile(file, valid);
        fs::resize_file(file, kHugeSize);
        break;
    case Damage::LongLine:
        WriteFile(file, longLine);
        break;
    }
}

struct SettingsFixture {
    TempDir dir;
    std::string ini = (dir / "rendomat.ini").string();
    TAppParams params;
    ProgramSettings settings;
    EncoderSettings encoder;
    TAppStrings strings;

    SettingsFixture() {
        params.AppDir = dir.str();
        params.ToolsDir = dir.str() + "/tools";
        params.LangDir = dir.str() + "/lang";
        params.FFmpegExe = params.ToolsDir + "/FFmpeg/ffmpeg";
        fs::create_directories(params.LangDir);
    }
    void Load() { LoadSettingsFromIni(ini, params, settings, encoder, strings, {1920, 1080}); }
};

} // namespace

// Every key before the damage is taken, a key cut short or lost keeps its current value, a
// value over 2047 characters is cut to 2047. A file larger than any settings file (16 MiB) is
// not read, and the close does not write over it.
TEST(BrokenFiles, SettingsFile) {
    const std::string valid = "[MAIN]\r\nOutDir=/videos\r\nOutIn=0\r\ncbOutputExists=2\r\n";
    for (Damage damage : kDamages) {
        SCOPED_TRACE(Name(damage));
        SettingsFixture s;
        WriteDamaged(s.ini, damage, valid,
                     "[MAIN]\r\nOutDir=" + kLongValue + "\r\ncbOutputExists=2\r\n");
        s.Load();
        if (damage == Damage::Binary) {
            EXPECT_TRUE(s.settings.OutIn) << "a key the bytes do not hold keeps its value";
            continue;
        }
        if (damage == Damage::Huge) {
            EXPECT_TRUE(s.settings.OutIn);
            EXPECT_EQ(s.settings.OutputExists, 0);
            EXPECT_FALSE(SaveSettingsToIni(s.ini, s.params, s.settings, s.encoder));
            EXPECT_EQ(fs::file_size(s.ini), kHugeSize);
            continue;
        }
        EXPECT_EQ(s.settings.OutDir,
                  damage == Damage::LongLine ? kLongValue.substr(0, 2047) : "/videos");
        EXPECT_EQ(s.settings.OutIn, damage == Damage::LongLine);
        EXPECT_EQ(s.settings.OutputExists, damage == Damage::Truncated ? 0 : 2);
        // The close writes the file back, and what was read comes back from it.
        ASSERT_TRUE(SaveSettingsToIni(s.ini, s.params, s.settings, s.encoder));
        SettingsFixture again;
        LoadSettingsFromIni(s.ini, again.params, again.settings, again.encoder, again.strings,
                            {1920, 1080});
        EXPECT_EQ(again.settings.OutDir, s.settings.OutDir);
    }
}

TEST(BrokenFiles, ProfileFile) {
    const std::string valid =
        "[AUDIO]\r\nVolume=250\r\n[ADVANCED]\r\nAdditionalParams=-vf yadif\r\n";
    for (Damage damage : kDamages) {
        SCOPED_TRACE(Name(damage));
        TempDir dir;
        const fs::path file = dir / "p.ini";
        WriteDamaged(file, damage, valid,
                     "[AUDIO]\r\nVolume=250\r\n[ADVANCED]\r\nAdditionalParams=" + kLongValue +
                         "\r\n");
        EncoderSettings settings;
        LoadProfile(file.string(), settings);
        if (damage == Damage::Binary) {
            EXPECT_GE(settings.AUDIO.Volume, MinVolume);
            EXPECT_LE(settings.AUDIO.Volume, MaxVolume);
            continue;
        }
        if (damage == Damage::Huge) { // not read: the settings stay as they were
            EXPECT_EQ(settings.AUDIO.Volume, EncoderSettings{}.AUDIO.Volume);
            EXPECT_EQ(settings.ADVANCED.AdditionalParams,
                      EncoderSettings{}.ADVANCED.AdditionalParams);
            continue;
        }
        EXPECT_EQ(settings.AUDIO.Volume, 250);
        std::vector<std::string> params;
        if (damage == Damage::LongLine)
            params = {kLongValue.substr(0, 2047)};
        EXPECT_EQ(settings.ADVANCED.AdditionalParams, params);
    }
}

// Rows are added up to the damage; reading stops at a NUL byte, so the 100 MB hole costs
// nothing; a name that is no supported file (a cut extension, random bytes) is left out.
TEST(BrokenFiles, ListFile) {
    const std::string valid = "/videos/a.avi\r\n/videos/b.mkv\r\n";
    const std::string longName = "/videos/" + std::string(10000, 'n') + ".avi";
    for (Damage damage : kDamages) {
        SCOPED_TRACE(Name(damage));
        TempDir dir;
        const fs::path file = dir / "list.lst";
        WriteDamaged(file, damage, valid, longName + "\r\n/videos/c.flv\r\n");
        InputFileList list;
        list.LoadFileList(file.string());
        std::vector<std::string> paths;
        for (const auto& entry : list.Entries()) {
            paths.push_back(entry.FullPath());
            EXPECT_EQ(entry.Texts.FileName.find_first_of(std::string("/\r\n\0", 4)),
                      std::string::npos);
        }
        std::vector<std::string> expected;
        if (damage == Damage::Truncated)
            expected = {"/videos/a.avi"};
        else if (damage == Damage::Huge)
            expected = {"/videos/a.avi", "/videos/b.mkv"};
        else if (damage == Damage::LongLine)
            expected = {longName, "/videos/c.flv"};
        if (damage != Damage::Binary) {
            EXPECT_EQ(paths, expected);
        }
    }
}

// Every missing file becomes a checked row of zero bytes, ready to convert.
TEST(BrokenFiles, ListOfTenThousandMissingFiles) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += (dir / "gone" / ("clip" + std::to_string(i) + ".flv")).string() + "\r\n";
    WriteFile(dir / "many.lst", text);
    InputFileList list;
    list.SetReadyText("Ready");
    list.LoadFileList((dir / "many.lst").string());
    ASSERT_EQ(list.Count(), 10000);
    EXPECT_EQ(list.GetCheckedCount(), 10000);
    EXPECT_EQ(list.Entry(9999).Number, 10000);
    EXPECT_EQ(list.Entry(9999).Texts.FileName, "clip9999.flv");
    EXPECT_EQ(list.Entry(0).Texts.SizeText, list.Entry(9999).Texts.SizeText);
    EXPECT_EQ(list.Entry(0).Texts.Status, "Ready");
}

// A damaged language file gives a mixed window: what it holds up to the damage, English for the
// rest, and no text over 2047 characters. One larger than any language file is not read.
TEST(BrokenFiles, LanguageFile) {
    const std::string valid = "[INFO]\r\nLangName_InEnglish=Test\r\n[MAIN]\r\nactConvert="
                              "Umwandeln\r\nactExit=Beenden\r\n";
    const TAppStrings english;
    for (Damage damage : kDamages) {
        SCOPED_TRACE(Name(damage));
        TempDir dir;
        const fs::path file = dir / "Test.ini";
        WriteDamaged(file, damage, valid, "[MAIN]\r\nactConvert=" + kLongValue + "\r\n");
        TAppStrings strings;
        strings.LoadFromLangFile(file.string());
        for (const TAppStringDef& def : AppStringTable())
            EXPECT_LE(def.Member(strings).size(), 2047u) << def.Section << " " << def.Key;
        if (damage == Damage::Binary)
            continue;
        if (damage == Damage::Huge) {
            EXPECT_EQ(strings.Main.actConvert, english.Main.actConvert);
            EXPECT_EQ(strings.Main.actExit, english.Main.actExit);
            continue;
        }
        EXPECT_EQ(strings.Main.actConvert,
                  damage == Damage::LongLine ? kLongValue.substr(0, 2047) : "Umwandeln");
        EXPECT_EQ(strings.Main.actExit, english.Main.actExit);
        EXPECT_EQ(strings.Main.actAbout, english.Main.actAbout);
    }
}

// A settings file or profile written onto a full file system: the write fails as documented
// (false, or the profile's write error), the old file stays whole and no temporary file is left.
TEST(BrokenFiles, FullFileSystemKeepsTheOldFiles) {
    TempDir dir;
    morvek::test::ScopedTmpfs disk(dir / "disk", "64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and mount rights)";
    SettingsFixture s;
    const std::string ini = (disk.Path() / "rendomat.ini").string();
    const std::string profile = (disk.Path() / "__Last.ini").string();
    const std::string oldIni = "[MAIN]\r\nOutDir=/old\r\n";
    const std::string oldProfile = "[AUDIO]\r\nVolume=7\r\n";
    WriteFile(ini, oldIni);
    WriteFile(profile, oldProfile);
    disk.Fill();

    s.settings.OutDir = "/new";
    EXPECT_FALSE(SaveSettingsToIni(ini, s.params, s.settings, s.encoder));
    EXPECT_THROW(SaveProfile(profile, s.encoder), ProfileWriteError);
    EXPECT_EQ(ReadFile(ini), oldIni);
    EXPECT_EQ(ReadFile(profile), oldProfile);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"__Last.ini", "filler", "rendomat.ini"}));
}
