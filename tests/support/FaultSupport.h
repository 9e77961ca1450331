#pragma once
// For tests that run the misbehaving stand-in encoder tests/tools/fault_encoder: choosing its
// fault, finding the processes it ran as, and looking for children left behind.

#include "platform/Process.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace morvek::test {

// Whether a process runs: a zombie, or nothing, has stopped running. The state letter of
// /proc/PID/stat comes after the command name's closing parenthesis.
inline bool IsRunning(platform::ProcessId pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' &&
           line[close + 2] != 'X';
}

// Sets the fault the stand-in encoder shows (and where it records its process ids) for every
// child started while the object lives.
class ScopedFault {
public:
    ScopedFault(const std::string& fault, const std::filesystem::path& pidFile,
                const std::string& seconds = "3", const std::string& megabytes = "50")
        : pidFile_(pidFile) {
        setenv("MORVEK_FAULT", fault.c_str(), 1);
        setenv("MORVEK_FAULT_PIDFILE", pidFile.c_str(), 1);
        setenv("MORVEK_FAULT_SECONDS", seconds.c_str(), 1);
        setenv("MORVEK_FAULT_MEGABYTES", megabytes.c_str(), 1);
    }
    ~ScopedFault() {
        for (const char* name : {"MORVEK_FAULT", "MORVEK_FAULT_PIDFILE", "MORVEK_FAULT_SECONDS",
                                 "MORVEK_FAULT_MEGABYTES"})
            unsetenv(name);
    }
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

    // Every process the stand-in ran as, in order.
    std::vector<platform::ProcessId> Pids() const {
        std::vector<platform::ProcessId> pids;
        std::ifstream in(pidFile_);
        for (platform::ProcessId pid; in >> pid;)
            pids.push_back(pid);
        return pids;
    }

    // Whether one of them still exists, running or as a zombie nobody reaped.
    bool AnyAlive() const {
        for (platform::ProcessId pid : Pids())
            if (std::filesystem::exists("/proc/" + std::to_string(pid)))
                return true;
        return false;
    }

    // Whether a silence or a stay of the stand-in ran its whole length: whatever ran it waited
    // instead of ending it.
    bool SatItOut() const { return std::filesystem::exists(pidFile_.string() + ".woke"); }

    // Waits until none of them runs any more (gone, or a zombie that an orphan's new parent
    // has yet to reap); false when one still runs at the deadline.
    bool AllEndWithin(std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            bool running = false;
            for (platform::ProcessId pid : Pids())
                running = running || IsRunning(pid);
            if (!running)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    std::filesystem::path pidFile_;
};

// A small tmpfs mounted for one test and unmounted (with everything on it) when the object
// goes. Mounting needs root and the right to mount; Mounted() tells whether it worked.
class ScopedTmpfs {
public:
    ScopedTmpfs(const std::filesystem::path& where, const std::string& size) : path_(where) {
        std::filesystem::create_directories(where);
        mounted_ =
            RunCommand({"mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", where.string()})
                .exitCode == 0;
    }
    ~ScopedTmpfs() {
        if (mounted_)
            RunCommand({"umount", "-l", path_.string()});
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return path_; }

    // Writes the file "filler" until no byte more fits.
    void Fill() const {
        FILE* f = std::fopen((path_ / "filler").c_str(), "wb");
        if (!f)
            return;
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        while (std::fwrite(block.data(), 1, 1, f) == 1) {
        }
        std::fclose(f);
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

// The processes whose parent is this one (zombies included).
inline std::vector<platform::ProcessId> OurChildren() {
    std::vector<platform::ProcessId> children;
    for (const auto& process : platform::ListProcesses())
        if (process.parentPid == platform::CurrentProcessId())
            children.push_back(process.pid);
    return children;
}

inline std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace morvek::test
