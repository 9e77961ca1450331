/*
 * Builds the list behind the profile chooser. The *.ini files of the user's profiles folder and of
 * a shipped folder are merged by name and sorted, and each becomes a ProfileEntry named by its
 * MAIN DisplayName. ProfileChooser keeps items_ aligned with catalogue_ two rows ahead of it, so
 * row k + 2 shows entry k; EntryPath and RowOfFile convert between the two.
 */
#include "rendomat/persistence/ProfileCatalogue.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "platform/Ini.h"
#include "rendomat/persistence/TextOrder.h"

#include <algorithm>

namespace rendomat {
namespace {

// Cuts a UTF-8 text after `count` characters, never inside a character.
std::string CutCharacters(const std::string& text, size_t count) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A byte whose top two bits are 10 continues a UTF-8 sequence; any other byte begins a
        // character. Example: "hé!" with count 2 counts h and é and cuts before "!", giving "hé".
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && characters++ == count)
            return text.substr(0, i);
    }
    return text;
}

std::string WithoutExtension(const std::string& name) {
    // Only the last dot counts, so "a.b.ini" gives "a.b"; a name without a dot stays whole.
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The profile files of the folders, each name once (the first folder's file wins), in
// case-insensitive order of their names.
std::vector<std::string> ProfileFiles(const std::string& profilesDir,
                                      const std::string& shippedDir) {
    std::vector<std::string> paths;
    morvek::FindFiles("*.ini", profilesDir, paths, nullptr, 0);
    if (shippedDir.empty() ||
        morvek::SameText(morvek::CleanDir(shippedDir), morvek::CleanDir(profilesDir))) {
        std::stable_sort(paths.begin(), paths.end(), TextLessIgnoreCase);
        return paths;
    }
    std::vector<std::string> shipped;
    morvek::FindFiles("*.ini", shippedDir, shipped, nullptr, 0);
    // Shipped files are checked only against the user's own files. Example: user b.ini, shipped
    // B.INI and a.ini give a.ini (shipped) and b.ini (user's).
    const size_t own = paths.size();
    for (const auto& path : shipped) {
        const std::string name = morvek::ExtractFileName(path);
        if (std::none_of(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(own),
                         [&name](const std::string& p) {
                             return morvek::SameText(morvek::ExtractFileName(p), name);
                         }))
            paths.push_back(path);
    }
    // Sorting by file name rather than full path interleaves both folders' files into one
    // alphabetical list.
    std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return TextLessIgnoreCase(morvek::ExtractFileName(a), morvek::ExtractFileName(b));
    });
    return paths;
}

} // namespace

void AP_AddProfile(std::vector<ProfileEntry>& catalogue, const std::string& path) {
    if (!morvek::FileExists(path))
        return;
    ProfileEntry entry;
    entry.FileName = CutCharacters(morvek::ExtractFileName(path), ProfileNameMaxLength);
    entry.Folder = morvek::ExtractFileDir(path);
    std::string display = morvek::platform::IniFile(path).ReadString("MAIN", "DisplayName", "");
    if (display.empty())
        display = WithoutExtension(morvek::ExtractFileName(path));
    entry.DisplayName = CutCharacters(display, ProfileNameMaxLength);
    catalogue.push_back(std::move(entry));
}

void ProfileChooser::GetProfiles(const std::string& profilesDir,
                                 const std::string& lastSessionProfile,
                                 const std::string& lastSessionText,
                                 const std::string& defaultsText, const std::string& shippedDir) {
    catalogue_.clear();
    items_ = {lastSessionText, defaultsText};
    for (const auto& path : ProfileFiles(profilesDir, shippedDir)) {
        // The exact-path comparison drops the last-session file, which row 0 already stands for.
        if (path == lastSessionProfile)
            continue;
        size_t before = catalogue_.size();
        AP_AddProfile(catalogue_, path);
        // Only a file AP_AddProfile accepted gets a row, which keeps items_[k + 2] equal to
        // catalogue_[k].DisplayName.
        if (catalogue_.size() > before)
            items_.push_back(catalogue_.back().DisplayName);
    }
    selected_ = 0;
}

void ProfileChooser::SetFixedTexts(const std::string& lastSessionText,
                                   const std::string& defaultsText) {
    // With fewer than two items, as before the first GetProfiles, there are no fixed rows to
    // rename.
    if (items_.size() <= 1)
        return;
    items_[0] = lastSessionText;
    items_[1] = defaultsText;
    // Turns the -1 of a chooser never filled into row 0.
    selected_ = std::max(selected_, 0);
}

std::string ProfileChooser::EntryPath(size_t entry) const {
    // at() throws std::out_of_range for an index past the catalogue.
    const ProfileEntry& profile = catalogue_.at(entry);
    return profile.Folder + "/" + profile.FileName;
}

int ProfileChooser::RowOfFile(const std::string& fileName) const {
    for (size_t k = 0; k < catalogue_.size(); ++k) {
        if (morvek::SameText(catalogue_[k].FileName, fileName))
            return static_cast<int>(k) + 2;
    }
    return 0;
}

} // namespace rendomat
