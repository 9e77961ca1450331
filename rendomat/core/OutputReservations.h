#pragma once
// The output names one batch has handed out. A conversion writes its outputs one after another,
// so a later file of the batch finds the earlier outputs on disk; an export or a printout of the
// commands writes nothing and would hand the same name out twice. Counting every name handed
// out as taken, whether or not a file is there yet, gives all three the names the conversion
// gives, and keeps a later file from replacing what the batch itself has just made.

#include "platform/Files.h"

#include <set>
#include <string>

namespace rendomat {

class OutputReservations {
public:
    // Hands out `path`. Reserving it again once it has been written holds the file itself too,
    // so that another path to it (a folder reached through a link) is taken as well.
    void Reserve(const std::string& path);

    // True when `path` (or, for a written output, the file it names) was handed out before.
    bool Holds(const std::string& path) const;

    // Whether `path` is taken: a file is there, or it was handed out (OutputNameTaken).
    bool Taken(const std::string& path) const;

private:
    std::set<std::string> names_;
    std::set<morvek::platform::FileIdentity> files_;
};

} // namespace rendomat
