#pragma once
// Whole-process timing for the benchmarks: a program started with an argument vector, its
// standard streams on /dev/null, waited for, with its wall time and the CPU time of it and of
// every descendant it waited for.

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace morvek::bench {

struct ProcessTimes {
    bool ok = false; // started and ended with exit code 0
    double wallMs = 0;
    double cpuMs = 0;
};

inline double Ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

inline double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time (user + system) of this process, or of its waited-for children.
inline double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return Ms(usage.ru_utime) + Ms(usage.ru_stime);
}

// The environment of this process with `extra` entries ("NAME=value") put in place of the
// variables of the same names.
inline std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& x : extra)
            replaced = replaced || entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Starts `argv` with its standard streams on /dev/null and `extraEnv` over this process's
// environment; `startMs` is the moment just before the start. Returns the process id, or 0 when
// it could not be started.
inline pid_t SpawnQuiet(const std::vector<std::string>& argv,
                        const std::vector<std::string>& extraEnv, double& startMs) {
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<std::string> env = Environment(extraEnv);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    startMs = NowMs();
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// Waits for `pid`, started at `startMs`, and reaps it. `endMs`: when it ended, if the caller
// saw that earlier (negative: the moment it is reaped).
inline ProcessTimes Reap(pid_t pid, double startMs, double endMs = -1) {
    ProcessTimes times;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return times;
    times.wallMs = (endMs < 0 ? NowMs() : endMs) - startMs;
    times.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    times.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return times;
}

inline ProcessTimes TimeProcess(const std::vector<std::string>& argv,
                                const std::vector<std::string>& extraEnv = {}) {
    double start = 0;
    const pid_t pid = SpawnQuiet(argv, extraEnv, start);
    return pid == 0 ? ProcessTimes{} : Reap(pid, start);
}

// The largest resident set this process has had, in megabytes.
inline double MaxRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace morvek::bench
