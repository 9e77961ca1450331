#include "rendomat/cli/CliOptions.h"

#include "rendomat/settings/AppParams.h"

#include <charconv>
#include <functional>
#include <map>

namespace rendomat::cli {
namespace {

using ValueSetter = std::function<std::string(CliOptions&, const std::string&)>;

std::string SetOnce(std::optional<std::string>& field, const std::string& name,
                    const std::string& value) {
    if (field)
        return "option " + name + " given twice";
    if (value.empty())
        return "option " + name + " needs a non-empty value";
    field = value;
    return {};
}

std::string ParseIfExists(CliOptions& o, const std::string& value) {
    static const std::map<std::string, int> policies = {
        {"rename", 0}, {"overwrite", 1}, {"skip", 2}};
    auto it = policies.find(value);
    if (it == policies.end())
        return "--if-exists takes rename, overwrite or skip, not \"" + value + "\"";
    o.ifExists = it->second;
    return {};
}

std::string ParseAudioTrack(CliOptions& o, const std::string& value) {
    int track = -1;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, track);
    if (value.empty() || ec != std::errc() || ptr != end || track < 0 || track > kMaxAudioTrack)
        return "--audio-track takes a number from 0 to " + std::to_string(kMaxAudioTrack) +
               ", not \"" + value + "\"";
    o.audioTrack = track;
    return {};
}

std::string ParseJobs(CliOptions& o, const std::string& value) {
    int jobs = -1;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, jobs);
    if (value.empty() || ec != std::errc() || ptr != end || jobs < 0 || jobs > kMaxJobs)
        return "--jobs takes a number from 0 to " + std::to_string(kMaxJobs) + ", not \"" + value +
               "\"";
    o.jobs = jobs;
    return {};
}

const std::map<std::string, ValueSetter>& ValueOptions() {
    static const std::map<std::string, ValueSetter> options = {
        {"--profile",
         [](CliOptions& o, const std::string& v) { return SetOnce(o.profile, "--profile", v); }},
        {"--out",
         [](CliOptions& o, const std::string& v) { return SetOnce(o.outDir, "--out", v); }},
        {"--language",
         [](CliOptions& o, const std::string& v) { return SetOnce(o.language, "--language", v); }},
        {"--settings",
         [](CliOptions& o, const std::string& v) { return SetOnce(o.settings, "--settings", v); }},
        {"--export-bat",
         [](CliOptions& o, const std::string& v) {
             return SetOnce(o.exportBat, "--export-bat", v);
         }},
        {"--export-sh",
         [](CliOptions& o, const std::string& v) { return SetOnce(o.exportSh, "--export-sh", v); }},
        {"--export-jobs",
         [](CliOptions& o, const std::string& v) {
             return SetOnce(o.exportJobs, "--export-jobs", v);
         }},
        {"--jobs", ParseJobs},
        {"--if-exists", ParseIfExists},
        {"--audio-track", ParseAudioTrack},
        {"--list",
         [](CliOptions& o, const std::string& v) {
             if (v.empty())
                 return std::string("option --list needs a non-empty value");
             o.inputs.push_back({CliInput::Kind::List, v});
             return std::string();
         }},
        {"--info",
         [](CliOptions& o, const std::string& v) {
             if (v.empty())
                 return std::string("option --info needs a non-empty value");
             o.info.push_back(v);
             return std::string();
         }},
    };
    return options;
}

const std::map<std::string, std::function<void(CliOptions&)>>& FlagOptions() {
    static const std::map<std::string, std::function<void(CliOptions&)>> flags = {
        {"--print-commands", [](CliOptions& o) { o.printCommands = true; }},
        {"--help", [](CliOptions& o) { o.help = true; }},
        {"-h", [](CliOptions& o) { o.help = true; }},
        {"--version", [](CliOptions& o) { o.version = true; }},
    };
    return flags;
}

// Combinations that cannot mean anything, checked once every argument is read.
std::string CheckCombination(const CliOptions& o) {
    if (o.help || o.version)
        return {};
    if (!o.info.empty()) {
        if (!o.inputs.empty() || !o.Converts())
            return "--info cannot be combined with files to convert or export";
        return {};
    }
    if (o.inputs.empty())
        return "no input files (name files or --list FILE.lst; --help shows the usage)";
    return {};
}

} // namespace

CliParseResult ParseCliArguments(const std::vector<std::string>& args) {
    CliParseResult result;
    CliOptions& o = result.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            o.inputs.push_back({CliInput::Kind::File, arg});
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (auto flag = FlagOptions().find(name); flag != FlagOptions().end()) {
            if (value) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            flag->second(o);
            continue;
        }
        auto option = ValueOptions().find(name);
        if (option == ValueOptions().end()) {
            result.error = "unknown option " + name;
            return result;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = "option " + name + " needs a value";
                return result;
            }
            value = args[++i];
        }
        result.error = option->second(o, *value);
        if (!result.Ok())
            return result;
    }
    result.error = CheckCombination(o);
    return result;
}

std::string CliUsageText() {
    return "Usage: rendomat-cli [options] FILE...\n"
           "Converts video files with ffmpeg, using the settings of the converter.\n"
           "\n"
           "Input:\n"
           "  FILE...                 files to convert, in order\n"
           "  --list FILE.lst         also convert the files of a list file\n"
           "\n"
           "Settings:\n"
           "  --profile FILE.ini      encoder settings from a profile file, or a profile\n"
           "                          of the profiles folder by name (default: the last\n"
           "                          session's settings, else the encoder defaults)\n"
           "  --out DIR               output folder (default: beside each input)\n"
           "  --if-exists POLICY      rename (default), overwrite or skip an existing output\n"
           "  --audio-track K         0 automatic (default), k the k-th audio stream\n"
           "  --language FILE         language file, or a name in the language folder\n"
           "  --settings FILE         another rendomat.ini\n"
           "  --jobs N                convert (or probe, for an export) N files at once\n"
           "                          (default 1; 0: one per processor core)\n"
           "\n"
           "Instead of converting:\n"
           "  --export-bat FILE       write the batch as a .bat file\n"
           "  --export-sh FILE        write the batch as a shell script\n"
           "  --export-jobs FILE      write one shell command a line, for GNU parallel\n"
           "  --print-commands        print the encoder parameters of every encode\n"
           "  --info FILE             print the file information report of FILE\n"
           "\n"
           "  -h, --help              show this text\n"
           "  --version               show the version\n"
           "\n"
           "Progress goes to standard error, the final status of every file to standard\n"
           "output as one line: status, input and (when written) output, separated by\n"
           "tabs. In these lines and in printed commands a backslash is written as \\\\,\n"
           "a tab, line feed or carriage return as \\t, \\n or \\r, any other control\n"
           "character as \\xHH per byte; messages show control characters the same way.\n"
           "Exit codes: 0 all files succeeded, 1 a file failed or standard output\n"
           "could not be written, 2 bad usage, 130 interrupted. Ctrl+C stops the\n"
           "encoder politely; a second Ctrl+C kills it.\n";
}

std::string CliVersionText() {
    return std::string(MainWindowCaption) + "\n";
}

} // namespace rendomat::cli
