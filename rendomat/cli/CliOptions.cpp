/*
 * Parses the command line against one option table, which also fixes the order of --help and feeds
 * the bash completion. Each entry holds a name, a value kind, its choices and a setter. The setter
 * stores into CliOptions and returns an error text, empty on success. Once and Flag build the
 * common setters. ParseCliArguments walks the arguments, splits --name=value or takes the next
 * argument as the value, stops at the first error and finally checks the combinations.
 */
#include "rendomat/cli/CliOptions.h"

#include "rendomat/settings/AppParams.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace rendomat::cli {
namespace {

// The filled optional marks the option as given, so a second --profile fails even with the same
// value.
std::string SetOnce(std::optional<std::string>& field, const std::string& name,
                    const std::string& value) {
    if (field)
        return "option " + name + " given twice";
    if (value.empty())
        return "option " + name + " needs a non-empty value";
    field = value;
    return {};
}

// The values of --if-exists in the order of the policy numbers.
const std::vector<std::string>& IfExistsPolicies() {
    // The index is the policy number: rename 0, overwrite 1, skip 2.
    static const std::vector<std::string> policies = {"rename", "overwrite", "skip"};
    return policies;
}

std::string ParseIfExists(CliOptions& o, const std::string& value) {
    const std::vector<std::string>& policies = IfExistsPolicies();
    const auto it = std::find(policies.begin(), policies.end(), value);
    if (it == policies.end())
        return "--if-exists takes rename, overwrite or skip, not \"" + value + "\"";
    // For example, "skip" gives 2.
    o.ifExists = static_cast<int>(it - policies.begin());
    return {};
}

std::string ParseAudioTrack(CliOptions& o, const std::string& value) {
    int track = -1;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, track);
    // from_chars refuses a leading plus or blank and reports a number too large for int as out of
    // range. ptr != end refuses trailing text such as "2a".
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
    // 0 is accepted; the usage text gives it as one per processor core.
    if (value.empty() || ec != std::errc() || ptr != end || jobs < 0 || jobs > kMaxJobs)
        return "--jobs takes a number from 0 to " + std::to_string(kMaxJobs) + ", not \"" + value +
               "\"";
    o.jobs = jobs;
    return {};
}

// An option given at most once, with a non-empty value, into `field`.
CliOption Once(const std::string& name, CliValue value,
               std::optional<std::string> CliOptions::*field) {
    // The lambda keeps the name for its error text and the member pointer, which o.*field applies
    // to the options being filled.
    return {name, value, {}, [name, field](CliOptions& o, const std::string& v) {
                return SetOnce(o.*field, name, v);
            }};
}

// hidden only keeps the flag out of the completion script; it is parsed like any other option.
CliOption Flag(const std::string& name, bool CliOptions::*field, bool hidden = false) {
    return {name,
            CliValue::None,
            {},
            [field](CliOptions& o, const std::string&) {
                o.*field = true;
                return std::string();
            },
            hidden};
}

const CliOption* FindOption(const std::string& name) {
    // -h and --help are two entries that set the same field.
    for (const CliOption& option : CliOptionTable())
        if (option.name == name)
            return &option;
    return nullptr;
}

// Combinations that cannot mean anything, checked once every argument is read.
std::string CheckCombination(const CliOptions& o) {
    // These flags win over everything else, so "--help" without files is not an error.
    if (o.help || o.version || o.bashCompletion)
        return {};
    if (!o.info.empty()) {
        // --info is a mode of its own. Any input file, or options that make Converts() false, are
        // refused with it.
        if (!o.inputs.empty() || !o.Converts())
            return "--info cannot be combined with files to convert or export";
        return {};
    }
    if (o.inputs.empty())
        return "no input files (name files or --list FILE.lst; --help shows the usage)";
    return {};
}

} // namespace

// In the order --help shows them.
const std::vector<CliOption>& CliOptionTable() {
    // Built once on first use; FindOption and the completion hand out pointers and references into
    // it.
    static const std::vector<CliOption> options = {
        {"--list",
         CliValue::ListFile,
         {},
         [](CliOptions& o, const std::string& v) {
             if (v.empty())
                 return std::string("option --list needs a non-empty value");
             // --list may repeat. Each one adds a List input, kept in argument order among the
             // plain files.
             o.inputs.push_back({CliInput::Kind::List, v});
             return std::string();
         }},
        Once("--profile", CliValue::IniFile, &CliOptions::profile),
        Once("--out", CliValue::Folder, &CliOptions::outDir),
        {"--if-exists", CliValue::Choice, IfExistsPolicies(), ParseIfExists},
        {"--audio-track", CliValue::Word, {}, ParseAudioTrack},
        Once("--language", CliValue::IniFile, &CliOptions::language),
        Once("--settings", CliValue::IniFile, &CliOptions::settings),
        {"--jobs", CliValue::Word, {}, ParseJobs},
        Once("--export-bat", CliValue::File, &CliOptions::exportBat),
        Once("--export-sh", CliValue::File, &CliOptions::exportSh),
        Once("--export-jobs", CliValue::File, &CliOptions::exportJobs),
        Flag("--print-commands", &CliOptions::printCommands),
        {"--info",
         CliValue::File,
         {},
         [](CliOptions& o, const std::string& v) {
             if (v.empty())
                 return std::string("option --info needs a non-empty value");
             // --info may repeat; the names are kept in order.
             o.info.push_back(v);
             return std::string();
         }},
        Flag("-h", &CliOptions::help),
        Flag("--help", &CliOptions::help),
        Flag("--version", &CliOptions::version),
        Flag("--bash-completion", &CliOptions::bashCompletion, true),
    };
    return options;
}

CliParseResult ParseCliArguments(const std::vector<std::string>& args) {
    CliParseResult result;
    CliOptions& o = result.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word without a leading dash, an empty argument, a lone "-" and every word after "--"
        // are input files. "-" is therefore a file named "-".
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
        // Only long options split on '='. "--out=dir" gives --out with "dir", while "-h=x" keeps
        // its whole text and is reported as unknown.
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const CliOption* option = FindOption(name);
        if (!option) {
            result.error = "unknown option " + name;
            return result;
        }
        if (option->value == CliValue::None) {
            // A flag written as "--help=yes" is refused rather than ignored.
            if (value) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            option->set(o, {});
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = "option " + name + " needs a value";
                return result;
            }
            // The next argument is taken as it stands, even when it starts with a dash, so "--out
            // -x" sets the folder to "-x".
            value = args[++i];
        }
        result.error = option->set(o, *value);
        if (!result.Ok())
            return result;
    }
    // Reached only when every argument parsed without error.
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
