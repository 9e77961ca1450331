/*
 * Carries out the profile commands against an EncoderSettings record: saving to and loading from
 * files the user picks in ProfileDialogs, and loading whatever row ProfileChooser has selected.
 * Saving into the profiles folder rebuilds the chooser, since its catalogue lists that folder's
 * files. Rows follow the chooser's layout: 0 the last session, 1 the defaults, 2 onward catalogue
 * entries. SelectedProfilePath maps a row to a file, and actLoadSelectedProfile acts on that file.
 */
#include "rendomat/persistence/ProfileActions.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "rendomat/persistence/EncoderProfile.h"

#include <algorithm>

namespace rendomat {
namespace {

// Compares folders rather than whole paths, case-insensitively, after expanding both, so a
// relative or differently cased path into the profiles folder still counts.
bool IsInProfilesFolder(const std::string& file, const std::string& profilesDir) {
    std::string folder = morvek::CleanDir(morvek::ExtractFileDir(morvek::ExpandFileName(file)));
    return morvek::SameText(folder, morvek::CleanDir(morvek::ExpandFileName(profilesDir)));
}

} // namespace

bool actSaveProfile(ProfileDialogs& dialogs, const EncoderSettings& settings,
                    ProfileChooser& chooser, const ProfilePlaces& places) {
    std::optional<std::string> file = dialogs.ChooseProfileToSave();
    if (!file)
        return false;
    SaveProfile(*file, settings);
    if (IsInProfilesFolder(*file, places.ProfilesDir)) {
        chooser.GetProfiles(places.ProfilesDir, places.LastSessionProfile, places.LastSessionText,
                            places.DefaultsText, places.ShippedProfilesDir);
        // A saved name the rebuilt catalogue does not hold selects row 0. One such name is a name
        // longer than the 250 characters kept, because RowOfFile then finds no match.
        chooser.Select(chooser.RowOfFile(morvek::ExtractFileName(*file)));
    }
    return true;
}

bool actLoadProfile(ProfileDialogs& dialogs, EncoderSettings& settings, int resolutionChoices) {
    std::optional<std::string> file = dialogs.ChooseProfileToLoad();
    if (!file)
        return false;
    LoadProfile(*file, settings, resolutionChoices);
    return true;
}

std::string SelectedProfilePath(const ProfileChooser& chooser, const ProfilePlaces& places) {
    const int row = chooser.SelectedIndex();
    if (row == 0)
        return places.LastSessionProfile;
    const auto& catalogue = chooser.Catalogue();
    if (row == 1 || catalogue.empty())
        return {};
    // A row below 0, such as the -1 of a chooser never filled, gives an entry of -3 or less and is
    // clamped to entry 0, like a row past the end.
    int entry = row - 2;
    if (entry < 0 || entry >= static_cast<int>(catalogue.size()))
        entry = 0;
    return chooser.EntryPath(static_cast<size_t>(entry));
}

SelectedProfileResult actLoadSelectedProfile(ProfileChooser& chooser, EncoderSettings& settings,
                                             const ProfilePlaces& places, std::string_view autoText,
                                             int resolutionChoices) {
    const int row = chooser.SelectedIndex();
    if (row == 1) {
        SetDefaultParams(settings, autoText);
        chooser.Select(1);
        return SelectedProfileResult::Defaults;
    }
    const std::string path = SelectedProfilePath(chooser, places);
    // Row 0 always reaches LoadProfile with the last-session path; every other row without a file
    // ends as Nothing before anything is read.
    if (row != 0 && path.empty())
        return SelectedProfileResult::Nothing;
    LoadProfile(path, settings, resolutionChoices);
    return row == 0 ? SelectedProfileResult::LastSession : SelectedProfileResult::CatalogueProfile;
}

void cbProfileChange(ProfileChooser& chooser, EncoderSettings& settings,
                     const ProfilePlaces& places, std::string_view autoText,
                     int resolutionChoices) noexcept {
    // The result is dropped; the catch-all keeps the noexcept promise, because an exception
    // escaping would end the program.
    try {
        actLoadSelectedProfile(chooser, settings, places, autoText, resolutionChoices);
    } catch (...) {
        // A profile chosen from the list that fails to load leaves the settings as they are.
    }
}

} // namespace rendomat
