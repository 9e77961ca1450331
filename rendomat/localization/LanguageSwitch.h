#pragma once
// Switching the language while the program runs: every window that shows texts registers
// itself and re-applies its texts when told to.

#include "rendomat/localization/AppStrings.h"
#include "rendomat/localization/LangIniList.h"

#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

class TLangObserver {
public:
    virtual ~TLangObserver() = default;
    // Re-captions the window from `strings`.
    virtual void SetLang(const TAppStrings& strings) = 0;
};

// The order in which a language change reaches the windows: the window where the choice is
// made first, then the main window, then the others.
enum class TLangOrder {
    Options,
    Main,
    Progress,
    About,
    Errors,
    FileInfo,
    CmdLine,
};

// The windows that currently exist. A window adds itself when it is created and removes itself
// before it is destroyed; the registry owns none of them.
class TLangObservers {
public:
    void Add(TLangObserver& observer, TLangOrder order);
    void Remove(TLangObserver& observer);
    // Calls SetLang of every registered window, in TLangOrder order (windows of the same order in
    // the order they were added).
    void ApplyAll(const TAppStrings& strings) const;
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        TLangObserver* observer;
        TLangOrder order;
    };
    std::vector<Entry> entries_;
};

// The language choice of the Options window: finds the entry offered as `choiceText`, makes it
// the language in use (`languageIni` becomes its file name without folder), resets the texts to
// English and loads the file over them, and tells every registered window. Returns false and
// changes nothing when no entry is offered under that text.
bool SwitchLanguage(std::string_view choiceText, const TLangIniList& list, TAppStrings& strings,
                    std::string& languageIni, const TLangObservers& observers);

} // namespace rendomat
