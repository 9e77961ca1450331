/*
 * Replaces a file by writing a fresh sibling, syncing it and renaming it over the target, so the
 * target holds either its old or its new bytes and never a mix. The string overload feeds the
 * producer overload a single piece. A symbolic link at the path is resolved first, so the file it
 * points at is replaced and the link stays. A process-wide hook, when set, is called after each
 * step that succeeds, which lets a test stop a replacement at a chosen step.
 */
#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvek::platform {

namespace {

// Held atomically so that setting the hook and reading it during a replacement may happen on
// different threads.
std::atomic<ReplaceStepHook> stepHook{nullptr};

void ReachStep(ReplaceStep step) {
    if (ReplaceStepHook hook = stepHook.load())
        hook(step);
}

std::string SystemMessage(const std::string& what, const std::string& path, int code) {
    return what + " \"" + path + "\": " + std::strerror(code);
}

// Writing through a symbolic link replaces the file it points at, not the link.
std::string ResolveTarget(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    // When realpath fails the link's own path is used, so the rename then replaces the link
    // itself.
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

// Loops over short writes and retries after EINTR; any other error returns false and leaves errno
// for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a fresh file beside the target; the mode 0666 lets the umask decide for new files.
int CreateSibling(const std::string& target, std::string& name) {
    // Shared by every call in the process, so two replacements of the same target never try the
    // same name.
    static std::atomic<unsigned> counter{0};
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // O_EXCL skips a name that already exists; any other open error is returned at once, and after
    // 100 collisions the call fails with errno set to EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "." + base + ".tmp-" + std::to_string(getpid()) + "-" +
               std::to_string(counter++);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    return ReplaceFileAtomically(
        path, [&bytes](const ByteSink& sink) { sink(bytes); }, error);
}

bool ReplaceFileAtomically(const std::string& path,
                           const std::function<void(const ByteSink&)>& produce,
                           std::string& error) {
    std::string target = ResolveTarget(path);
    std::string temp;
    int fd = CreateSibling(target, temp);
    if (fd < 0) {
        error = SystemMessage("Cannot create a file beside", target, errno);
        return false;
    }
    struct stat old;
    bool ok = true;
    int code = 0;
    // After the first failed write the sink returns false and writes nothing more, and code keeps
    // that first failure's errno.
    produce([&](std::string_view piece) {
        if (ok && !WriteAll(fd, piece)) {
            ok = false;
            code = errno;
        }
        return ok;
    });
    if (ok)
        ReachStep(ReplaceStep::Written);
    // Permission bits are copied only when the target exists; a new target keeps the mode the
    // umask gave the sibling.
    if (ok && stat(target.c_str(), &old) == 0 && fchmod(fd, old.st_mode & 07777) != 0) {
        ok = false;
        code = errno;
    }
    // Syncing before the rename means the name never points at bytes that are not yet on the disk.
    if (ok && fsync(fd) != 0) {
        ok = false;
        code = errno;
    }
    // close runs even after a failure so the descriptor is never leaked, but its error counts only
    // when nothing failed earlier.
    if (close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok)
        ReachStep(ReplaceStep::Synced);
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    // On any failure the sibling is removed and the target is left as it was; the message names
    // the target, not the sibling.
    if (!ok) {
        unlink(temp.c_str());
        error = SystemMessage("Cannot write", target, code);
        return false;
    }
    ReachStep(ReplaceStep::Renamed);
    return true;
}

void SetReplaceStepHook(ReplaceStepHook hook) {
    stepHook.store(hook);
}

} // namespace morvek::platform
