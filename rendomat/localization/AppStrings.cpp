/*
 * Builds one table that ties every localizable text to its section, key, English default and the
 * record member that holds it. The table is used to reset, load and look up texts. It comes from
 * expanding each section's string list with RENDOMAT_DEF, so a text added to a list is covered by
 * defaults, loading and lookup at once. Loading keeps a member's current value when its key is
 * absent, so a partial language file leaves the other texts as they were. The language name is not
 * in the table and is handled separately on each of these paths.
 */
#include "rendomat/localization/AppStrings.h"

#include "common/RB_Strings.h"
#include "platform/Ini.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace rendomat {

// Built on the first call and kept in a function-local static, so the returned view stays valid
// afterwards. The doubled backslashes put a literal backslash and n into the text, not a line
// break.
std::string_view FFmpegNotExistsDefault() {
    static const std::string text =
        std::string("Could not find FFmpeg encoder!\\n\\nRemember to extract ALL files from the "
                    "original ZIP archive (%s). Especially tools directory and all EXE and DLL "
                    "files.\\n\\nYou can download the latest version of %s from ") +
        std::string(PublisherHomePage) + ".";
    return text;
}

namespace {

// Each use yields one table entry and a comma. #key makes the member name the INI key, and the
// lambda returns that member of whichever TAppStrings it is given, so the table holds no object.
#define RENDOMAT_DEF(section, record, key, english)                                                \
    TAppStringDef{section, #key, english,                                                          \
                  [](TAppStrings& s) -> std::string& { return s.record.key; }},
#define RENDOMAT_MAIN_DEF(key, english) RENDOMAT_DEF(SectionMain, Main, key, english)
#define RENDOMAT_ERRORS_DEF(key, english) RENDOMAT_DEF(SectionErrors, Errors, key, english)
#define RENDOMAT_FILEINFO_DEF(key, english) RENDOMAT_DEF(SectionFileInfo, FileInfo, key, english)
#define RENDOMAT_OPTIONS_DEF(key, english) RENDOMAT_DEF(SectionOptions, Options, key, english)
#define RENDOMAT_PROGRESS_DEF(key, english) RENDOMAT_DEF(SectionProgress, Progress, key, english)
#define RENDOMAT_ABOUT_DEF(key, english) RENDOMAT_DEF(SectionAbout, About, key, english)

// Built once on first use; entries follow the order of the section lists below.
const std::vector<TAppStringDef>& Table() {
    // clang-format off
    static const std::vector<TAppStringDef> table{
        RENDOMAT_MAIN_STRINGS(RENDOMAT_MAIN_DEF)
        RENDOMAT_ERRORS_STRINGS(RENDOMAT_ERRORS_DEF)
        RENDOMAT_FILEINFO_STRINGS(RENDOMAT_FILEINFO_DEF)
        RENDOMAT_OPTIONS_STRINGS(RENDOMAT_OPTIONS_DEF)
        RENDOMAT_PROGRESS_STRINGS(RENDOMAT_PROGRESS_DEF)
        RENDOMAT_ABOUT_STRINGS(RENDOMAT_ABOUT_DEF)
    };
    // clang-format on
    return table;
}

#undef RENDOMAT_DEF
#undef RENDOMAT_MAIN_DEF
#undef RENDOMAT_ERRORS_DEF
#undef RENDOMAT_FILEINFO_DEF
#undef RENDOMAT_OPTIONS_DEF
#undef RENDOMAT_PROGRESS_DEF
#undef RENDOMAT_ABOUT_DEF

// The language name is kept apart from the table: it is read with an empty default, not with
// the current text, and has no record of its own.
bool IsLangName(std::string_view section, std::string_view key) {
    return morvek::SameText(section, SectionInfo) && morvek::SameText(key, KeyLangNameInEnglish);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Each table read passes the member's current value as its default, so a missing key keeps it. The
// language name defaults to empty instead, so a file without that key clears it.
void ReadTexts(const morvek::platform::IniFile& ini, TAppStrings& strings) {
    strings.LangName_InEnglish =
        ini.ReadString(std::string(SectionInfo), std::string(KeyLangNameInEnglish), "");
    for (const auto& def : Table()) {
        std::string& text = def.Member(strings);
        text = ini.ReadString(std::string(def.Section), std::string(def.Key), text);
    }
}

} // namespace

std::span<const TAppStringDef> AppStringTable() {
    return Table();
}

TAppStrings::TAppStrings() {
    SetDefaults();
}

void TAppStrings::SetDefaults() {
    for (const auto& def : Table())
        def.Member(*this) = def.Default;
    LangName_InEnglish = "English";
}

// A missing path, or one naming a directory, leaves every text unchanged.
void TAppStrings::LoadFromLangFile(const std::string& path) {
    if (FileExists(path))
        ReadTexts(morvek::platform::IniFile(path), *this);
}

// Reads the same keys with the same defaults as the file form, but from text held in memory.
void TAppStrings::LoadFromLangText(std::string_view bytes) {
    ReadTexts(morvek::platform::IniFile(std::string(), bytes), *this);
}

// Section and key match without regard to case, and the language name is checked first. The linear
// scan returns the first matching entry, and null when none matches.
std::string* TAppStrings::Find(std::string_view section, std::string_view key) {
    if (IsLangName(section, key))
        return &LangName_InEnglish;
    for (const auto& def : Table())
        if (morvek::SameText(def.Section, section) && morvek::SameText(def.Key, key))
            return &def.Member(*this);
    return nullptr;
}

// Reuses the non-const search and hands back its result as const.
const std::string* TAppStrings::Find(std::string_view section, std::string_view key) const {
    return const_cast<TAppStrings*>(this)->Find(section, key);
}

// An unknown pair gives a shared static empty string instead of null, so the caller always
// receives a valid reference.
const std::string& TAppStrings::Text(std::string_view section, std::string_view key) const {
    static const std::string empty;
    const std::string* text = Find(section, key);
    return text ? *text : empty;
}

} // namespace rendomat
