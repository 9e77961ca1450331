#pragma once
// A second name for a file, chosen by the caller, in a folder of its own that only the user can
// enter: for a library that can open a file only under a name it can spell.

#include <string>

namespace morvek::platform {

class PrivateFileLink {
public:
    // Links `target` (made absolute against the current folder) as `name` (no "/") in a new
    // folder below TempDirectory() with permissions 0700. Path() is empty when that fails.
    PrivateFileLink(const std::string& target, const std::string& name);
    // Removes the link and its folder.
    ~PrivateFileLink();
    PrivateFileLink(const PrivateFileLink&) = delete;
    PrivateFileLink& operator=(const PrivateFileLink&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

} // namespace morvek::platform
