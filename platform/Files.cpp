/*
 * Answers questions about paths through POSIX stat, open, readdir, fnmatch, chmod and mkdir,
 * reporting failures as false or nullopt. Every function built on StatPath follows symbolic links
 * and treats an empty path as missing. StatFile decides whether a file can be read from its mode
 * bits against the process's effective user and groups, which are read once.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvek::platform {

namespace {

// An empty path fails here before stat is called.
bool StatPath(const std::string& path, struct stat& info) {
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

// The process never changes its credentials, so they are read once.
struct Credentials {
    uid_t user = geteuid();
    gid_t group = getegid();
    std::vector<gid_t> groups = [] {
        // getgroups(0, nullptr) only counts the groups; if the second call fails the list is
        // cleared, so only the effective group still counts.
        int count = getgroups(0, nullptr);
        std::vector<gid_t> list(count > 0 ? static_cast<std::size_t>(count) : 0);
        if (count > 0 && getgroups(count, list.data()) < 0)
            list.clear();
        return list;
    }();
    bool InGroup(gid_t id) const {
        return id == group || std::find(groups.begin(), groups.end(), id) != groups.end();
    }
};

// The kernel's own order: the owner's bits alone apply to the owner, the group's to members.
bool ModeGrantsRead(const struct stat& info) {
    // Constructed on first use. The order means a file with mode 0044 is unreadable to its owner
    // even though group and others may read it.
    static const Credentials credentials;
    if (info.st_uid == credentials.user)
        return (info.st_mode & S_IRUSR) != 0;
    if (credentials.InGroup(info.st_gid))
        return (info.st_mode & S_IRGRP) != 0;
    return (info.st_mode & S_IROTH) != 0;
}

} // namespace

bool ReadDirectory(const std::string& folder, std::vector<DirEntry>& entries) {
    // An empty folder lists "/", and prefix is then "/", so the entry "tmp" is checked as "/tmp".
    std::string dirPath = folder.empty() ? "/" : folder;
    DIR* dir = opendir(dirPath.c_str());
    if (!dir)
        return false;
    std::string prefix = folder + "/";
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isDir = entry->d_type == DT_DIR;
        // When readdir cannot tell the type, or the entry is a link, the path is stat'ed, so a
        // link to a folder counts as a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
            isDir = IsDirectoryPath(prefix + name);
        // Entries are appended to what the vector already holds, in the order readdir gives them.
        entries.push_back({std::move(name), isDir});
    }
    closedir(dir);
    return true;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
    // FNM_CASEFOLD makes "*.MP4" match "clip.mp4"; FNM_NOESCAPE makes a backslash in the mask an
    // ordinary character.
    return fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

bool IsDirectoryPath(const std::string& path) {
    struct stat info;
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

bool IsFilePath(const std::string& path) {
    struct stat info;
    // True for anything that is not a directory, devices and pipes included.
    return StatPath(path, info) && !S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat info;
    return StatPath(path, info);
}

std::optional<std::int64_t> OpenedFileSize(const std::string& path) {
    // O_NONBLOCK keeps opening a named pipe from waiting for a writer; the errno of a failed fstat
    // is saved across close.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    int rc = fstat(fd, &info);
    int code = errno;
    close(fd);
    if (rc != 0) {
        errno = code;
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info.st_size);
}

FileKind KindOfFile(const std::string& path) {
    struct stat info;
    if (!StatPath(path, info))
        return FileKind::Missing;
    if (S_ISREG(info.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(info.st_mode))
        return FileKind::Directory;
    if (S_ISBLK(info.st_mode))
        return FileKind::BlockDevice;
    if (S_ISCHR(info.st_mode))
        return FileKind::CharacterDevice;
    if (S_ISFIFO(info.st_mode))
        return FileKind::Fifo;
    if (S_ISSOCK(info.st_mode))
        return FileKind::Socket;
    return FileKind::Other;
}

std::optional<std::int64_t> RegularFileSize(const std::string& path) {
    struct stat info;
    if (!StatPath(path, info) || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

std::optional<std::string> ReadRegularFile(const std::string& path) {
    // Without O_NONBLOCK opening a named pipe waits for a writer that may never come.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    std::optional<std::string> bytes;
    // A path that is not a regular file gives nullopt without reading; st_size only sizes the
    // reserve, and reading goes on until end of file.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.emplace();
        bytes->reserve(static_cast<std::size_t>(info.st_size));
        char buffer[65536];
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0)
                bytes->append(buffer, static_cast<std::size_t>(got));
        }
        // A read error other than EINTR discards the bytes already read.
        if (got < 0)
            bytes.reset();
    }
    close(fd);
    return bytes;
}

std::optional<StatedFile> StatFile(const std::string& path) {
    struct stat info;
    if (!StatPath(path, info) || S_ISDIR(info.st_mode))
        return std::nullopt;
    // The flag is true when the mode bits deny this process reading the file.
    return StatedFile{static_cast<std::int64_t>(info.st_size), !ModeGrantsRead(info)};
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat info;
    if (!StatPath(path, info))
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileVersion> VersionOfFile(const std::string& path) {
    struct stat info;
    if (!StatPath(path, info))
        return std::nullopt;
    // Seconds and nanoseconds folded into one count of nanoseconds.
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return FileVersion{
        {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)},
        static_cast<std::int64_t>(info.st_size),
        ns(info.st_mtim),
        ns(info.st_ctim)};
}

bool RemoveFile(const std::string& path) {
    return !path.empty() && unlink(path.c_str()) == 0;
}

bool MakeOwnerWritable(const std::string& path) {
    auto mode = FileMode(path);
    // Adds the owner's write bit to the current bits; fails when the mode cannot be read.
    return mode && SetFileMode(path, *mode | S_IWUSR);
}

std::optional<unsigned> FileMode(const std::string& path) {
    struct stat info;
    if (!StatPath(path, info))
        return std::nullopt;
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return static_cast<unsigned>(info.st_mode & 07777);
}

bool SetFileMode(const std::string& path, unsigned mode) {
    return chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

bool MakeDirectory(const std::string& path) {
    if (path.empty())
        return false;
    // Parent folders are not created; when mkdir fails, an existing directory at the path still
    // counts as success, while a file there does not.
    if (mkdir(path.c_str(), 0777) == 0)
        return true;
    return IsDirectoryPath(path);
}

} // namespace morvek::platform
