#pragma once
// The output names one batch has handed out. A conversion writes its outputs one after another,
// so a later file of the batch finds the earlier outputs on disk; an export or a printout of the
// commands writes nothing and would hand the same name out twice. Counting every name handed
// out as taken, whether or not a file is there yet, gives all three the names the conversion
// gives, and keeps a later file from replacing what the batch itself has just made.

#include "platform/Files.h"

#include <optional>
#include <set>
#include <string>

namespace rendomat {

class OutputReservations {
public:
    // Hands out `path`: its text, and its name in its folder as the folder is on disk, since
    // one folder may be reached by several paths (a link, a bind mount) and nothing is written
    // yet that would tell them apart. Reserving it again once it has been written holds the
    // file itself too.
    void Reserve(const std::string& path);

    // True when `path` (or, for a written output, the file it names) was handed out before.
    bool Holds(const std::string& path) const;

    // Whether `path` is taken: a file is there, or it was handed out (OutputNameTaken).
    bool Taken(const std::string& path) const;

private:
    // A file name in a folder, the folder known by its identity rather than by its path.
    struct NameInFolder {
        morvek::platform::FileIdentity folder;
        std::string name;
        auto operator<=>(const NameInFolder&) const = default;
    };
    // Nothing while the folder is not there: the path's text then stands for it alone.
    static std::optional<NameInFolder> PlaceOf(const std::string& path);

    std::set<std::string> names_;
    std::set<NameInFolder> placed_;
    std::set<morvek::platform::FileIdentity> files_;
};

} // namespace rendomat
