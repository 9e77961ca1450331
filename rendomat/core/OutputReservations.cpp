/*
 * Keeps three records for each reserved path: its normalised text, its file name within the
 * on-disk identity of its folder, and the identity of the file itself once it exists. Holds is
 * true when any one of these matches, so two spellings or two routes to one place count as one
 * output. Taken adds a check for a file already on disk.
 */
#include "rendomat/core/OutputReservations.h"

#include "rendomat/core/OutputNaming.h"

#include <filesystem>

namespace rendomat {
namespace {

// One text per place: "out/./x.avi" and "out//x.avi" name what "out/x.avi" names.
std::string NameKey(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

std::optional<OutputReservations::NameInFolder>
OutputReservations::PlaceOf(const std::string& path) {
    const std::filesystem::path given(path);
    const std::string name = given.filename().string();
    // A path ending in a separator has no file name and so no place; Reserve still records its
    // text.
    if (name.empty())
        return std::nullopt;
    const std::string folder = given.has_parent_path() ? given.parent_path().string() : ".";
    const auto identity = morvek::platform::IdentifyFile(folder);
    if (!identity)
        return std::nullopt;
    return NameInFolder{*identity, name};
}

void OutputReservations::Reserve(const std::string& path) {
    // An empty path is never recorded, and Holds is false for it.
    if (path.empty())
        return;
    names_.insert(NameKey(path));
    if (const auto place = PlaceOf(path))
        placed_.insert(*place);
    if (const auto identity = morvek::platform::IdentifyFile(path))
        files_.insert(*identity);
}

bool OutputReservations::Holds(const std::string& path) const {
    if (path.empty())
        return false;
    if (names_.count(NameKey(path)) > 0)
        return true;
    if (const auto place = PlaceOf(path); place && placed_.count(*place) > 0)
        return true;
    const auto identity = morvek::platform::IdentifyFile(path);
    return identity && files_.count(*identity) > 0;
}

bool OutputReservations::Taken(const std::string& path) const {
    return OutputFileExists(path) || Holds(path);
}

} // namespace rendomat
