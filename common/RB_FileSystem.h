#pragma once
// Paths, folders, file listing and file operations. Folder paths are kept without a trailing
// "/" and joined with "/"; the root folder is the empty text, so "" + "/" + "tools" is
// "/tools".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace morvek {

// Removes one trailing "/", then a trailing "/.": "/a/" and "/a/." and "/a/./" give "/a";
// the root "/" gives "".
std::string CleanDir(const std::string& path);
// `folder` + "/" + `name`.
std::string JoinPath(const std::string& folder, const std::string& name);

// Folder of the running executable, cleaned.
std::string GetExeDir();
// The system temporary folder as the system names it; callers clean it with CleanDir.
std::string GetTempDir();
// The process's current folder.
std::string GetCurrentDir();

bool IsDirectory(const std::string& path);
// True when something other than a folder exists at the path.
bool FileExists(const std::string& path);

// Appends folder + "/" + name for every entry of `folder` matching `mask` that is not a
// folder, in the file system's order. Masks match without regard to letter case.
void ListFiles(const std::string& mask, const std::string& folder, std::vector<std::string>& list);
// `pattern` is a folder followed by "/*": appends folder + "/" + name for each sub-folder.
void ListSubDirs(const std::string& pattern, std::vector<std::string>& list);

// Asked before each folder is searched; returning false ends the whole search.
using FindFilesCallback = std::function<bool(const std::string& folder)>;
// Files matching `mask` in `start` and, down to `depth` levels, its sub-folders. Folders are
// searched in case-insensitive order of their paths; within a folder files come in the file
// system's order.
void FindFiles(const std::string& mask, const std::string& start, std::vector<std::string>& result,
               const FindFilesCallback& callback = nullptr, int depth = 0);

// 0 when no file exists at the path, else its size. Raises std::system_error when the file
// exists but cannot be opened.
std::int64_t GetFileSize64(const std::string& path);
// Deletes the file; when that fails, makes it writable and tries once more. Silent.
void DeleteFileForce(const std::string& path);

// Creates the folder with all missing parents; true when it exists afterwards.
bool ForceDirectories(const std::string& path);
// Creates one folder level; true when it exists afterwards.
bool CreateDir(const std::string& path);

// Full path of `path`, taken relative to the current folder when it is relative; "." and ".."
// are resolved by the text alone.
std::string ExpandFileName(const std::string& path);
// Parts of a path: "/a/b.txt" gives "/a", "b.txt" and ".txt".
std::string ExtractFileDir(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string ExtractFileExt(const std::string& path);
// The path with its extension replaced by `extension` (which includes its dot, or is empty).
std::string ChangeFileExt(const std::string& path, const std::string& extension);

} // namespace morvek
