/*
 * Tests the table that maps each section and key to a default English text and to a member of a
 * TAppStrings object, and the object's lookup, reset and file loading. The tests walk the table
 * instead of naming members, so a row that is added or removed is checked without changing them.
 * AllTexts takes a snapshot of every text plus the language name, and tests compare snapshots
 * before and after SetDefaults or LoadFromLangFile. Language files are written into a temporary
 * folder and loaded in the order each test needs, because a later load changes only what that file
 * names.
 */
#include "rendomat/localization/AppStrings.h"

#include "common/RB_Strings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

using morvek::test::TempDir;
using morvek::test::WriteFile;
using rendomat::AppStringTable;
using rendomat::TAppStrings;

namespace {

// Every text of the object in table order, the language name last.
std::vector<std::string> AllTexts(TAppStrings& s) {
    std::vector<std::string> texts;
    // Member returns a reference into s, so the same accessor reads a text here and writes one in
    // SetDefaultsRestoresEveryText.
    for (const auto& def : AppStringTable())
        texts.push_back(def.Member(s));
    // The language name has no row in the table, so it is appended by hand; without it a changed
    // or emptied language name would not show in a comparison.
    texts.push_back(s.LangName_InEnglish);
    return texts;
}

} // namespace

// One pass over the table counts rows per section and checks three things. Keys must be unique
// without regard to case. No two rows may bind the same member. Find must resolve each row to that
// same member.
TEST(AppStrings, TableHoldsEverySectionWithDistinctKeysAndMembers) {
    std::map<std::string, int> perSection;
    std::set<std::string> keys;
    std::set<const std::string*> members;
    TAppStrings s;
    for (const auto& def : AppStringTable()) {
        ++perSection[std::string(def.Section)];
        std::string key = std::string(def.Section) + "." + std::string(def.Key);
        // Keys are lower-cased because Find ignores case, so "MAIN.btnAdd" and "main.BTNADD" count
        // as one duplicate.
        std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        // Comparing addresses catches two rows bound to one member, which would leave some other
        // member with no key at all.
        EXPECT_TRUE(members.insert(&def.Member(s)).second) << "shared member " << key;
        EXPECT_EQ(s.Find(def.Section, def.Key), &def.Member(s)) << key;
    }
    // Each section: the texts of the original table, then the program's own additions.
    const std::map<std::string, int> expected{{"MAIN", 131 + 10},   {"Errors", 5 + 2},
                                              {"FileInfo", 56 + 2}, {"Options", 5},
                                              {"Progress", 14 + 6}, {"About", 2 + 1}};
    // Totals are 141 MAIN, 7 Errors, 58 FileInfo, 5 Options, 20 Progress and 3 About; adding or
    // dropping a row means updating this map.
    EXPECT_EQ(perSection, expected);
}

TEST(AppStrings, DefaultsAreEnglish) {
    TAppStrings s;
    EXPECT_EQ(s.FileInfo.lblBitsPerPixel, "Bits per pixel:");
    EXPECT_EQ(s.Main.actExploreDirectory, "Open directory \"%s\"");
    // The backslash and n are two stored characters, written as in the language files, and not a
    // line break.
    EXPECT_EQ(s.Main.VideoBitrateMustBeInteger,
              "Video bitrate: %s\\nBitrate must be an integer value!");
    EXPECT_EQ(s.Progress.Caption, "Conversion");
    EXPECT_EQ(s.About.Donation, "DONATION");
    EXPECT_EQ(s.LangName_InEnglish, "English");
    const std::string& ffmpeg = s.Main.FFmpegNotExists;
    EXPECT_TRUE(ffmpeg.starts_with("Could not find FFmpeg encoder!\\n\\nRemember to extract ALL"));
    EXPECT_TRUE(ffmpeg.ends_with("latest version of %s from " +
                                 std::string(rendomat::PublisherHomePage) + "."));

    // Lookup by section and key ignores case, knows the language name and the shared keys.
    EXPECT_EQ(s.Text("main", "ACTCONVERT"), "Convert checked files");
    // Caption exists in several sections, so the section alone decides which text comes back.
    EXPECT_EQ(s.Text("Errors", "Caption"), "Errors");
    EXPECT_EQ(s.Text("FileInfo", "Caption"), "Video file properties");
    // The language name has no table row but is still reachable under the INFO section.
    EXPECT_EQ(s.Find("info", "langname_inenglish"), &s.LangName_InEnglish);
    // An unknown key, or a key that belongs to another section, gives nullptr from Find and an
    // empty string from Text.
    EXPECT_EQ(s.Find("MAIN", "NoSuchKey"), nullptr);
    EXPECT_EQ(s.Find("About", "lblBitsPerPixel"), nullptr);
    EXPECT_EQ(s.Text("MAIN", "NoSuchKey"), "");

    // FmtMsg fills the single %s of the default text with "/out".
    EXPECT_EQ(morvek::FmtMsg(s.Main.CantCreateDirectory, "/out"),
              "Couldn't create directory \"/out\" !");
}

// Every table member and the language name are overwritten first, so SetDefaults must restore each
// one, not just the ones a loader touched.
TEST(AppStrings, SetDefaultsRestoresEveryText) {
    TAppStrings s;
    const auto english = AllTexts(s);
    for (const auto& def : AppStringTable())
        def.Member(s) = "x";
    s.LangName_InEnglish = "Klingon";
    s.SetDefaults();
    EXPECT_EQ(AllTexts(s), english);
}

TEST(AppStrings, LoadFromLangFile) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* file;
        std::map<std::string, std::string> changed; // "Section.Key" -> text; the rest stays
    };
    // In the last case the value loses its surrounding spaces and one pair of enclosing quotes,
    // while the inner quotes and the backslash-n pair stay as written.
    const Case cases[] = {
        {"only INFO",
         "[INFO]\nLangName_InEnglish=Polish\nLangName_Native=Polski\n",
         {{"INFO.LangName_InEnglish", "Polish"}}},
        {"empty value empties the text",
         "[INFO]\nLangName_InEnglish=Test\n[MAIN]\nactConvert=\nbtnAdd=Dodaj\n",
         {{"INFO.LangName_InEnglish", "Test"}, {"MAIN.actConvert", ""}, {"MAIN.btnAdd", "Dodaj"}}},
        {"section and key names in any case",
         "[info]\nlangname_inenglish=Test\n[main]\nACTCONVERT=Konwertuj\n[fileinfo]\ncaption=Cap\n",
         {{"INFO.LangName_InEnglish", "Test"},
          {"MAIN.actConvert", "Konwertuj"},
          {"FileInfo.Caption", "Cap"}}},
        {"no language name empties it",
         "[Progress]\nCaption=Konwersja\n",
         {{"INFO.LangName_InEnglish", ""}, {"Progress.Caption", "Konwersja"}}},
        {"same key in two sections",
         "[INFO]\nLangName_InEnglish=T\n[Errors]\nCaption=E\n[About]\nCaption=A\n",
         {{"INFO.LangName_InEnglish", "T"}, {"Errors.Caption", "E"}, {"About.Caption", "A"}}},
        {"escapes and quotes kept as stored",
         "[INFO]\nLangName_InEnglish=T\n[MAIN]\nFPSMustBeFloat=  FPS: %s\\nzle  \n"
         "actExploreDirectory=\"Otwórz \"%s\"\"\n",
         {{"INFO.LangName_InEnglish", "T"},
          {"MAIN.FPSMustBeFloat", "FPS: %s\\nzle"},
          {"MAIN.actExploreDirectory", "Otwórz \"%s\""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "lang.ini";
        WriteFile(path, c.file);
        // A fresh object per case keeps texts loaded by earlier cases from leaking into later
        // ones.
        TAppStrings s;
        s.LoadFromLangFile(path.string());
        for (const auto& def : AppStringTable()) {
            const std::string key = std::string(def.Section) + "." + std::string(def.Key);
            const auto it = c.changed.find(key);
            // Rows missing from changed must still hold their English default, so a loader that
            // alters keys its file does not name fails here.
            EXPECT_EQ(def.Member(s), it == c.changed.end() ? std::string(def.Default) : it->second)
                << key;
        }
        // Every case lists the INFO name, because loading sets the language name from each file
        // and empties it when the file has none.
        EXPECT_EQ(s.LangName_InEnglish, c.changed.at("INFO.LangName_InEnglish"));
    }
}

// a.ini then b.ini gives these results: btnAdd keeps AddA because b.ini does not name it,
// btnRemove becomes RemB, and the language name becomes B. Loading b.ini a second time must then
// leave every text as it was.
TEST(AppStrings, MissingKeysKeepTheCurrentTextAndReadingTwiceChangesNothing) {
    TempDir dir;
    WriteFile(dir / "a.ini", "[INFO]\nLangName_InEnglish=A\n[MAIN]\nbtnAdd=AddA\nbtnRemove=RemA\n");
    WriteFile(dir / "b.ini", "[INFO]\nLangName_InEnglish=B\n[MAIN]\nbtnRemove=RemB\n");
    TAppStrings s;
    s.LoadFromLangFile((dir / "a.ini").string());
    s.LoadFromLangFile((dir / "b.ini").string());
    EXPECT_EQ(s.Main.btnAdd, "AddA");
    EXPECT_EQ(s.Main.btnRemove, "RemB");
    EXPECT_EQ(s.LangName_InEnglish, "B");

    const auto once = AllTexts(s);
    s.LoadFromLangFile((dir / "b.ini").string());
    EXPECT_EQ(AllTexts(s), once);
}

// A missing file, the folder itself and the folder with a trailing slash must each leave all texts
// alone. This includes the language name, which loading a readable file that lacks INFO would
// empty.
TEST(AppStrings, MissingFileOrFolderChangesNothing) {
    TempDir dir;
    TAppStrings s;
    s.Main.btnAdd = "kept";
    s.LangName_InEnglish = "Kept";
    const auto before = AllTexts(s);
    s.LoadFromLangFile((dir / "absent.ini").string());
    s.LoadFromLangFile(dir.str());
    s.LoadFromLangFile(dir.str() + "/");
    EXPECT_EQ(AllTexts(s), before);
}
