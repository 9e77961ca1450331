// One encode as --print-commands prints it and as the .bat, the .sh and the jobs file write it:
// for names full of characters that quote, expand or end commands, each of them gives the
// encoder exactly the same arguments, pass by pass.

#include "cli_harness.h"

#include "rendomat/core/ExportScript.h"
#include "rendomat/encoder/CommandLineSplit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using morvek::test::CliProgram;
using morvek::test::ReadFile;
using morvek::test::RunCommand;
using morvek::test::WriteFile;
using rendomat::QuoteSh;
using rendomat::SplitCommandLine;
using Argv = std::vector<std::string>;

namespace {

class CliCommands : public testing::Test {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
};

// A stand-in encoder: every start appends its argument count and its arguments, each ended by a
// NUL byte, to `log`.
fs::path MakeRecorder(const fs::path& path, const fs::path& log) {
    WriteFile(path, "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" >> " + QuoteSh(log.string()) + "\n");
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
    return path;
}

std::vector<Argv> ReadRecords(const fs::path& log) {
    std::vector<std::string> fields;
    const std::string bytes = ReadFile(log);
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;
         start = end + 1)
        fields.push_back(bytes.substr(start, end - start));
    std::vector<Argv> records;
    for (std::size_t at = 0; at < fields.size();) {
        const std::size_t count = std::stoul(fields[at++]);
        records.emplace_back(fields.begin() + static_cast<std::ptrdiff_t>(at),
                             fields.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
    }
    return records;
}

// A script of `text` whose encoder variable names `encoder` instead.
std::string WithEncoder(const std::string& text, const fs::path& encoder) {
    const std::size_t start = text.find("\nffmpeg=") + 1;
    const std::size_t end = text.find('\n', start);
    return text.substr(0, start) + "ffmpeg=" + QuoteSh(encoder.string()) + text.substr(end);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// A printed line as it was before its backslashes were doubled and its control characters
// written as escapes.
std::string Unescaped(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const char next = field[++i];
        if (next == 'x') {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        }
    }
    return text;
}

// cmd's first reading of a batch line: "%%" is one "%", "%name%" the variable's value.
std::string ExpandPercents(const std::string& line,
                           const std::map<std::string, std::string>& vars) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '%') {
            text += line[++i];
        } else {
            const std::size_t end = line.find('%', i + 1);
            const auto found =
                end == std::string::npos ? vars.end() : vars.find(line.substr(i + 1, end - i - 1));
            if (found == vars.end()) {
                ADD_FAILURE() << "cmd would expand a stray %: " << line;
                return text;
            }
            text += found->second;
            i = end;
        }
    }
    return text;
}

// cmd's second reading: outside double quotes a caret makes the next character plain (a quote
// included, which then opens nothing) and an unescaped &, |, < or > would end the command.
std::string ReadCarets(const std::string& line) {
    std::string text;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!quoted && c == '^' && i + 1 < line.size()) {
            text += line[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && std::strchr("&|<>", c) != nullptr)
            ADD_FAILURE() << "cmd would end the command at " << c << ": " << line;
        text += c;
    }
    return text;
}

// The argument vectors (the program first) the encode lines of a .bat start, read as cmd
// reads them and split as the started program splits its command line.
std::vector<Argv> BatCommands(const std::string& bat) {
    std::map<std::string, std::string> vars;
    std::vector<Argv> commands;
    for (std::size_t start = 0, end; (end = bat.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const std::string line = bat.substr(start, end - start);
        if (line.rfind("set ", 0) == 0) {
            const std::size_t equals = line.find('=');
            vars[line.substr(4, equals - 4)] =
                ReadCarets(ExpandPercents(line.substr(equals + 1), vars));
        } else if (line.rfind("%ffmpeg%", 0) == 0) {
            commands.push_back(SplitCommandLine(ReadCarets(ExpandPercents(line, vars))));
        }
    }
    return commands;
}

} // namespace

TEST_F(CliCommands, PrintedAndExportedCommandsGiveTheEncoderTheSameArguments) {
    const std::vector<std::string> names = {
        "it's \"quoted\".mp4",
        "two  spaces   three 100% %PATH% $HOME $(id) `id`.mp4",
        "bang! caret^ amp& pipe| lt< gt>.mp4",
        "-leading dash back\\slash\\\" end\\.mp4",
        "\xC5\xBC\xC3\xB3\xC5\x82w \xE6\x97\xA5\xE6\x9C\xAC.mp4",
    };
    struct Case {
        const char* profile;
        int passes;
    };
    const Case cases[] = {
        {"[MAIN]\r\nOutputFormat=AVI\r\n[AVI]\r\nVideoCodec=2\r\nVideo2Pass=0\r\n", 1},
        {"[MAIN]\r\nOutputFormat=AVI\r\n[AVI]\r\nVideoCodec=2\r\nVideo2Pass=1\r\n", 2},
    };
    CliProgram program;
    const fs::path clip = morvek::test::MakeClip(program / "clip.mp4", 1.0);
    std::vector<std::string> args{"--profile",        "x264.ini",      "--out",    "out",
                                  "--print-commands", "--export-bat",  "run.bat",  "--export-sh",
                                  "run.sh",           "--export-jobs", "run.jobs", "--"};
    std::vector<std::string> inputs;
    for (const std::string& name : names) {
        fs::copy_file(clip, program / name);
        args.push_back(name);
        inputs.push_back((program / name).string());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passes);
        WriteFile(program / "x264.ini", c.profile);
        const auto run = program.Run(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        std::vector<Argv> printed;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("-y -i ", 0) == 0)
                printed.push_back(SplitCommandLine(Unescaped(line)));

        const fs::path shLog = program / ("sh-" + std::to_string(c.passes));
        const std::string sh = ReadFile(program / "run.sh");
        WriteFile(program / "recorded.sh",
                  WithEncoder(sh, MakeRecorder(program / "rec-sh", shLog)));
        ASSERT_EQ(RunCommand({"sh", (program / "recorded.sh").string()}).exitCode, 0);
        const std::vector<Argv> fromSh = ReadRecords(shLog);

        // The jobs lines name the encoder themselves, as the .sh's variable does.
        const std::string encoderWord = sh.substr(sh.find("\nffmpeg=") + 8);
        const fs::path jobsLog = program / ("jobs-" + std::to_string(c.passes));
        WriteFile(program / "recorded.jobs",
                  Replaced(ReadFile(program / "run.jobs"),
                           encoderWord.substr(0, encoderWord.find('\n')),
                           QuoteSh(MakeRecorder(program / "rec-jobs", jobsLog).string())));
        ASSERT_EQ(RunCommand({"sh", (program / "recorded.jobs").string()}).exitCode, 0);
        const std::vector<Argv> fromJobs = ReadRecords(jobsLog);

        std::vector<Argv> fromBat;
        for (Argv command : BatCommands(ReadFile(program / "run.bat"))) {
            command.erase(command.begin()); // the encoder, named by the .bat's variable
            fromBat.push_back(std::move(command));
        }

        ASSERT_EQ(fromSh.size(), names.size() * static_cast<std::size_t>(c.passes));
        for (std::size_t i = 0; i < fromSh.size(); ++i) {
            ASSERT_GE(fromSh[i].size(), 4u);
            EXPECT_EQ(fromSh[i][2], inputs[i / static_cast<std::size_t>(c.passes)]);
        }
        EXPECT_EQ(printed, fromSh);
        EXPECT_EQ(fromBat, fromSh);
        EXPECT_EQ(fromJobs, fromSh);
    }
}
