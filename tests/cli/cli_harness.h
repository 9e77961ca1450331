#pragma once
// Runs the built rendomat-cli as a process, from a program folder of its own, so that no two
// tests share settings, profiles or outputs.

#include "platform/Process.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace morvek::test {

// MPEG-4 video and MP2 audio, unlike the encoder defaults (H.264 with MP3).
inline constexpr const char* kMpeg4Profile = "[MAIN]\r\nOutputFormat=AVI\r\n"
                                             "[AVI]\r\nVideoCodec=3\r\nVideoBitrate=300\r\n"
                                             "[AUDIO]\r\nAudioCodec=2\r\n";

struct CliRun {
    int exitCode = -1;
    std::string output; // standard output and standard error together

    // The lines that carry a file's final status: "status<TAB>input[<TAB>output]".
    std::vector<std::string> StatusLines() const {
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.find('\t') != std::string::npos)
                lines.push_back(line);
        return lines;
    }
};

class CliProgram {
public:
    CliProgram() : folder_(MakeProgramFolder(dir_)) {
        const std::filesystem::path built =
            std::filesystem::path(MORVEK_PROGRAM_DIR) / "rendomat-cli";
        if (!std::filesystem::exists(built))
            ADD_FAILURE() << "build rendomat-cli first: " << built;
        // A copy, not a link: the program folder is the folder of the resolved executable.
        std::filesystem::copy_file(built, folder_ / "rendomat-cli");
    }

    const TempDir& dir() const { return dir_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

    // Puts an encoder of our own at the place the program looks first; returns where.
    std::filesystem::path InstallEncoder(const std::filesystem::path& program) {
        const std::filesystem::path installed = folder_ / "tools" / "FFmpeg" / "ffmpeg";
        std::filesystem::create_directories(installed.parent_path());
        std::filesystem::copy_file(program, installed);
        return installed;
    }

    // `onOutput` sees the output so far after every read and may act on the running child.
    CliRun Run(const std::vector<std::string>& args,
               const std::function<void(platform::ChildProcess&, const std::string&)>& onOutput =
                   {}) const {
        std::vector<std::string> argv{(folder_ / "rendomat-cli").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunArgv(argv, onOutput);
    }

    // The same with standard output sent to `target` (a file, or a device such as /dev/full)
    // instead of the pipe: `output` then holds standard error alone.
    CliRun RunWithOutputTo(const std::string& target, const std::vector<std::string>& args) const {
        std::vector<std::string> argv{"sh", "-c", "t=$1; shift; exec \"$0\" \"$@\" > \"$t\"",
                                      (folder_ / "rendomat-cli").string(), target};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunArgv(argv, {});
    }

private:
    CliRun RunArgv(
        const std::vector<std::string>& argv,
        const std::function<void(platform::ChildProcess&, const std::string&)>& onOutput) const {
        platform::ChildProcess child;
        platform::OsError error;
        CliRun run;
        if (!child.Start(argv, dir_.str(), &error)) {
            ADD_FAILURE() << "cannot start rendomat-cli: " << error.message;
            return run;
        }
        char buffer[4096];
        for (;;) {
            const auto read = child.ReadOutput(buffer, sizeof buffer, 100);
            if (read.status == platform::ChildProcess::ReadStatus::Data)
                run.output.append(buffer, read.bytes);
            else if (read.status != platform::ChildProcess::ReadStatus::Timeout)
                break;
            if (onOutput)
                onOutput(child, run.output);
        }
        child.Wait(-1);
        run.exitCode = child.ExitCode().value_or(-1);
        return run;
    }

    TempDir dir_;
    std::filesystem::path folder_;
};

} // namespace morvek::test
