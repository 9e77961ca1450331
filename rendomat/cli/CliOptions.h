#pragma once
// The command line of rendomat-cli, parsed without touching any file: what to convert, with
// which settings, and what to do instead of converting.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rendomat::cli {

// One input named on the command line, in command-line order.
struct CliInput {
    enum class Kind { File, List };
    Kind kind = Kind::File;
    std::string path;

    bool operator==(const CliInput&) const = default;
};

struct CliOptions {
    std::vector<CliInput> inputs;
    std::optional<std::string> profile;  // --profile
    std::optional<std::string> outDir;   // --out; beside each input when absent
    int ifExists = 0;                    // --if-exists: 0 rename, 1 overwrite, 2 skip
    int audioTrack = 0;                  // --audio-track: 0 automatic, k the k-th audio stream
    std::optional<std::string> language; // --language
    std::optional<std::string> settings; // --settings: another rendomat.ini
    std::optional<std::string> exportBat;
    std::optional<std::string> exportSh;
    std::optional<std::string> exportJobs; // one shell command a line, for GNU parallel
    int jobs = 1;                          // --jobs: files at once; 0 one per processor core
    bool printCommands = false;
    std::vector<std::string> info; // --info, may be repeated
    bool help = false;
    bool version = false;
    bool bashCompletion = false; // --bash-completion: the packaging writes the completion with it

    // Exports and the printed commands take the place of the conversion.
    bool Converts() const { return !exportBat && !exportSh && !exportJobs && !printCommands; }
};

// What an option takes after it; the shell's completion offers the matching words.
enum class CliValue {
    None,     // a flag
    Word,     // a number or a text of the user's own: nothing to offer
    Choice,   // one of `choices`
    File,     // any file
    Folder,   // a folder
    ListFile, // a .lst file
    IniFile,  // a .ini file (settings, profile, language)
};

using CliOptionSetter = std::function<std::string(CliOptions&, const std::string& value)>;

// One option of the command line. The setter returns the problem with the value, empty when
// it is usable; a flag's setter is given an empty value.
struct CliOption {
    std::string name;
    CliValue value = CliValue::None;
    std::vector<std::string> choices;
    CliOptionSetter set;
    bool hidden = false; // left out of the completion: for the build, not for people
};

// Every option the tool takes: what the parser reads and what the completion offers.
const std::vector<CliOption>& CliOptionTable();

struct CliParseResult {
    CliOptions options;
    std::string error; // empty when the command line is usable

    bool Ok() const { return error.empty(); }
};

// The highest audio track number accepted (a probe describes at most this many audio streams).
inline constexpr int kMaxAudioTrack = 48;
// The most files converted at once: more encoders than this only fight over the processor.
inline constexpr int kMaxJobs = 256;

// Parses the arguments after the program name. Options take their value as the next argument
// or after "=" (--out=DIR); "--" ends the options. The error names the problem in one line.
CliParseResult ParseCliArguments(const std::vector<std::string>& args);

// The text of --help.
std::string CliUsageText();
// The text of --version.
std::string CliVersionText();

} // namespace rendomat::cli
