#pragma once
// The language files of the language folder and the choice of a language at start.

#include "rendomat/localization/AppStrings.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

struct TLangIniListItem {
    std::string FileName; // full path
    std::string LangName_InEnglish;
    std::string LangName_Native; // may be empty
    std::string ChoiceText;      // what the Options window offers; the English name
};

// A language file is acceptable when its INFO section holds a non-empty LangName_InEnglish.
// Built once at start: files added later are offered after a restart.
class TLangIniList {
public:
    TLangIniList();

    const std::string& Section() const { return section_; }
    const std::string& RequiredKey() const { return requiredKey_; }

    // Discards the list and scans `langDir` for "*.ini".
    void PrepareLangIniList(const std::string& langDir);
    // Discards the list and scans each folder for "*.ini"; a file name found in an earlier
    // folder hides the same name (letter case ignored) in the later ones. The list is in name
    // order across the folders.
    void PrepareLangIniList(const std::vector<std::string>& langDirs);
    // Appends an entry for every acceptable file of `folder` (not its sub-folders) whose name
    // ends in "." + extension (a leading "." of the extension is ignored; letter case is not
    // significant). Files are taken in name order. A missing folder adds nothing.
    void ScanDir(const std::string& folder, const std::string& extension);
    void Clear() { items_.clear(); }

    // First entry whose ChoiceText equals `text`, both trimmed, ignoring case; nullptr if none.
    const TLangIniListItem* FindByText(std::string_view text) const;
    // First entry whose file name (without folder) equals `fileName`, both trimmed, ignoring
    // case; nullptr if none.
    const TLangIniListItem* FindByFileName(std::string_view fileName) const;

    std::size_t Count() const { return items_.size(); }
    const TLangIniListItem& Item(std::size_t index) const { return items_.at(index); }
    const std::vector<TLangIniListItem>& Items() const { return items_; }

private:
    void AddFiles(const std::vector<std::string>& folders, const std::string& extension);

    std::string section_;
    std::string requiredKey_;
    std::vector<TLangIniListItem> items_;
};

// The language file that suits a system locale name such as "pl_PL.UTF-8" (the raw value of
// LC_ALL, LC_MESSAGES or LANG): "Polish.ini". Unknown languages, English, Catalan, "C" and
// "POSIX" give "English.ini".
std::string SystemLanguageIniName(std::string_view localeName);

// Chooses and loads the language at start; `strings` holds the English defaults.
// - firstStart false (a settings file from an earlier run): the name under MAIN LanguageIni of
//   `settingsFile` is loaded from `langDir`.
// - firstStart true: the file the system locale names is loaded when it exists in `langDir`.
// `list` is rebuilt from `langDir`. Returns the name (without folder) of the chosen language
// file, empty when the built-in English texts stay in use.
std::string InitLang(TAppStrings& strings, TLangIniList& list, const std::string& langDir,
                     const std::string& settingsFile, bool firstStart, std::string_view localeName);

// As above, with the locale the environment names (LC_ALL, else LC_MESSAGES, else LANG).
std::string InitLang(TAppStrings& strings, TLangIniList& list, const std::string& langDir,
                     const std::string& settingsFile, bool firstStart);

// As above, with language files read from several folders (see PrepareLangIniList).
std::string InitLang(TAppStrings& strings, TLangIniList& list,
                     const std::vector<std::string>& langDirs, const std::string& settingsFile,
                     bool firstStart, std::string_view localeName);
std::string InitLang(TAppStrings& strings, TLangIniList& list,
                     const std::vector<std::string>& langDirs, const std::string& settingsFile,
                     bool firstStart);

// The Auto word of every listed language file and of the built-in English texts, each once
// (letter case ignored), in list order after the English one.
std::vector<std::string> LanguageAutoWords(const TLangIniList& list);

// Joins the language folder and a language file name.
std::string LangFilePath(const std::string& langDir, const std::string& languageIni);
// The file of that name in the first folder that has it; else joined with the last folder.
std::string LangFilePath(const std::vector<std::string>& langDirs, const std::string& languageIni);

} // namespace rendomat
