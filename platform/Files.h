#pragma once
// File attributes, folder enumeration and file removal.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvek::platform {

struct DirEntry {
    std::string name;
    bool isDirectory = false; // symbolic links count as what they point at
};

// The entries of a folder in the file system's order, without "." and "..". An empty folder
// path means the root. Returns false when the folder cannot be read.
bool ReadDirectory(const std::string& folder, std::vector<DirEntry>& entries);

// Wildcard match with "*" and "?", without regard to letter case (ASCII), as file masks
// such as "*.ini" are meant.
bool MatchesMask(const std::string& name, const std::string& mask);

bool IsDirectoryPath(const std::string& path);
// True for anything at the path that is not a folder (regular files, devices, pipes...).
bool IsFilePath(const std::string& path);
bool PathExists(const std::string& path);

// What kind of file a path names, links followed. One stat; opens nothing, so never blocks on a
// named pipe (a stalled network mount can still hold the stat itself).
enum class FileKind {
    Missing,
    Regular,
    Directory,
    BlockDevice,
    CharacterDevice,
    Fifo,
    Socket,
    Other
};
FileKind KindOfFile(const std::string& path);

// Opens the file for reading and returns its size; nullopt with errno set when it cannot be
// opened. Never blocks on a named pipe.
std::optional<std::int64_t> OpenedFileSize(const std::string& path);

// The size of the regular file at the path (links followed); nullopt for anything else: a
// named pipe, a device, a folder, nothing. Opens nothing, so never blocks.
std::optional<std::int64_t> RegularFileSize(const std::string& path);

// The whole content of a regular file; nullopt when the path is anything else or cannot be
// opened. A named pipe swapped in after a check is refused instead of waited on.
std::optional<std::string> ReadRegularFile(const std::string& path);

// What one stat of a path tells about a file. `maybeUnreadable` is set when the permission bits
// do not grant the caller reading; only opening the file settles that case (the superuser,
// access lists).
struct StatedFile {
    std::int64_t size = 0;
    bool maybeUnreadable = false;
};
// nullopt when nothing but a folder, or nothing at all, is at the path. One system call.
std::optional<StatedFile> StatFile(const std::string& path);

// What makes a file itself whatever path reaches it (links, hard links, a folder named two
// ways): its device and inode numbers.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};
// The identity of what the path names, links followed; nullopt when nothing is there.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// What tells whether the file at a path is still the one seen earlier, unchanged: its identity,
// its size and the times of its last change of content and of state.
struct FileVersion {
    FileIdentity identity;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileVersion&) const = default;
};
// nullopt when nothing is at the path. One system call.
std::optional<FileVersion> VersionOfFile(const std::string& path);

// Removes a file (not a folder); false when it could not be removed.
bool RemoveFile(const std::string& path);
// Adds the owner's write permission, the nearest thing to clearing a read-only attribute.
bool MakeOwnerWritable(const std::string& path);
// Permission bits (07777) of a path, nullopt when it cannot be read.
std::optional<unsigned> FileMode(const std::string& path);
bool SetFileMode(const std::string& path, unsigned mode);
// Creates one folder level; true when the folder exists afterwards.
bool MakeDirectory(const std::string& path);

} // namespace morvek::platform
