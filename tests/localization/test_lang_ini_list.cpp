/*
 * Tests the list of offered language files, the mapping from a locale name to a file name, the
 * choice of language at start-up and switching at run time. TLangIniList is filled from a folder
 * by ScanDir or PrepareLangIniList and searched by display text or by bare file name. InitLang
 * fills that list and loads a TAppStrings object, taking the file from either the locale on a
 * first start or the saved LanguageIni setting later, and returns the file name it chose.
 * SwitchLanguage looks a name up in the list, reloads the strings and notifies the registered
 * windows in a fixed order. Each InitLangTest begins with Polish, German and English files in a
 * fresh temporary folder.
 */
#include "rendomat/localization/LangIniList.h"
#include "rendomat/localization/LanguageSwitch.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using morvek::test::TempDir;
using morvek::test::WriteFile;
using rendomat::InitLang;
using rendomat::TAppStrings;
using rendomat::TLangIniList;

namespace {

// The native name and the MAIN.actConvert line are written only when given, so one actConvert text
// shows which file was loaded.
std::string LangFile(const std::string& english, const std::string& native = "",
                     const std::string& convert = "") {
    std::string text = "[INFO]\nLangName_InEnglish=" + english + "\n";
    if (!native.empty())
        text += "LangName_Native=" + native + "\n";
    if (!convert.empty())
        text += "[MAIN]\nactConvert=" + convert + "\n";
    return text;
}

// File names are stripped of their folder so expectations do not depend on the temporary path.
std::vector<std::string> FileNames(const TLangIniList& list) {
    std::vector<std::string> names;
    for (const auto& item : list.Items())
        names.push_back(fs::path(item.FileName).filename().string());
    return names;
}

} // namespace

// Only some files are listed: regular files directly in the folder, with a matching extension in
// any case and an INFO language name that is not blank after trimming. Dot files count. A
// subfolder, a folder named like a file, a file without INFO and a whitespace-only name do not.
TEST(LangIniList, ScanDirTakesOnlyNamedLanguageFilesOfTheFolder) {
    TempDir dir;
    WriteFile(dir / "b.ini", LangFile("Polish", "Polski"));
    WriteFile(dir / "a.INI", LangFile("German"));
    WriteFile(dir / ".hidden.ini", LangFile("Hidden"));
    WriteFile(dir / "noinfo.ini", "[MAIN]\nactConvert=x\n");
    WriteFile(dir / "blank.ini", "[INFO]\nLangName_InEnglish=   \nLangName_Native=Pusty\n");
    WriteFile(dir / "text.txt", LangFile("Text"));
    WriteFile(dir / "ini", LangFile("NoExtension"));
    fs::create_directories(dir / "folder.ini");
    fs::create_directories(dir / "sub");
    WriteFile(dir / "sub" / "c.ini", LangFile("Nested"));

    TLangIniList list;
    list.ScanDir(dir.str(), ".ini");
    // The three kept files come out in ascending file-name order.
    EXPECT_EQ(FileNames(list), (std::vector<std::string>{".hidden.ini", "a.INI", "b.ini"}));
    // Item counts from zero: index 0 is .hidden.ini and index 2 is b.ini.
    const auto& polish = list.Item(2);
    EXPECT_EQ(polish.FileName, (dir / "b.ini").string());
    EXPECT_EQ(polish.LangName_InEnglish, "Polish");
    EXPECT_EQ(polish.ChoiceText, "Polish");
    EXPECT_EQ(polish.LangName_Native, "Polski");
    // a.INI has no LangName_Native line, so its native name is empty.
    EXPECT_EQ(list.Item(1).LangName_Native, "");

    // A second scan appends; PrepareLangIniList starts afresh.
    list.ScanDir(dir.str(), "ini");
    EXPECT_EQ(list.Count(), 6u);
    list.PrepareLangIniList(dir.str());
    EXPECT_EQ(list.Count(), 3u);
    // An absent folder clears the list instead of keeping the old items.
    list.PrepareLangIniList((dir / "absent").string());
    EXPECT_EQ(list.Count(), 0u);
}

// FindByText trims and ignores case when comparing with the language name. FindByFileName does the
// same with the bare file name including its extension, so a name without ".ini" or a full path
// finds nothing.
TEST(LangIniList, FindByTextAndByFileNameTrimAndIgnoreCase) {
    TempDir dir;
    WriteFile(dir / "Polish.ini", LangFile("Polish"));
    // The padded name "  Polish  " is trimmed when read, so both files answer to "Polish".
    WriteFile(dir / "Zz.ini", LangFile("  Polish  "));
    WriteFile(dir / "German.ini", LangFile("German"));
    TLangIniList list;
    list.PrepareLangIniList(dir.str());

    ASSERT_NE(list.FindByText(" polish "), nullptr);
    // Two files with the same language name are both listed; the first in list order wins.
    EXPECT_EQ(list.Count(), 3u);
    // Polish.ini comes before Zz.ini in the list, so it is the match returned.
    EXPECT_EQ(list.FindByText("POLISH")->FileName, (dir / "Polish.ini").string());
    EXPECT_EQ(list.FindByText("German")->FileName, (dir / "German.ini").string());
    EXPECT_EQ(list.FindByText("English"), nullptr);
    EXPECT_EQ(list.FindByText(""), nullptr);

    EXPECT_EQ(list.FindByFileName("  german.INI ")->LangName_InEnglish, "German");
    EXPECT_EQ(list.FindByFileName("zz.ini")->FileName, (dir / "Zz.ini").string());
    EXPECT_EQ(list.FindByFileName("German"), nullptr);
    EXPECT_EQ(list.FindByFileName((dir / "German.ini").string()), nullptr);
    EXPECT_EQ(list.FindByFileName(""), nullptr);
}

// The cases show only the language code deciding, in any case, while region, encoding and modifier
// are ignored. Both Portuguese regions share Portuguese_BR.ini and both Chinese ones share
// Chinese_Simplified.ini. Serbian and Bosnian use Croatian.ini, and both Norwegian codes use
// Norwegian.ini. Catalan, C, POSIX, an empty name and unknown codes such as eo or ast give
// English.ini.
TEST(LangIniList, SystemLanguageFromLocaleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"pl_PL.UTF-8", "Polish.ini"},
        {"pl", "Polish.ini"},
        {"PL_pl.utf8", "Polish.ini"},
        {"pt_BR.UTF-8", "Portuguese_BR.ini"},
        {"pt_PT.UTF-8", "Portuguese_BR.ini"},
        {"zh_TW.UTF-8", "Chinese_Simplified.ini"},
        {"zh_CN.GB18030", "Chinese_Simplified.ini"},
        {"hr_HR.UTF-8", "Croatian.ini"},
        {"sr_RS@latin", "Croatian.ini"},
        {"bs_BA.UTF-8", "Croatian.ini"},
        {"de_DE@euro", "German.ini"},
        {"nb_NO.UTF-8", "Norwegian.ini"},
        {"nn_NO.UTF-8", "Norwegian.ini"},
        {"he_IL.UTF-8", "Hebrew.ini"},
        {"sq_AL.UTF-8", "Albanian.ini"},
        {"vi_VN", "Vietnamese.ini"},
        {"en_US.UTF-8", "English.ini"},
        {"en_GB", "English.ini"},
        {"ca_ES.UTF-8", "English.ini"},
        {"ca_ES@valencia", "English.ini"},
        {"C", "English.ini"},
        {"C.UTF-8", "English.ini"},
        {"POSIX", "English.ini"},
        {"", "English.ini"},
        {"eo", "English.ini"},
        {"ast_ES.UTF-8", "English.ini"},
    };
    for (const auto& [locale, file] : cases)
        EXPECT_EQ(rendomat::SystemLanguageIniName(locale), file) << locale;
}

// Members are initialized in declaration order, so dir must come before langDir and settings,
// whose initializers read it.
class InitLangTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string langDir = (dir / "lang").string();
    std::string settings = (dir / "rendomat.ini").string();
    TAppStrings strings;
    TLangIniList list;

    void SetUp() override {
        fs::create_directories(langDir);
        WriteFile(fs::path(langDir) / "Polish.ini", LangFile("Polish", "Polski", "Konwertuj"));
        WriteFile(fs::path(langDir) / "German.ini", LangFile("German", "Deutsch", "Konvertieren"));
        WriteFile(fs::path(langDir) / "English.ini", LangFile("English", "English", "Convert!"));
    }
    // The explicit locale name is used in place of the environment; tests that leave it out set
    // the variables with ScopedLocale.
    std::string Init(bool firstStart, const char* locale) {
        return InitLang(strings, list, langDir, settings, firstStart, locale);
    }
};

// The locale variables for the length of a scope; nullptr removes one.
class ScopedLocale {
public:
    ScopedLocale(const char* lcAll, const char* lcMessages, const char* lang)
        : lcAll_("LC_ALL", Value(lcAll)), lcMessages_("LC_MESSAGES", Value(lcMessages)),
          lang_("LANG", Value(lang)) {}

private:
    // nullptr becomes nullopt, which by the class rule removes the variable instead of setting it
    // to an empty string.
    static std::optional<std::string> Value(const char* text) {
        return text ? std::optional<std::string>(text) : std::nullopt;
    }
    morvek::test::ScopedEnv lcAll_;
    morvek::test::ScopedEnv lcMessages_;
    morvek::test::ScopedEnv lang_;
};

TEST_F(InitLangTest, FirstStartTakesTheSystemLanguage) {
    {
        // Only LANG is set here, and it selects Polish.
        const ScopedLocale locale(nullptr, nullptr, "pl_PL.UTF-8");
        EXPECT_EQ(InitLang(strings, list, langDir, settings, true), "Polish.ini");
        EXPECT_EQ(strings.Main.actConvert, "Konwertuj");
        EXPECT_EQ(strings.LangName_InEnglish, "Polish");
        // InitLang fills the list as a side effect with all three files.
        EXPECT_EQ(list.Count(), 3u);
    }
    // With LC_ALL set to German and both others set to Polish, LC_ALL decides.
    const ScopedLocale locale("de_DE.UTF-8", "pl_PL.UTF-8", "pl_PL.UTF-8");
    // A fresh object keeps the Polish texts of the first block from hiding a failed load.
    TAppStrings german;
    EXPECT_EQ(InitLang(german, list, langDir, settings, true), "German.ini");
    EXPECT_EQ(german.Main.actConvert, "Konvertieren");
}

TEST_F(InitLangTest, FirstStartWithoutTheSystemLanguageFileStaysEnglish) {
    for (const char* locale : {"pt_BR.UTF-8", "pt_PT.UTF-8", "zh_TW.UTF-8"}) {
        SCOPED_TRACE(locale);
        TAppStrings fresh;
        // When the mapped file is absent, InitLang returns an empty name and loads nothing, not
        // even English.ini. The strings keep the built-in default, not the file's "Convert!".
        EXPECT_EQ(InitLang(fresh, list, langDir, settings, true, locale), "");
        EXPECT_EQ(fresh.Main.actConvert, "Convert checked files");
        EXPECT_EQ(fresh.LangName_InEnglish, "English");
    }
    WriteFile(fs::path(langDir) / "Portuguese_BR.ini", LangFile("Portuguese", "", "Converter"));
    // Once Portuguese_BR.ini exists, pt_PT loads it too, as the locale mapping predicts.
    EXPECT_EQ(Init(true, "pt_PT.UTF-8"), "Portuguese_BR.ini");
    EXPECT_EQ(strings.Main.actConvert, "Converter");
}

TEST_F(InitLangTest, FirstStartOnEnglishOrCatalanTakesEnglishIni) {
    // Catalan maps to English.ini, so that file's "Convert!" replaces the built-in text.
    EXPECT_EQ(Init(true, "ca_ES.UTF-8"), "English.ini");
    EXPECT_EQ(strings.Main.actConvert, "Convert!");
    fs::remove(fs::path(langDir) / "English.ini");
    TAppStrings fresh;
    // Without English.ini the built-in English stays and the returned name is empty.
    EXPECT_EQ(InitLang(fresh, list, langDir, settings, true, "en_US.UTF-8"), "");
    EXPECT_EQ(fresh.Main.actConvert, "Convert checked files");
}

TEST_F(InitLangTest, FileWithoutLanguageNameIsLoadedButNotOffered) {
    // Czech.ini has no INFO section, so the list skips it. InitLang still loads it by the file
    // name mapped from cs_CZ.
    WriteFile(fs::path(langDir) / "Czech.ini", "[MAIN]\nactConvert=Převést\n");
    EXPECT_EQ(Init(true, "cs_CZ.UTF-8"), "Czech.ini");
    EXPECT_EQ(strings.Main.actConvert, "Převést");
    EXPECT_EQ(list.FindByFileName("Czech.ini"), nullptr);
}

TEST_F(InitLangTest, LaterStartTakesTheSavedLanguageOverTheLocale) {
    // The saved choice is read from LanguageIni in the MAIN section of the settings file.
    WriteFile(settings, "[MAIN]\nLanguageIni=German.ini\nLeft=0\n");
    // When the start is not the first, the saved file wins over the locale, which would have
    // chosen Polish.
    EXPECT_EQ(Init(false, "pl_PL.UTF-8"), "German.ini");
    EXPECT_EQ(strings.Main.actConvert, "Konvertieren");
}

TEST_F(InitLangTest, LaterStartWithoutSavedOrWithVanishedLanguageStaysEnglish) {
    // Without LanguageIni, nothing is loaded and "" comes back. A saved name whose file is gone is
    // still returned, but nothing is loaded, so the strings stay English.
    const std::pair<const char*, const char*> cases[] = {
        {"[MAIN]\nLeft=0\n", ""},
        {"[MAIN]\nLanguageIni=Gone.ini\n", "Gone.ini"},
    };
    for (const auto& [saved, chosen] : cases) {
        SCOPED_TRACE(saved);
        WriteFile(settings, saved);
        TAppStrings fresh;
        EXPECT_EQ(InitLang(fresh, list, langDir, settings, false, "pl_PL.UTF-8"), chosen);
        EXPECT_EQ(fresh.Main.actConvert, "Convert checked files");
        EXPECT_EQ(fresh.LangName_InEnglish, "English");
    }
}

namespace {

// Each window records its name with the actConvert text it is handed, so the test sees both the
// call order and that the texts were already reloaded when SetLang ran.
struct RecordingWindow : rendomat::TLangObserver {
    std::string name;
    // All windows share one vector, which holds the calls in the order they happened.
    std::vector<std::string>* calls;
    RecordingWindow(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
    void SetLang(const TAppStrings& s) override {
        calls->push_back(name + ":" + s.Main.actConvert);
    }
};

} // namespace

TEST_F(InitLangTest, SwitchLanguageReloadsTextsAndTellsEveryWindowInOrder) {
    using rendomat::TLangOrder;
    // Zz.ini also calls itself Polish but carries "Second"; "Konwertuj" in the calls proves the
    // first list match, Polish.ini, is loaded.
    WriteFile(fs::path(langDir) / "Zz.ini", LangFile("Polish", "", "Second"));
    // This is not a first start and no settings file exists, so nothing is loaded, but the list is
    // filled for the switch.
    Init(false, "C");
    std::vector<std::string> calls;
    RecordingWindow main("main", &calls), options("options", &calls), cmd("cmd", &calls),
        progress("progress", &calls), closed("closed", &calls);
    rendomat::TLangObservers observers;
    observers.Add(main, TLangOrder::Main);
    observers.Add(cmd, TLangOrder::CmdLine);
    observers.Add(closed, TLangOrder::About);
    observers.Add(progress, TLangOrder::Progress);
    observers.Add(options, TLangOrder::Options);
    // The removed window must receive no call.
    observers.Remove(closed);

    // German leaves a text that Polish does not name: the switch starts from English again.
    strings.Main.btnAdd = "stale";
    std::string languageIni = "German.ini";
    // The leading space in " polish" is trimmed by the lookup.
    ASSERT_TRUE(rendomat::SwitchLanguage(" polish", list, strings, languageIni, observers));
    EXPECT_EQ(languageIni, "Polish.ini");
    EXPECT_EQ(strings.Main.btnAdd, "Add files");
    EXPECT_EQ(strings.LangName_InEnglish, "Polish");
    // The calls follow TLangOrder (options, main, progress, cmd), not the order in which the
    // windows were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"options:Konwertuj", "main:Konwertuj",
                                               "progress:Konwertuj", "cmd:Konwertuj"}));

    calls.clear();
    // An unknown name returns false and leaves languageIni, the strings and the windows untouched.
    EXPECT_FALSE(rendomat::SwitchLanguage("Klingon", list, strings, languageIni, observers));
    EXPECT_EQ(languageIni, "Polish.ini");
    EXPECT_EQ(strings.Main.actConvert, "Konwertuj");
    EXPECT_TRUE(calls.empty());
}

namespace {

// The user's language folder of an installed program comes first: its files are offered beside
// the shipped ones and replace a shipped file of the same name, at start and in the list.
TEST_F(InitLangTest, UsersLanguageFolderJoinsTheShippedOne) {
    // Folders are passed in priority order, the user's first.
    const std::string userDir = (dir / "user").string();
    fs::create_directories(userDir);
    WriteFile(fs::path(userDir) / "polish.INI", LangFile("Polish", "Polski", "Mine"));
    WriteFile(fs::path(userDir) / "Czech.ini", LangFile("Czech", "Cesky", "Prevest"));
    const std::vector<std::string> folders{userDir, langDir};
    // cs_CZ maps to Czech.ini, which exists only in the user folder.
    EXPECT_EQ(InitLang(strings, list, folders, settings, true, "cs_CZ.UTF-8"), "Czech.ini");
    EXPECT_EQ(strings.Main.actConvert, "Prevest");
    EXPECT_EQ(FileNames(list),
              (std::vector<std::string>{"Czech.ini", "English.ini", "German.ini", "polish.INI"}));
    EXPECT_EQ(list.FindByText("Polish")->FileName, userDir + "/polish.INI");

    WriteFile(settings, "[MAIN]\nLanguageIni=German.ini\n");
    TAppStrings german;
    EXPECT_EQ(InitLang(german, list, folders, settings, false, "cs_CZ.UTF-8"), "German.ini");
    EXPECT_EQ(german.Main.actConvert, "Konvertieren");
    // LangFilePath returns the path in the first folder that holds the name. A name found in none
    // gets langDir, the last folder given.
    EXPECT_EQ(rendomat::LangFilePath(folders, "Czech.ini"), userDir + "/Czech.ini");
    EXPECT_EQ(rendomat::LangFilePath(folders, "Absent.ini"), langDir + "/Absent.ini");
}

} // namespace
