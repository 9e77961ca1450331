/*
 * Builds the list of acceptable language files from one or more folders and picks the language to
 * load at start. ListFilesByName gathers the regular files with the wanted extension, lets a name
 * from an earlier folder hide the same name in later ones, and sorts the result by name. AddFiles
 * then keeps only the files whose INFO section names the language in English. InitLang rebuilds
 * the list, then loads either the file the settings name or the file the system locale maps to
 * through SystemLanguages, finding its path across the folders with LangFilePath.
 * LanguageAutoWords reads every listed file again to collect its Auto word.
 */
#include "rendomat/localization/LangIniList.h"

#include "common/RB_Strings.h"
#include "platform/Environment.h"
#include "platform/Ini.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace rendomat {

namespace fs = std::filesystem;

namespace {

// At least one character must come before the dot. With "ini", "German.ini" (10 characters) gives
// the tail from index 6, ".ini", which matches; "ini" alone is too short, while ".ini" is
// accepted.
bool HasExtension(const std::string& name, const std::string& extension) {
    if (name.size() <= extension.size())
        return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - extension.size() - 1);
    return tail.front() == '.' && morvek::SameText(tail.substr(1), extension);
}

// Files of a folder (no folders), in name order. Directory order differs between file systems,
// and the first of two files with the same language name must be the same on every machine.
bool NameAmong(const std::vector<fs::path>& files, std::size_t count, const std::string& name) {
    // Only the first `count` entries, those from earlier folders, are compared, so two names in
    // one folder that differ only in letter case are both kept.
    return std::any_of(
        files.begin(), files.begin() + static_cast<std::ptrdiff_t>(count),
        [&name](const fs::path& file) { return morvek::SameText(file.filename().string(), name); });
}

// A name an earlier folder already gave is passed over: the user's file replaces a shipped one.
std::vector<fs::path> ListFilesByName(const std::vector<std::string>& folders,
                                      const std::string& extension) {
    std::vector<fs::path> files;
    for (const std::string& folder : folders) {
        // Entries before this index came from earlier folders, and only they can hide a file of
        // the current folder.
        const std::size_t earlier = files.size();
        std::error_code error;
        // A missing or unreadable folder sets `error` in the constructor and is skipped. An error
        // while stepping ends that folder's listing but keeps what was already gathered.
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            // A type query that fails counts as not a regular file, so the entry is skipped and
            // the scan goes on.
            std::error_code typeError;
            const std::string name = it->path().filename().string();
            if (it->is_regular_file(typeError) && HasExtension(name, extension) &&
                !NameAmong(files, earlier, name))
                files.push_back(it->path());
        }
    }
    // The sort runs once over all folders, so the result is in name order across them, not folder
    // by folder.
    std::ranges::sort(files, [](const fs::path& a, const fs::path& b) {
        const std::string nameA = a.filename().string();
        const std::string nameB = b.filename().string();
        const int order = morvek::CompareText(nameA, nameB);
        // Names that CompareText calls equal are ordered by their bytes, so std::sort, which is
        // not stable, still gives one fixed order.
        return order != 0 ? order < 0 : nameA < nameB;
    });
    return files;
}

struct SystemLanguage {
    std::string_view code; // ISO 639 code as it appears in a locale name
    std::string_view file;
};

// One row per language whose Windows language identifier has its own file; Croatian, Serbian
// and Bosnian share one identifier there, and so share a file here.
constexpr SystemLanguage SystemLanguages[] = {
    {"ar", "Arabic.ini"},     {"bg", "Bulgarian.ini"},     {"zh", "Chinese_Simplified.ini"},
    {"cs", "Czech.ini"},      {"da", "Danish.ini"},        {"de", "German.ini"},
    {"el", "Greek.ini"},      {"es", "Spanish.ini"},       {"fi", "Finnish.ini"},
    {"fr", "French.ini"},     {"he", "Hebrew.ini"},        {"iw", "Hebrew.ini"},
    {"hu", "Hungarian.ini"},  {"is", "Icelandic.ini"},     {"it", "Italian.ini"},
    {"ja", "Japanese.ini"},   {"ko", "Korean.ini"},        {"nl", "Dutch.ini"},
    {"no", "Norwegian.ini"},  {"nb", "Norwegian.ini"},     {"nn", "Norwegian.ini"},
    {"pl", "Polish.ini"},     {"pt", "Portuguese_BR.ini"}, {"ro", "Romanian.ini"},
    {"ru", "Russian.ini"},    {"hr", "Croatian.ini"},      {"sr", "Croatian.ini"},
    {"bs", "Croatian.ini"},   {"sk", "Slovak.ini"},        {"sq", "Albanian.ini"},
    {"sv", "Swedish.ini"},    {"th", "Thai.ini"},          {"tr", "Turkish.ini"},
    {"uk", "Ukrainian.ini"},  {"be", "Belarusian.ini"},    {"sl", "Slovenian.ini"},
    {"et", "Estonian.ini"},   {"lv", "Latvian.ini"},       {"lt", "Lithuanian.ini"},
    {"vi", "Vietnamese.ini"},
};

// "pl_PL.UTF-8@euro" -> "pl"
std::string LanguageCode(std::string_view localeName) {
    // Without any of the three separators the whole name is the code: "C" gives "c" and "POSIX"
    // gives "posix", and neither is in SystemLanguages. An empty name gives an empty code.
    const std::size_t end = localeName.find_first_of("_.@");
    return morvek::LowerCase(localeName.substr(0, end));
}

bool FileExists(const std::string& path) {
    // An error while checking counts as no file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

TLangIniList::TLangIniList() : section_(SectionInfo), requiredKey_(KeyLangNameInEnglish) {}

void TLangIniList::PrepareLangIniList(const std::string& langDir) {
    PrepareLangIniList(std::vector<std::string>{langDir});
}

// Clearing first is what makes this a rebuild; ScanDir goes through the same AddFiles but only
// appends.
void TLangIniList::PrepareLangIniList(const std::vector<std::string>& langDirs) {
    items_.clear();
    AddFiles(langDirs, "ini");
}

void TLangIniList::ScanDir(const std::string& folder, const std::string& extension) {
    AddFiles({folder}, extension);
}

void TLangIniList::AddFiles(const std::vector<std::string>& folders, const std::string& extension) {
    // Only one leading dot is removed: ".ini" and "ini" both give "ini".
    const std::string ext = extension.starts_with('.') ? extension.substr(1) : extension;
    for (const fs::path& file : ListFilesByName(folders, ext)) {
        const morvek::platform::IniFile ini(file.string());
        // A file without a non-empty INFO LangName_InEnglish is left out. Two files that name the
        // same language are both kept, and FindByText then returns the one that comes first in
        // name order.
        std::string name = ini.ReadString(section_, requiredKey_, "");
        if (name.empty())
            continue;
        TLangIniListItem item;
        item.FileName = file.string();
        item.LangName_InEnglish = name;
        item.ChoiceText = std::move(name);
        item.LangName_Native = ini.ReadString(section_, std::string(KeyLangNameNative), "");
        items_.push_back(std::move(item));
    }
}

const TLangIniListItem* TLangIniList::FindByText(std::string_view text) const {
    const std::string wanted = morvek::Trim(text);
    // The first match wins, so the list's name order decides between entries offered under the
    // same text.
    for (const auto& item : items_)
        if (morvek::SameText(morvek::Trim(item.ChoiceText), wanted))
            return &item;
    return nullptr;
}

const TLangIniListItem* TLangIniList::FindByFileName(std::string_view fileName) const {
    const std::string wanted = morvek::Trim(fileName);
    // Only the last path component is compared, so the folder a file came from makes no
    // difference.
    for (const auto& item : items_)
        if (morvek::SameText(morvek::Trim(fs::path(item.FileName).filename().string()), wanted))
            return &item;
    return nullptr;
}

std::string SystemLanguageIniName(std::string_view localeName) {
    const std::string code = LanguageCode(localeName);
    // The code must match a row exactly after lower-casing, and the first matching row is used.
    for (const auto& language : SystemLanguages)
        if (language.code == code)
            return std::string(language.file);
    // Codes with no row, among them "en" and "ca", end up here.
    return "English.ini";
}

std::string LangFilePath(const std::string& langDir, const std::string& languageIni) {
    // Joins with "/" whatever langDir ends with; whether the file exists is not checked here.
    return langDir + "/" + languageIni;
}

std::string LangFilePath(const std::vector<std::string>& langDirs, const std::string& languageIni) {
    for (const std::string& folder : langDirs) {
        const std::string path = LangFilePath(folder, languageIni);
        if (FileExists(path))
            return path;
    }
    // When no folder has the file, the path names it in the last folder. With no folders at all,
    // the result is "/" followed by the name.
    return LangFilePath(langDirs.empty() ? std::string() : langDirs.back(), languageIni);
}

std::string InitLang(TAppStrings& strings, TLangIniList& list, const std::string& langDir,
                     const std::string& settingsFile, bool firstStart,
                     std::string_view localeName) {
    return InitLang(strings, list, std::vector<std::string>{langDir}, settingsFile, firstStart,
                    localeName);
}

std::string InitLang(TAppStrings& strings, TLangIniList& list,
                     const std::vector<std::string>& langDirs, const std::string& settingsFile,
                     bool firstStart, std::string_view localeName) {
    // The list is rebuilt on both paths before any file is read, so it reflects the current
    // folders even when no language loads.
    list.PrepareLangIniList(langDirs);
    if (!firstStart) {
        const morvek::platform::IniFile settings(settingsFile);
        // The stored name is returned as read, even when no folder holds that file.
        std::string languageIni = settings.ReadString("MAIN", "LanguageIni", "");
        strings.LoadFromLangFile(LangFilePath(langDirs, languageIni));
        return languageIni;
    }
    const std::string fileName = SystemLanguageIniName(localeName);
    const std::string path = LangFilePath(langDirs, fileName);
    // With no file for the locale, `strings` is untouched, and the empty result means the built-in
    // English texts stay in use. If English.ini exists, it is loaded and named like any other
    // file.
    if (!FileExists(path))
        return "";
    strings.LoadFromLangFile(path);
    return fileName;
}

std::string InitLang(TAppStrings& strings, TLangIniList& list, const std::string& langDir,
                     const std::string& settingsFile, bool firstStart) {
    return InitLang(strings, list, langDir, settingsFile, firstStart,
                    morvek::platform::LocaleName());
}

std::string InitLang(TAppStrings& strings, TLangIniList& list,
                     const std::vector<std::string>& langDirs, const std::string& settingsFile,
                     bool firstStart) {
    return InitLang(strings, list, langDirs, settingsFile, firstStart,
                    morvek::platform::LocaleName());
}

std::vector<std::string> LanguageAutoWords(const TLangIniList& list) {
    // A default-built TAppStrings holds the English defaults, so its Auto is the first word.
    TAppStrings english;
    std::vector<std::string> words{english.Main.Auto};
    for (const TLangIniListItem& item : list.Items()) {
        // Each file gets a fresh record and is loaded over the English defaults, so a file without
        // an Auto key yields "Auto", which is already known and not added again.
        TAppStrings strings;
        strings.LoadFromLangFile(item.FileName);
        const std::string& word = strings.Main.Auto;
        // Case is ignored, so "auto" in one file and "Auto" in another count once.
        const bool known = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
            return morvek::SameText(w, word);
        });
        if (!known)
            words.push_back(word);
    }
    return words;
}

} // namespace rendomat
