#pragma once
// The encoder profiles of the profiles folder and the profile chooser (cbProfile) built on them:
// entry 0 is the last-session settings, entry 1 the encoder defaults, entry k + 2 the catalogue's
// entry k.

#include <string>
#include <vector>

namespace rendomat {

inline constexpr size_t ProfileNameMaxLength = 250;

struct ProfileEntry {
    std::string FileName;    // no folder
    std::string Folder;      // the profiles folder it was found in
    std::string DisplayName; // MAIN DisplayName, else the file name without extension
};

// Appends an entry for the profile file when it exists. Names longer than 250 characters are cut.
void AP_AddProfile(std::vector<ProfileEntry>& catalogue, const std::string& path);

class ProfileChooser {
public:
    // Rebuilds the catalogue from the "*.ini" files of the profiles folder, sorted
    // case-insensitively, leaving out the file whose path is exactly `lastSessionProfile`; the
    // two fixed entries get the given texts. Selects entry 0 (which loads nothing). The files of
    // `shippedDir` (an installed program's own profiles) join in, except those whose names
    // (letter case ignored) the profiles folder holds too.
    void GetProfiles(const std::string& profilesDir, const std::string& lastSessionProfile,
                     const std::string& lastSessionText, const std::string& defaultsText,
                     const std::string& shippedDir = {});

    // A new language: entries 0 and 1 take the new texts when the chooser holds more than one
    // entry; the selection stays (below 0 becomes 0).
    void SetFixedTexts(const std::string& lastSessionText, const std::string& defaultsText);

    const std::vector<ProfileEntry>& Catalogue() const { return catalogue_; }
    // The texts of cbProfile in order.
    const std::vector<std::string>& Items() const { return items_; }

    int SelectedIndex() const { return selected_; }
    void Select(int index) { selected_ = index; }

    // The file of catalogue entry `entry`.
    std::string EntryPath(size_t entry) const;

    // The chooser row of the first catalogue entry whose file name equals `fileName` without
    // regard to case, or 0 when there is none.
    int RowOfFile(const std::string& fileName) const;

private:
    std::vector<ProfileEntry> catalogue_;
    std::vector<std::string> items_;
    int selected_ = -1;
};

} // namespace rendomat
