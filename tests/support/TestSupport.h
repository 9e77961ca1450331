#pragma once
// Shared fixtures for the tests: temporary folders, child commands, media made with ffmpeg.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvek::test {

// A fresh folder below the system temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets (or, with nullopt, removes) one environment variable for the length of a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Points HOME at a fresh folder with no desktop configured and the user's data and cache in it
// (XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME unset), and puts the variables back when
// it goes.
class ScopedTempHome {
public:
    ScopedTempHome() = default;
    ScopedTempHome(const ScopedTempHome&) = delete;
    ScopedTempHome& operator=(const ScopedTempHome&) = delete;

    const std::filesystem::path& path() const { return home_.path(); }
    std::string str() const { return home_.str(); }
    std::filesystem::path operator/(const std::string& name) const { return home_ / name; }

private:
    TempDir home_;
    ScopedEnv homeVariable_{"HOME", home_.str()};
    ScopedEnv config_{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv data_{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv cache_{"XDG_CACHE_HOME", std::nullopt};
};

// Changes the current folder for the length of a scope.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedCwd() { std::filesystem::current_path(old_); }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    std::filesystem::path old_;
};

struct CommandResult {
    int exitCode = -1;  // 128 + signal number when ended by a signal
    std::string output; // standard output and standard error together
};

// Runs argv[0] (looked up in PATH) with the given arguments, no shell involved.
CommandResult RunCommand(const std::vector<std::string>& argv);

// Makes a media file with `ffmpeg -f lavfi`. `arguments` are the ffmpeg options between
// "-y" and the output path, e.g. {"-f","lavfi","-i","testsrc=d=2:s=320x240","-c:v","mpeg4"}.
// Fails the current test when ffmpeg fails. Media made from lavfi generators alone is made
// once per build (kept in its test-media folder) and copied when asked for again.
std::filesystem::path MakeMedia(const std::filesystem::path& output,
                                const std::vector<std::string>& arguments);

// A two-second test clip with video (testsrc, 320x240, 25 fps, mpeg4) and audio (sine, mp3
// when available, else the default audio encoder of the container).
std::filesystem::path MakeClip(const std::filesystem::path& output, double seconds = 2.0);

// A one-second clip with three streams: video (testsrc, 320x240, 25 fps, mpeg4) and two mp2
// audio tracks, 440 Hz at 44 100 Hz and 880 Hz at 22 050 Hz.
std::filesystem::path MakeTwoAudioClip(const std::filesystem::path& output);

// A program folder for one test: lang/, data/ and profiles/ copied from the source tree,
// an empty tools/ folder.
std::filesystem::path MakeProgramFolder(const TempDir& dir);

// What ffprobe says about a file: "codec_name,codec_type" per stream, one line each.
std::vector<std::string> ProbeStreams(const std::filesystem::path& file);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

} // namespace morvek::test
