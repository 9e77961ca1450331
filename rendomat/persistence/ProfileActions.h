#pragma once
// The profile commands of the main window without the window: the dialogs come in through
// ProfileDialogs, the chooser's rows through ProfileChooser.

#include "rendomat/persistence/ProfileCatalogue.h"
#include "rendomat/settings/EncoderSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace rendomat {

class ProfileDialogs {
public:
    virtual ~ProfileDialogs() = default;
    // The save dialog (starts in the profiles folder, default extension "ini", asks before
    // overwriting); nullopt when cancelled.
    virtual std::optional<std::string> ChooseProfileToSave() = 0;
    // The open dialog (starts in the profiles folder); nullopt when cancelled.
    virtual std::optional<std::string> ChooseProfileToLoad() = 0;
};

struct ProfilePlaces {
    std::string ProfilesDir;
    std::string LastSessionProfile;
    // Texts of the chooser's fixed rows in the current language.
    std::string LastSessionText = "The last session settings";
    std::string DefaultsText = "Encoder default settings";
    // An installed program's own profiles, offered beside the user's; empty when none.
    std::string ShippedProfilesDir = {};
};

// actSaveProfile: asks for a file and saves the settings there. When the file lies in the profiles
// folder, the catalogue is rebuilt and the saved file's row selected (row 0 when it is not
// listed). Returns false when cancelled; throws ProfileWriteError when the file cannot be written.
bool actSaveProfile(ProfileDialogs& dialogs, const EncoderSettings& settings,
                    ProfileChooser& chooser, const ProfilePlaces& places);

// actLoadProfile: asks for a file and loads it; the chooser's selection does not change.
bool actLoadProfile(ProfileDialogs& dialogs, EncoderSettings& settings, int resolutionChoices = 0);

enum class SelectedProfileResult { LastSession, Defaults, CatalogueProfile, Nothing };

// The file actLoadSelectedProfile reads for the chooser's row; empty for the defaults' row and
// for an empty catalogue.
std::string SelectedProfilePath(const ProfileChooser& chooser, const ProfilePlaces& places);

// actLoadSelectedProfile: loads what the chooser shows. Row 0 loads the last-session profile, row
// 1 sets the encoder defaults (with the given Auto word) and selects row 1, any other row loads
// catalogue entry row - 2, an index past either end standing for entry 0.
SelectedProfileResult actLoadSelectedProfile(ProfileChooser& chooser, EncoderSettings& settings,
                                             const ProfilePlaces& places,
                                             std::string_view autoText = DefaultAutoText,
                                             int resolutionChoices = 0);

// cbProfileChange: the user picked a row; any failure of loading it is swallowed.
void cbProfileChange(ProfileChooser& chooser, EncoderSettings& settings,
                     const ProfilePlaces& places, std::string_view autoText = DefaultAutoText,
                     int resolutionChoices = 0) noexcept;

} // namespace rendomat
