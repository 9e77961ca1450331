/*
 * Path texts, folder listings and file operations built on the platform layer, with paths handled
 * as text and "/" as the separator. ListFiles and ListSubDirs append to the caller's vector rather
 * than replacing it, and they leave it unchanged when a folder cannot be read. FindFiles uses
 * ListSubDirs to gather folders level by level, sorts them, and then calls ListFiles once per
 * folder.
 */
#include "common/RB_FileSystem.h"

#include "common/RB_Strings.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace morvek {

namespace fs = std::filesystem;

std::string CleanDir(const std::string& path) {
    std::string out = path;
    if (!out.empty() && out.back() == '/')
        out.pop_back();
    if (out.size() >= 2 && out.compare(out.size() - 2, 2, "/.") == 0)
        out.erase(out.size() - 2);
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

std::string GetExeDir() {
    std::string exe = platform::ExecutablePath();
    // Cutting after the last "/" and then cleaning turns "/usr/bin/app" into "/usr/bin". An
    // executable at the root gives "", which is the root by the header's convention.
    return CleanDir(exe.substr(0, exe.rfind('/') + 1));
}

std::string GetTempDir() {
    return platform::TempDirectory();
}

std::string GetCurrentDir() {
    return platform::CurrentDirectory();
}

bool IsDirectory(const std::string& path) {
    return platform::IsDirectoryPath(path);
}

bool FileExists(const std::string& path) {
    return platform::IsFilePath(path);
}

void ListFiles(const std::string& mask, const std::string& folder, std::vector<std::string>& list) {
    std::vector<platform::DirEntry> entries;
    if (!platform::ReadDirectory(folder, entries))
        return;
    for (const auto& entry : entries) {
        if (!entry.isDirectory && platform::MatchesMask(entry.name, mask))
            list.push_back(JoinPath(folder, entry.name));
    }
}

void ListSubDirs(const std::string& pattern, std::vector<std::string>& list) {
    std::size_t slash = pattern.rfind('/');
    // Without a "/", the whole pattern is taken as the mask for the current folder ".".
    std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash);
    std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    std::vector<platform::DirEntry> entries;
    if (!platform::ReadDirectory(folder, entries))
        return;
    for (const auto& entry : entries) {
        if (entry.isDirectory && platform::MatchesMask(entry.name, mask))
            list.push_back(JoinPath(folder, entry.name));
    }
}

void FindFiles(const std::string& mask, const std::string& start, std::vector<std::string>& result,
               const FindFilesCallback& callback, int depth) {
    std::string root = start;
    // Dropping a trailing "/" keeps the joins below from doubling it. A start of "/" becomes "",
    // the root.
    if (!root.empty() && root.back() == '/')
        root.pop_back();
    std::vector<std::string> folders{root};
    std::vector<std::string> level;
    // Depth 0 searches only the start folder and depth 1 adds its sub-folders. Each further level
    // is gathered by the loop below from the folders of the level before; with depth 2 and "/m"
    // holding "/m/A", which holds "/m/A/x", the folders are "/m", "/m/A" and "/m/A/x".
    if (depth > 0) {
        ListSubDirs(root + "/*", level);
        folders.insert(folders.end(), level.begin(), level.end());
    }
    for (int i = 1; i < depth; ++i) {
        std::vector<std::string> next;
        for (const auto& folder : level) {
            // The callback is also asked here, before each folder's sub-folders are listed, so
            // returning false ends the search even while folders are still being gathered.
            if (callback && !callback(folder))
                return;
            // `next` collects the sub-folders of the whole level, so only the part added for this
            // folder goes into `folders`. Appending all of `next` would repeat the folders added
            // before it.
            std::size_t before = next.size();
            ListSubDirs(folder + "/*", next);
            folders.insert(folders.end(), next.begin() + static_cast<std::ptrdiff_t>(before),
                           next.end());
        }
        level = std::move(next);
    }
    std::stable_sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
        int byText = CompareText(a, b);
        // Paths that are equal without regard to case, such as "/m/A" and "/m/a", are then ordered
        // by their bytes. This keeps the order independent of the file system's listing.
        return byText != 0 ? byText < 0 : a < b;
    });
    for (const auto& folder : folders) {
        if (callback && !callback(folder))
            return;
        ListFiles(mask, folder, result);
    }
}

// Called for every row of a loaded list, so the common case costs a single stat; the file is
// opened only when its permission bits leave readability in doubt.
std::int64_t GetFileSize64(const std::string& path) {
    auto stated = platform::StatFile(path);
    if (!stated)
        return 0;
    if (!stated->maybeUnreadable)
        return stated->size;
    auto size = platform::OpenedFileSize(path);
    // The exception carries the errno current right after the open attempt.
    if (!size)
        throw std::system_error(errno, std::generic_category(),
                                "Cannot open file \"" + path + "\"");
    return *size;
}

void DeleteFileForce(const std::string& path) {
    if (platform::RemoveFile(path))
        return;
    // The second attempt is made only for an existing file whose owner write permission could be
    // set. The result of that second removal is not checked.
    if (platform::IsFilePath(path) && platform::MakeOwnerWritable(path))
        platform::RemoveFile(path);
}

bool ForceDirectories(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ignored;
    // Errors are ignored and the result comes from IsDirectory alone. A folder that already exists
    // therefore gives true, and a path naming a file gives false.
    fs::create_directories(path, ignored);
    return IsDirectory(path);
}

bool CreateDir(const std::string& path) {
    return platform::MakeDirectory(path);
}

std::string ExpandFileName(const std::string& path) {
    if (path.empty())
        return "";
    fs::path p(path);
    if (p.is_relative())
        p = fs::path(GetCurrentDir()) / p;
    // lexically_normal turns "/a/./b/../c" into "/a/c" but keeps a trailing "/", so "/a/b/" stays
    // "/a/b/", unlike CleanDir's output.
    return p.lexically_normal().string();
}

std::string ExtractFileDir(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    // A file directly under the root gives "/", not the empty text the folder convention uses
    // elsewhere.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ExtractFileName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& path) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // A dot before the last "/" belongs to a folder name, so "/a.b/c" has no extension. A name
    // starting with a dot, such as ".profile", is all extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& extension) {
    std::string ext = ExtractFileExt(path);
    // When there is no extension the new one is appended: ChangeFileExt("/a/b", ".log") gives
    // "/a/b.log".
    return path.substr(0, path.size() - ext.size()) + extension;
}

} // namespace morvek
