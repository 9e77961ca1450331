/*
 * Tests saving and loading encoder profiles, listing the profile files a chooser shows, and the
 * actions that link dialogs, chooser and settings. NonDefaultSettings sets every field away from
 * its default, so a round trip that matches it shows each field was both written and read.
 * FakeDialogs returns preset paths in place of a user's choice. The chooser tests follow a fixed
 * order: GetProfiles fills the rows, Select picks one, and then an action reads that row. Rows 0
 * and 1 are the fixed last-session and defaults entries, and the catalogue profiles follow from
 * row 2.
 */
#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/persistence/ProfileActions.h"
#include "rendomat/persistence/ProfileCatalogue.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using morvek::test::ReadFile;
using morvek::test::TempDir;
using morvek::test::WriteFile;
using namespace rendomat;

namespace {

// Every field away from its default.
EncoderSettings NonDefaultSettings() {
    EncoderSettings s;
    s.MAIN.OutputFormat = OutputFormatKind::MPG;
    s.AVI = {AviCodecIndex::WMV2, "1750", "23.976", true, true, "4"};
    // The frame rate "29,97" is written with a comma, so the equality check after a round trip
    // shows the text comes back exactly as it was written.
    s.MPG = {MpgVideoIndex::Custom, MpegVersionIndex::Mpeg2, "8000", "29,97", true, true};
    s.AUDIO = {AudioCodecIndex::AC3, "192", "48000", AudioChannelsIndex::Six, true, 250};
    s.ADVANCED.Resolution = 7;
    s.ADVANCED.ResWidth = 640;
    s.ADVANCED.ResHeight = 360;
    s.ADVANCED.ForceVideoTag = true;
    s.ADVANCED.VideoTag = "DX50";
    s.ADVANCED.CropTop = 8;
    s.ADVANCED.CropBottom = 16;
    s.ADVANCED.CropLeft = 24;
    s.ADVANCED.CropRight = 32;
    // One item that holds embedded quotes; WritesEveryKeyInOrder shows these are written as
    // &quot;, so this round trip checks that they are read back as quotes.
    s.ADVANCED.AdditionalParams = {"-metadata title=\"A B\" -g 250"};
    s.ADVANCED.Interlacing = InterlacingIndex::KeepOriginal;
    return s;
}

class FakeDialogs : public ProfileDialogs {
public:
    std::optional<std::string> save;
    std::optional<std::string> load;
    std::optional<std::string> ChooseProfileToSave() override { return save; }
    std::optional<std::string> ChooseProfileToLoad() override { return load; }
};

} // namespace

TEST(EncoderProfile, RoundTripRestoresEveryField) {
    TempDir dir;
    auto file = (dir / "all.ini").string();
    const EncoderSettings saved = NonDefaultSettings();
    // Here the path is passed as a string, whereas the other tests build it from a path and call
    // string() on it.
    SaveProfile(file, saved);

    // Loading starts from the defaults, so any field the loader skipped would keep its default and
    // fail the comparison with saved.
    EncoderSettings loaded = DefaultEncoderSettings();
    // The last argument sets how many resolution rows there are. OutOfRangeAndUnreadableValues
    // shows a Resolution at or past that count is ignored, so 20 lets Resolution=7 load.
    LoadProfile(file, loaded, 20);
    EXPECT_EQ(loaded.MAIN, saved.MAIN);
    EXPECT_EQ(loaded.AVI, saved.AVI);
    EXPECT_EQ(loaded.MPG, saved.MPG);
    EXPECT_EQ(loaded.AUDIO, saved.AUDIO);
    EXPECT_EQ(loaded.ADVANCED, saved.ADVANCED);
}

TEST(EncoderProfile, WritesEveryKeyInOrder) {
    TempDir dir;
    auto file = dir / "default.ini";
    EncoderSettings settings = DefaultEncoderSettings();
    settings.ADVANCED.AdditionalParams = {"-an", "  -f \"avi\"  "};
    SaveProfile(file.string(), settings);
    // The expected text shows the sections in fixed order with CRLF line ends and a blank line
    // between sections. Index values are written as numbers, unset rates as Auto, and flags as 0
    // or 1. The two AdditionalParams items are joined with one space and trimmed only at the ends.
    // So "-an" and "  -f \"avi\"  " become "-an   -f &quot;avi&quot;", keeping three inner spaces.
    EXPECT_EQ(ReadFile(file),
              "[MAIN]\r\nAppName=Morvek Rendomat\r\nAppVer=1.6\r\nOutputFormat=AVI\r\n"
              "\r\n[AVI]\r\nVideoCodec=2\r\nVideoBitrate=Auto\r\nVideoFPS=Auto\r\n"
              "Video2Pass=0\r\nDoNotCopyVideo=0\r\nEncoderThreads=Auto\r\n"
              "\r\n[MPG]\r\nVideoFormat=0\r\nMPEGVersion=0\r\nVideoBitrate=Auto\r\n"
              "VideoFPS=Auto\r\nVideo2Pass=0\r\nDoNotCopyVideo=0\r\n"
              "\r\n[AUDIO]\r\nAudioCodec=0\r\nAudioBitrate=Auto\r\nAudioSampling=Auto\r\n"
              "AudioChannels=0\r\nDoNotCopyAudio=0\r\nVolume=100\r\n"
              "\r\n[ADVANCED]\r\nResolution=0\r\nResWidth=320\r\nResHeight=240\r\n"
              "ForceVideoTag=0\r\nVideoTag=XVID\r\nCropTop=0\r\nCropBottom=0\r\n"
              "CropLeft=0\r\nCropRight=0\r\n"
              "AdditionalParams=-an   -f &quot;avi&quot;\r\nInterlacing=0\r\n");

    EncoderSettings loaded = DefaultEncoderSettings();
    LoadProfile(file.string(), loaded);
    // The joined line comes back as a single item, not the two that were saved.
    EXPECT_EQ(loaded.ADVANCED.AdditionalParams, std::vector<std::string>{"-an   -f \"avi\""});
}

TEST(EncoderProfile, PartialProfileChangesOnlyWhatItNames) {
    TempDir dir;
    auto file = dir / "audio.ini";
    WriteFile(file, "[audio]\nvolume=500\n");
    const EncoderSettings before = NonDefaultSettings();
    EncoderSettings settings = before;
    LoadProfile(file.string(), settings);
    EncoderSettings expected = before;
    expected.AUDIO.Volume = 300;
    // Only Volume may differ, so a loader that reset fields the file does not name would fail
    // here.
    EXPECT_EQ(settings, expected);
}

TEST(EncoderProfile, OutOfRangeAndUnreadableValues) {
    TempDir dir;
    auto file = dir / "odd.ini";
    // Each key tests one rule. Some values are clamped: 9000 becomes MaxResSize, -8 becomes 0 and
    // -5 becomes 0. "0x10" is read as hex, giving 16. An Interlacing of 7 or -1 falls back to
    // Auto. List indices out of range (VideoCodec 12, AudioChannels 4, VideoFormat -1, Resolution
    // 40) keep the old value, and so do non-numbers ("yes", "abc").
    WriteFile(file, "[ADVANCED]\nInterlacing=7\nResWidth=9000\nResHeight=0x10\nCropTop=-8\n"
                    "Resolution=40\n"
                    "[AVI]\nVideoCodec=12\nVideo2Pass=2\nDoNotCopyVideo=yes\n"
                    "[AUDIO]\nVolume=-5\nAudioChannels=4\nAudioCodec=abc\n"
                    "[MPG]\nVideoFormat=-1\nMPEGVersion=1\n");
    const EncoderSettings before = NonDefaultSettings();
    EncoderSettings s = before;
    // 17 resolution rows, so Resolution=40 is past the last one.
    LoadProfile(file.string(), s, 17);
    EXPECT_EQ(s.ADVANCED.Interlacing, InterlacingIndex::Auto);
    EXPECT_EQ(s.ADVANCED.ResWidth, MaxResSize);
    EXPECT_EQ(s.ADVANCED.ResHeight, 16);
    EXPECT_EQ(s.ADVANCED.CropTop, 0);
    EXPECT_EQ(s.ADVANCED.Resolution, before.ADVANCED.Resolution); // 40 is past the 17 rows
    EXPECT_EQ(s.AVI.VideoCodec, before.AVI.VideoCodec);
    EXPECT_TRUE(s.AVI.Video2Pass);
    EXPECT_EQ(s.AVI.DoNotCopyVideo, before.AVI.DoNotCopyVideo);
    EXPECT_EQ(s.AUDIO.Volume, 0);
    EXPECT_EQ(s.AUDIO.AudioChannels, before.AUDIO.AudioChannels);
    EXPECT_EQ(s.AUDIO.AudioCodec, before.AUDIO.AudioCodec);
    EXPECT_EQ(s.MPG.VideoFormat, before.MPG.VideoFormat);
    EXPECT_EQ(s.MPG.MPEGVersion, MpegVersionIndex::Mpeg2);

    WriteFile(file, "[ADVANCED]\nInterlacing=-1\n");
    LoadProfile(file.string(), s);
    EXPECT_EQ(s.ADVANCED.Interlacing, InterlacingIndex::Auto);
}

TEST(EncoderProfile, SaveKeepsForeignSectionsCommentsAndDisplayName) {
    TempDir dir;
    auto file = dir / "mine.ini";
    // The file holds a leading comment, a DisplayName key, a foreign section with its own comment,
    // and an unknown key in AUDIO.
    WriteFile(file, "; prepared for a phone\r\n[MAIN]\r\nDisplayName=Phone\r\nOutputFormat=MPG\r\n"
                    "[Foreign]\r\n; keep me\r\nKey=1\r\n[AUDIO]\r\nExtra=x\r\nVolume=50\r\n");
    SaveProfile(file.string(), DefaultEncoderSettings());
    std::string text = ReadFile(file);
    // The file must still start with the comment, and DisplayName must stay in place. Only
    // OutputFormat is rewritten, from MPG to AVI.
    EXPECT_EQ(
        text.rfind("; prepared for a phone\r\n[MAIN]\r\nDisplayName=Phone\r\nOutputFormat=AVI\r\n",
                   0),
        0u);
    EXPECT_NE(text.find("[Foreign]\r\n; keep me\r\nKey=1\r\n"), std::string::npos);
    // The unknown key Extra stays ahead of Volume, which is rewritten from 50 to the default 100.
    EXPECT_NE(text.find("\r\n[AUDIO]\r\nExtra=x\r\nVolume=100\r\n"), std::string::npos);
}

TEST(EncoderProfile, MissingFileAndFailedWrite) {
    TempDir dir;
    EncoderSettings settings = NonDefaultSettings();
    // Loading a missing file leaves the settings unchanged and does not create the file.
    LoadProfile((dir / "none.ini").string(), settings);
    EXPECT_EQ(settings, NonDefaultSettings());
    EXPECT_FALSE(fs::exists(dir / "none.ini"));

    // The folder does not exist, so SaveProfile must throw ProfileWriteError naming the full
    // target path.
    std::string target = (dir / "no-folder" / "p.ini").string();
    try {
        SaveProfile(target, settings);
        ADD_FAILURE() << "no error";
    } catch (const ProfileWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + target);
    }
}

TEST(ProfileCatalogue, ListsProfilesSortedWithoutTheLastSessionFile) {
    TempDir dir;
    auto profiles = dir / "profiles";
    // A folder whose name ends in .ini must not be listed as a profile.
    fs::create_directories(profiles / "sub.ini");
    WriteFile(profiles / "b.ini", "[MAIN]\nDisplayName=Bravo\n");
    WriteFile(profiles / "A.ini", "[MAIN]\nDisplayName=\n");
    WriteFile(profiles / "__Last.ini", "");
    WriteFile(profiles / ".hidden.ini", "");
    WriteFile(profiles / "notes.txt", "");
    WriteFile(profiles / "c.ini", "[MAIN]\nDisplayName=" + std::string(300, 'n') + "\n");

    ProfileChooser chooser;
    chooser.Select(3);
    chooser.GetProfiles(profiles.string(), (profiles / "__Last.ini").string(), "Last", "Defaults");
    std::vector<std::string> files;
    for (const auto& entry : chooser.Catalogue())
        files.push_back(entry.FileName);
    // Only .ini files are listed: notes.txt and the sub.ini folder are left out, and __Last.ini is
    // left out because it is the last-session file. Hidden files stay. The sort puts A before b,
    // so upper and lower case do not split the order.
    EXPECT_EQ(files, (std::vector<std::string>{".hidden.ini", "A.ini", "b.ini", "c.ini"}));
    ASSERT_EQ(chooser.Items().size(), 6u);
    EXPECT_EQ(chooser.Items()[0], "Last");
    EXPECT_EQ(chooser.Items()[1], "Defaults");
    // A has an empty DisplayName, so its row shows the file name without ".ini". b's row shows its
    // DisplayName, Bravo.
    EXPECT_EQ(chooser.Items()[3], "A");
    EXPECT_EQ(chooser.Items()[4], "Bravo");
    // The 300-character DisplayName is cut to 250 characters.
    EXPECT_EQ(chooser.Items()[5], std::string(250, 'n'));
    EXPECT_EQ(chooser.SelectedIndex(), 0);

    // The last-session file is left out by its exact name only.
    fs::rename(profiles / "__Last.ini", profiles / "__last.ini");
    // The last-session path passed here is still __Last.ini, which no longer matches the renamed
    // file.
    chooser.GetProfiles(profiles.string(), (profiles / "__Last.ini").string(), "Last", "Defaults");
    EXPECT_EQ(chooser.RowOfFile("__last.ini"), 3); // after ".hidden.ini"

    chooser.Select(4);
    // SetFixedTexts changes only rows 0 and 1. It keeps a valid selection (4) and turns no
    // selection (-1) into row 0.
    chooser.SetFixedTexts("Letzte", "Standard");
    EXPECT_EQ(chooser.Items()[0], "Letzte");
    EXPECT_EQ(chooser.SelectedIndex(), 4);
    chooser.Select(-1);
    chooser.SetFixedTexts("Last", "Defaults");
    EXPECT_EQ(chooser.SelectedIndex(), 0);
}

TEST(ProfileActions, SavingIntoTheProfilesFolderSelectsTheNewRow) {
    TempDir dir;
    ProfilePlaces places{(dir / "profiles").string(), (dir / "profiles" / "__Last.ini").string(),
                         "L", "D"};
    fs::create_directories(places.ProfilesDir);
    WriteFile(dir / "profiles" / "a.ini", "");
    WriteFile(dir / "profiles" / "z.ini", "");
    ProfileChooser chooser;
    chooser.GetProfiles(places.ProfilesDir, places.LastSessionProfile, "L", "D");
    FakeDialogs dialogs;

    // dialogs.save is still empty, so this is a cancelled save: nothing is written and the result
    // is false.
    EXPECT_FALSE(actSaveProfile(dialogs, NonDefaultSettings(), chooser, places));

    dialogs.save = places.ProfilesDir + "/M.ini";
    EXPECT_TRUE(actSaveProfile(dialogs, NonDefaultSettings(), chooser, places));
    // Saving into ProfilesDir re-reads the catalogue, so "M" sorts in between "a" and "z", and its
    // row, 3, is selected.
    EXPECT_EQ(chooser.Items(), (std::vector<std::string>{"L", "D", "a", "M", "z"}));
    EXPECT_EQ(chooser.SelectedIndex(), 3);

    dialogs.save = (dir / "elsewhere.ini").string();
    chooser.Select(2);
    // A file saved outside ProfilesDir is written, but the chooser keeps its five rows and its
    // selection.
    EXPECT_TRUE(actSaveProfile(dialogs, DefaultEncoderSettings(), chooser, places));
    EXPECT_TRUE(fs::exists(dir / "elsewhere.ini"));
    EXPECT_EQ(chooser.Items().size(), 5u);
    EXPECT_EQ(chooser.SelectedIndex(), 2);

    // actLoadProfile loads the file and leaves the chooser alone.
    dialogs.load = places.ProfilesDir + "/M.ini";
    EncoderSettings settings = DefaultEncoderSettings();
    EXPECT_TRUE(actLoadProfile(dialogs, settings, 20));
    EXPECT_EQ(settings, NonDefaultSettings());
    EXPECT_EQ(chooser.SelectedIndex(), 2);
}

TEST(ProfileActions, LoadingTheSelectedRow) {
    TempDir dir;
    // Only two places are given; the test passes row texts straight to GetProfiles instead.
    ProfilePlaces places{(dir / "profiles").string(), (dir / "profiles" / "__Last.ini").string()};
    fs::create_directories(places.ProfilesDir);
    ProfileChooser chooser;
    chooser.GetProfiles(places.ProfilesDir, places.LastSessionProfile, "L", "D");
    EncoderSettings settings = NonDefaultSettings();

    // Row 2 would be the first catalogue entry, but the folder is empty, so nothing is loaded.
    chooser.Select(2); // no catalogue entries: nothing to load
    EXPECT_EQ(actLoadSelectedProfile(chooser, settings, places), SelectedProfileResult::Nothing);
    EXPECT_EQ(settings, NonDefaultSettings());

    chooser.Select(1);
    EXPECT_EQ(actLoadSelectedProfile(chooser, settings, places, "Automatisch"),
              SelectedProfileResult::Defaults);
    EXPECT_EQ(settings, DefaultEncoderSettings("Automatisch"));
    EXPECT_EQ(chooser.SelectedIndex(), 1);

    // Row 0 restores what was saved at the last close.
    SaveProfile(places.LastSessionProfile, NonDefaultSettings());
    chooser.Select(0);
    EXPECT_EQ(actLoadSelectedProfile(chooser, settings, places, "Auto", 20),
              SelectedProfileResult::LastSession);
    EXPECT_EQ(settings, NonDefaultSettings());

    // A row past the end stands for the first catalogue entry.
    WriteFile(dir / "profiles" / "first.ini", "[AUDIO]\nVolume=10\n");
    WriteFile(dir / "profiles" / "second.ini", "[AUDIO]\nVolume=20\n");
    chooser.GetProfiles(places.ProfilesDir, places.LastSessionProfile, "L", "D");
    // With two entries, rows 2 and 9 both load first.ini (volume 10); only row 3 loads second.ini
    // (volume 20).
    for (int row : {2, 3, 9}) {
        chooser.Select(row);
        cbProfileChange(chooser, settings, places);
        EXPECT_EQ(settings.AUDIO.Volume, row == 3 ? 20 : 10) << row;
    }
}

// An installed program's own profiles are offered beside the user's, in one name order; the
// user's file of the same name replaces the shipped one, and each row loads from its folder.
TEST(ProfileActions, ShippedProfilesJoinTheUsersOwn) {
    // Names are compared without regard to case, both for sorting and for replacing. So the user's
    // Same.ini hides the shipped same.INI, and its row shows the user's name, Same.
    TempDir dir;
    ProfilePlaces places{(dir / "user").string(), (dir / "user" / "__Last.ini").string(), "L", "D",
                         (dir / "shipped").string()};
    fs::create_directories(dir / "user");
    fs::create_directories(dir / "shipped");
    WriteFile(dir / "user" / "b.ini", "[AUDIO]\nVolume=20\n");
    WriteFile(dir / "user" / "Same.ini", "[AUDIO]\nVolume=30\n");
    WriteFile(dir / "user" / "__Last.ini", "");
    WriteFile(dir / "shipped" / "a.ini", "[AUDIO]\nVolume=10\n");
    WriteFile(dir / "shipped" / "same.INI", "[AUDIO]\nVolume=99\n");
    WriteFile(dir / "shipped" / "c.ini", "[AUDIO]\nVolume=40\n");
    ProfileChooser chooser;
    chooser.GetProfiles(places.ProfilesDir, places.LastSessionProfile, "L", "D",
                        places.ShippedProfilesDir);
    EXPECT_EQ(chooser.Items(), (std::vector<std::string>{"L", "D", "a", "b", "c", "Same"}));
    EncoderSettings settings;
    // Each row loads from the folder it came from. Row 5 gives 30 from the user's Same.ini, not 99
    // from the shipped file.
    for (auto [row, volume] : {std::pair{2, 10}, {3, 20}, {4, 40}, {5, 30}}) {
        chooser.Select(row);
        EXPECT_EQ(actLoadSelectedProfile(chooser, settings, places),
                  SelectedProfileResult::CatalogueProfile);
        EXPECT_EQ(settings.AUDIO.Volume, volume) << row;
    }

    // A profile saved into the user's folder joins the list with the shipped ones still there.
    FakeDialogs dialogs;
    dialogs.save = places.ProfilesDir + "/mine.ini";
    ASSERT_TRUE(actSaveProfile(dialogs, NonDefaultSettings(), chooser, places));
    // The seven rows are L, D, a, b, c, Same and mine, with the new row selected.
    EXPECT_EQ(chooser.Items().size(), 7u);
    EXPECT_EQ(chooser.Items()[static_cast<size_t>(chooser.SelectedIndex())], "mine");
}
