/*
 * Provides the shared test helpers: scoped temp folders and environment variables, a process
 * runner, and media made with ffmpeg. MakeMedia is the path that MakeClip and MakeTwoAudioClip go
 * through. It keys a request by output extension and arguments. When every input is a lavfi
 * generator, it copies a file already cached in the build folder. Otherwise it runs ffmpeg through
 * RunCommand and caches a successful result. Cache names hash the identity of the first ffmpeg on
 * the search path together with the key, so a changed encoder misses the old entries.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace morvek::test {

// mkdtemp rewrites the trailing XXXXXX in place, so the pattern is copied into a writable,
// NUL-terminated buffer; an empty TMPDIR counts as unset.
TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/morvek-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Tests may leave read-only folders behind on purpose; make them writable first.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Linked folders are skipped so that permissions are not changed through a link. Errors
        // are ignored so that the destructor cannot throw.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

// The old value is saved before the change, and nullopt unsets the variable; the destructor
// restores the saved value, or unsets it if there was none.
ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name))
        old_ = old;
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        setenv(name_, old_->c_str(), 1);
    else
        unsetenv(name_);
}

// The child's stdout and stderr both go into one pipe. The parent closes its write end before
// reading, because end of file only arrives once every copy of that end is closed. An empty argv
// or a failed pipe returns the default result.
CommandResult RunCommand(const std::vector<std::string>& argv) {
    CommandResult result;
    int pipeFds[2];
    if (argv.empty() || pipe(pipeFds) != 0)
        return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // 127 is the shell's code for a command that could not be run; _exit skips the parent's
        // atexit handlers and stdio flushing in the child.
        _exit(127);
    }
    close(pipeFds[1]);
    char chunk[4096];
    ssize_t n;
    // A read interrupted by a signal is retried; end of file or any other error ends the loop.
    while ((n = read(pipeFds[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            result.output.append(chunk, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal is reported as 128 plus the signal number, as shells do: SIGKILL
    // (9) gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

namespace {

// Media made from generators alone is the same every time the same encoder makes it: the test
// programs of one build share each kind in a folder of the build and copy it, which costs a
// fraction of starting the encoder again. The first test to ask makes it; a file enters the
// folder whole, by a rename, so that a test running beside it never copies half of one.
bool MadeFromGeneratorsOnly(const std::vector<std::string>& arguments) {
    // An -i counts as a generator only when the two arguments before it are -f and lavfi. An -i at
    // index 0 or 1 cannot have them, so it counts as a file. Arguments with no -i at all are
    // cacheable.
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i] == "-i" &&
            (i < 2 || arguments[i - 2] != "-f" || arguments[i - 1] != "lavfi"))
            return false;
    return true;
}

// The encoder a test would start: the first `ffmpeg` on the search path, named by its place,
// size and time, so that an upgraded encoder makes its media anew.
std::string EncoderIdentity() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty search path entry is taken as the current folder. When nothing is found, an
        // empty string is returned and the hash then covers only the key.
        const fs::path program = fs::path(folder.empty() ? "." : folder) / "ffmpeg";
        struct stat info {};
        if (stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(program.c_str(), X_OK) == 0)
            return program.string() + '\0' + std::to_string(info.st_size) + '\0' +
                   std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
    }
    return {};
}

class MediaCache {
public:
    // Where media made with these arguments, as this kind of file, is kept.
    fs::path PathFor(const std::string& key) const {
        const std::string encoder = EncoderIdentity();
        std::uint64_t hash = 14695981039346656037ull; // FNV-1a
        // The encoder identity is hashed before the key. The 64-bit result is printed as 16 hex
        // digits, and the buffer holds those plus the terminator.
        for (const std::string* part : {&encoder, &key})
            for (const unsigned char c : *part)
                hash = (hash ^ c) * 1099511628211ull;
        char name[17];
        std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
        return folder_ / name;
    }

    fs::path Find(const std::string& key) const {
        const fs::path kept = PathFor(key);
        std::error_code ignored;
        return fs::is_regular_file(kept, ignored) ? kept : fs::path();
    }

    void Keep(const std::string& key, const fs::path& made) {
        std::error_code error;
        fs::create_directories(folder_, error);
        const fs::path kept = PathFor(key);
        // The copy goes to a name carrying this process id and is then renamed over the target in
        // one step. A test running beside it therefore sees no file or a whole one. On failure,
        // the partial copy is removed.
        const fs::path part = kept.string() + ".part-" + std::to_string(getpid());
        if (fs::copy_file(made, part, fs::copy_options::overwrite_existing, error))
            fs::rename(part, kept, error);
        if (error)
            fs::remove(part, error);
    }

private:
    const fs::path folder_ = fs::path(MORVEK_BINARY_DIR) / "test-media";
};

// A function-local static: it is built on first use, and the language makes that initialisation
// thread-safe.
MediaCache& Media() {
    static MediaCache cache;
    return cache;
}

} // namespace

fs::path MakeMedia(const fs::path& output, const std::vector<std::string>& arguments) {
    const bool cacheable = MadeFromGeneratorsOnly(arguments);
    // The key starts with the extension, so the same arguments writing a different container get
    // their own entry; each argument follows a NUL byte.
    std::string key = output.extension().string();
    for (const std::string& argument : arguments)
        key += '\0' + argument;
    // On a cache hit, ffmpeg is not run. A failed copy is a non-fatal test failure, and the path
    // is returned anyway.
    if (const fs::path cached = cacheable ? Media().Find(key) : fs::path(); !cached.empty()) {
        std::error_code error;
        fs::copy_file(cached, output, fs::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << "could not copy " << cached << " to " << output << ": "
                            << error.message();
        return output;
    }
    // -y lets ffmpeg replace an existing output, and -loglevel error keeps the captured text to
    // errors for the failure message.
    std::vector<std::string> argv{"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back(output.string());
    CommandResult r = RunCommand(argv);
    EXPECT_EQ(r.exitCode, 0) << "ffmpeg could not make " << output << ":\n" << r.output;
    // Only a successful run is cached, and only when its inputs are all generators.
    if (r.exitCode == 0 && cacheable)
        Media().Keep(key, output);
    return output;
}

// The duration is written with the stream's default formatting, so 2.5 stays "2.5" and 1.0 becomes
// "1". The same text goes to both generators, and -shortest stops at the shorter stream.
fs::path MakeClip(const fs::path& output, double seconds) {
    std::ostringstream d;
    d << seconds;
    return MakeMedia(output, {"-f", "lavfi", "-i", "testsrc=d=" + d.str() + ":s=320x240:r=25", "-f",
                              "lavfi", "-i", "sine=f=440:d=" + d.str(), "-shortest"});
}

// All three inputs are mapped: one video stream and two audio streams, the second at 880 Hz and a
// 22050 sample rate.
fs::path MakeTwoAudioClip(const fs::path& output) {
    return MakeMedia(output, {"-f",   "lavfi", "-i",   "testsrc=d=1:s=320x240:r=25",
                              "-f",   "lavfi", "-i",   "sine=d=1:f=440",
                              "-f",   "lavfi", "-i",   "sine=d=1:f=880:sample_rate=22050",
                              "-map", "0",     "-map", "1",
                              "-map", "2",     "-c:v", "mpeg4",
                              "-c:a", "mp2"});
}

// Each of lang, data and profiles is created even when the source tree lacks it, and copied over
// when it exists; tools is left empty.
fs::path MakeProgramFolder(const TempDir& dir) {
    fs::path program = dir.path() / "program";
    fs::create_directories(program / "tools");
    for (const char* folder : {"lang", "data", "profiles"}) {
        fs::path from = fs::path(MORVEK_SOURCE_DIR) / folder;
        fs::create_directories(program / folder);
        if (fs::exists(from))
            fs::copy(from, program / folder, fs::copy_options::recursive);
    }
    return program;
}

// Prints one comma-separated line per stream, with no section names, and blank lines are dropped.
std::vector<std::string> ProbeStreams(const fs::path& file) {
    CommandResult r = RunCommand({"ffprobe", "-v", "error", "-show_entries",
                                  "stream=codec_type,codec_name", "-of", "csv=p=0", file.string()});
    std::vector<std::string> lines;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opening with trunc discards old content, so the file holds exactly these bytes.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace morvek::test
