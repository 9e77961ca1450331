/*
 * Makes a private folder below the temporary folder and a symbolic link named `name` in it
 * pointing at the target; the destructor removes both. folder_ is set once the folder exists,
 * path_ only once the link does, so a failed link still leaves the folder to be removed.
 */
#include "platform/PrivateFileLink.h"

#include "platform/Paths.h"

#include <unistd.h>

#include <vector>

namespace morvek::platform {

PrivateFileLink::PrivateFileLink(const std::string& target, const std::string& name) {
    if (target.empty() || name.empty() || name.find('/') != std::string::npos)
        return;
    std::string pattern = TempDirectory() + "/morvek-link-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with permissions 0700: no one else can swap the link.
    if (::mkdtemp(buffer.data()) == nullptr)
        return;
    folder_ = buffer.data();
    std::string absolute = target;
    // A relative link target is resolved from the link's own folder, not the current one, so it is
    // made absolute first.
    if (absolute.front() != '/') {
        const std::string current = CurrentDirectory();
        if (current.empty())
            return;
        absolute = current + "/" + target;
    }
    const std::string link = folder_ + "/" + name;
    if (::symlink(absolute.c_str(), link.c_str()) == 0)
        path_ = link;
}

// The link goes first, since rmdir only removes an empty folder.
PrivateFileLink::~PrivateFileLink() {
    if (!path_.empty())
        ::unlink(path_.c_str());
    if (!folder_.empty())
        ::rmdir(folder_.c_str());
}

} // namespace morvek::platform
