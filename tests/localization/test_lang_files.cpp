// The language files shipped in lang/: complete, nothing extra, placeholders intact.

#include "platform/Ini.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/localization/LangIniList.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using morvek::platform::IniFile;
using rendomat::AppStringTable;

namespace {

// Each byte goes to tolower as an unsigned value, as tolower requires; a plain char above 127
// would be negative.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Lists the .ini files of the source tree's lang folder. They are sorted so traces and failures
// come in a stable order. The extension comparison is exact, so a file named "x.INI" is not
// listed.
std::vector<fs::path> ShippedFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(MORVEK_SOURCE_DIR) / "lang"))
        if (entry.path().extension() == ".ini")
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

// Counts matches that do not overlap, because each search resumes after the whole match: "%s%s"
// holds two "%s", and "aaa" holds one "aa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

bool IsUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The lead byte fixes the sequence length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
        // gives 3 and 11110xxx gives 4. Any other lead byte gives 0 and fails.
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        // The bounds check rejects a sequence cut off by the end of the text, for example 0xC3 as
        // the last byte.
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

} // namespace

TEST(LangFiles, TheFiveLanguagesAreShipped) {
    std::set<std::string> names;
    for (const auto& file : ShippedFiles())
        names.insert(file.filename().string());
    for (const char* name :
         {"English.ini", "German.ini", "Polish.ini", "French.ini", "Spanish.ini"})
        EXPECT_TRUE(names.contains(name)) << name;
}

// The wanted set is built from the table plus the two INFO keys, all lower-cased. Each shipped
// file must hold exactly that set and non-empty language names.
TEST(LangFiles, EveryFileHoldsExactlyTheKeysOfTheTable) {
    std::set<std::string> wanted{"info.langname_inenglish", "info.langname_native"};
    for (const auto& def : AppStringTable())
        wanted.insert(Lower(std::string(def.Section) + "." + std::string(def.Key)));

    for (const auto& file : ShippedFiles()) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_TRUE(IsUtf8(morvek::test::ReadFile(file)));
        const IniFile ini(file.string());
        std::set<std::string> found;
        for (const auto& section : ini.ReadSections())
            for (const auto& key : ini.ReadSectionKeys(section))
                found.insert(Lower(section + "." + key));
        std::vector<std::string> missing, extra;
        // set_difference needs sorted ranges; a std::set iterates in order, so both sets qualify
        // as they are.
        std::ranges::set_difference(wanted, found, std::back_inserter(missing));
        std::ranges::set_difference(found, wanted, std::back_inserter(extra));
        EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
        EXPECT_TRUE(extra.empty()) << "not in the table: " << ::testing::PrintToString(extra);
        // ReadString returns the given fallback "" when the key is absent, so these checks fail
        // both for a missing name and for an empty one.
        EXPECT_FALSE(ini.ReadString("INFO", "LangName_InEnglish", "").empty());
        EXPECT_FALSE(ini.ReadString("INFO", "LangName_Native", "").empty());
    }
}

// Each translation must hold as many %s placeholders and as many backslash-n pairs as its English
// default, so formatting arguments and line breaks still line up. An empty text fails too.
TEST(LangFiles, TranslationsKeepPlaceholdersAndLineBreaks) {
    for (const auto& file : ShippedFiles()) {
        SCOPED_TRACE(file.filename().string());
        const IniFile ini(file.string());
        for (const auto& def : AppStringTable()) {
            const std::string english(def.Default);
            const std::string text =
                ini.ReadString(std::string(def.Section), std::string(def.Key), "");
            EXPECT_EQ(Count(text, "%s"), Count(english, "%s")) << def.Key << ": " << text;
            EXPECT_EQ(Count(text, "\\n"), Count(english, "\\n")) << def.Key << ": " << text;
            EXPECT_FALSE(text.empty()) << def.Key;
        }
        // The FFmpeg hint must still carry the publisher home page in every language, as the
        // default text does.
        const std::string ffmpeg = ini.ReadString("MAIN", "FFmpegNotExists", "");
        EXPECT_NE(ffmpeg.find(rendomat::PublisherHomePage), std::string::npos);
    }
}

// English.ini must match every default exactly. Each listed locale must then map, through
// SystemLanguageIniName, to a file whose INFO name is that language.
TEST(LangFiles, EnglishFileHoldsTheDefaultsAndEachFileIsFoundUnderItsSystemName) {
    const fs::path dir = fs::path(MORVEK_SOURCE_DIR) / "lang";
    const IniFile english((dir / "English.ini").string());
    for (const auto& def : AppStringTable())
        EXPECT_EQ(english.ReadString(std::string(def.Section), std::string(def.Key), ""),
                  def.Default)
            << def.Key;

    const std::pair<const char*, const char*> locales[] = {
        {"en_US.UTF-8", "English"}, {"de_DE.UTF-8", "German"},  {"pl_PL.UTF-8", "Polish"},
        {"fr_FR.UTF-8", "French"},  {"es_ES.UTF-8", "Spanish"},
    };
    for (const auto& [locale, language] : locales) {
        const std::string file = rendomat::SystemLanguageIniName(locale);
        EXPECT_EQ(IniFile((dir / file).string()).ReadString("INFO", "LangName_InEnglish", ""),
                  language)
            << locale;
    }
}
