/*
 * Keeps the registered windows sorted by TLangOrder and carries out a language change at run time.
 * SwitchLanguage resolves the Options choice, reloads the texts, then calls ApplyAll so each
 * window re-captions in that order.
 */
#include "rendomat/localization/LanguageSwitch.h"

#include <algorithm>
#include <filesystem>

namespace rendomat {

void TLangObservers::Add(TLangObserver& observer, TLangOrder order) {
    Remove(observer);
    // Removing first keeps each observer in the list only once. upper_bound places it after the
    // entries of the same order, which keeps their add order.
    const auto after = std::ranges::upper_bound(entries_, order, {}, &Entry::order);
    entries_.insert(after, Entry{&observer, order});
}

void TLangObservers::Remove(TLangObserver& observer) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.observer == &observer; });
}

void TLangObservers::ApplyAll(const TAppStrings& strings) const {
    // A window may close (and remove itself) while re-captioning; walk a copy.
    const std::vector<Entry> entries = entries_;
    for (const Entry& entry : entries)
        entry.observer->SetLang(strings);
}

bool SwitchLanguage(std::string_view choiceText, const TLangIniList& list, TAppStrings& strings,
                    std::string& languageIni, const TLangObservers& observers) {
    const TLangIniListItem* item = list.FindByText(choiceText);
    if (!item)
        return false;
    languageIni = std::filesystem::path(item->FileName).filename().string();
    // The reset is needed because loading keeps the current text for missing keys; without it, the
    // previous language would show wherever the new file lacks a key.
    strings.SetDefaults();
    strings.LoadFromLangFile(item->FileName);
    observers.ApplyAll(strings);
    return true;
}

} // namespace rendomat
