#include "rendomat/core/ExportScript.h"

#include "common/RB_Conversion.h"
#include "common/RB_Strings.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>

namespace rendomat {
namespace {

const std::string kSlashes(33, '/');

std::string RemLine(const std::string& prefix, int fileNo) {
    return prefix + kSlashes + " file " + std::to_string(fileNo) + " " + kSlashes;
}

bool IsCmdSpecial(char c) {
    return std::strchr("^&|<>()", c) != nullptr;
}

} // namespace

std::string EscapeBatSetText(const std::string& text) {
    // cmd reads the text twice: on the "set" line and again where %Name% expands on the encode
    // line. Outside double quotes each special character therefore needs three carets (one
    // left for the second reading). Inside quotes cmd takes everything literally both times,
    // so quoted parts stay as they are. A last unpaired quote would leave the rest of the encode
    // line quoted and upset the paths after it, so it is escaped instead of opening a quote.
    const std::string caret = "^^^";
    const std::size_t quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
    const std::size_t unpaired = quotes % 2 == 1 ? text.rfind('"') : std::string::npos;
    std::string escaped;
    bool cmdQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            escaped += "%%";
        } else if (c == '\r' || c == '\n') {
            escaped += ' '; // a line break would end the "set" line and start a command
        } else if (c == '"' && i == unpaired) {
            escaped += caret + c;
        } else {
            if (c == '"')
                cmdQuoted = !cmdQuoted;
            else if (!cmdQuoted && std::strchr("^&|<>", c) != nullptr)
                escaped += caret;
            escaped += c;
        }
    }
    return escaped;
}

ScriptKind ScriptKindForPath(const std::string& path) {
    return morvek::EndsText(".sh", path) ? ScriptKind::Sh : ScriptKind::Bat;
}

ScriptKind ScriptKindForFilter(const std::string& filter) {
    return morvek::ContainsText(filter, "*.bat") ? ScriptKind::Bat : ScriptKind::Sh;
}

ExportTarget ExportTargetFor(const std::string& typedName, ScriptKind chosen) {
    const std::string extension =
        morvek::LowerCase(std::filesystem::path(typedName).extension().string());
    if (extension == ".sh")
        return {typedName, ScriptKind::Sh};
    if (extension == ".bat")
        return {typedName, ScriptKind::Bat};
    if (extension.size() > 1)
        return {typedName, chosen};
    // No extension (or a bare final dot): the chosen kind's is added.
    std::string path = typedName;
    if (!path.empty() && path.back() == '.')
        path.pop_back();
    return {path + (chosen == ScriptKind::Bat ? ".bat" : ".sh"), chosen};
}

std::string QuoteBatPath(const std::string& path, int expansions) {
    // cmd reads a double quote as a switch between quoted and unquoted text; the encoder reads
    // \" as a literal quote. After the first quote of the path cmd therefore sees the rest as
    // unquoted, so its special characters, later quotes and the closing quote are escaped with
    // carets (tripled when a "set" line consumes one level of them).
    const std::string caret(static_cast<std::size_t>((1 << (expansions + 1)) - 1), '^');
    std::string text = "\"";
    bool cmdQuoted = true;
    std::size_t backslashes = 0;
    for (char c : path) {
        if (c == '\\') {
            ++backslashes;
            text += c;
            continue;
        }
        if (c == '"') {
            text.append(backslashes + 1, '\\');
            text += cmdQuoted ? "\"" : caret + "\"";
            cmdQuoted = false;
        } else if (c == '%') {
            text += "%%";
        } else if (c == '\r' || c == '\n') {
            // A line break would end the command and make the rest of the name the next one.
            // No Windows file name holds one; "?" cannot be in a name either, so the line
            // names no file rather than another command.
            text += '?';
        } else {
            if (!cmdQuoted && IsCmdSpecial(c))
                text += caret;
            text += c;
        }
        backslashes = 0;
    }
    text.append(backslashes, '\\'); // so that trailing backslashes do not escape the close
    text += cmdQuoted ? "\"" : caret + "\"";
    return text;
}

std::string QuoteSh(const std::string& word) {
    std::string text = "'";
    for (char c : word) {
        if (c == '\'')
            text += "'\\''";
        else
            text += c;
    }
    return text + "'";
}

namespace {

// A command as a .bat encode line: the encoder through its variable, each option text through
// the variable its "set" line fills, each path quoted for cmd.
std::string BatCommandLine(const EncoderCommand& command) {
    std::string line = "%ffmpeg%";
    for (const CommandPart& part : command.Parts()) {
        line += ' ';
        switch (part.kind) {
        case CommandPart::Kind::Word:
            line += part.value;
            break;
        case CommandPart::Kind::Path:
            line += QuoteBatPath(morvek::ToOem(part.value));
            break;
        case CommandPart::Kind::Text:
            line += "%" + part.name + "%";
            break;
        }
    }
    return line;
}

std::string BatSetLine(const EncoderCommand& command, const std::string& name) {
    return "set " + name + "=" + EscapeBatSetText(command.TextNamed(name));
}

std::vector<int> PassesOf(const EncodeJob& job) {
    return job.twoPass ? std::vector<int>{1, 2} : std::vector<int>{0};
}

} // namespace

namespace {

// The scripts are written a file's lines at a time: a list of many files would otherwise hold
// its whole script in memory, and then a copy of it.

void WriteBatLine(std::ostream& out, const std::string& line) {
    out << line << "\r\n";
}

void WriteBat(const ExportScript& script, std::ostream& out) {
    WriteBatLine(out, "@echo off");
    WriteBatLine(out, "set ffmpeg=" + QuoteBatPath(morvek::ToOem(script.encoderPath), 1));
    for (const EncodeJob& job : script.jobs) {
        std::vector<EncoderCommand> commands;
        for (int pass : PassesOf(job))
            commands.push_back(BuildEncoderCommand(script.encoderPath, job, pass, script.presets));
        const EncoderCommand& first = commands.front();
        for (const std::string* name : {&OptionTextName::VideoCodec, &OptionTextName::AudioCodec,
                                        &OptionTextName::Advanced, &OptionTextName::Additional})
            WriteBatLine(out, BatSetLine(first, *name));
        WriteBatLine(out, "");
        WriteBatLine(out, RemLine("rem ", job.fileNo));
        WriteBatLine(out, BatSetLine(first, OptionTextName::VideoParams));
        WriteBatLine(out, BatSetLine(first, OptionTextName::AudioParams));
        for (const EncoderCommand& command : commands)
            WriteBatLine(out, BatCommandLine(command));
    }
    WriteBatLine(out, "");
    WriteBatLine(out, "pause");
}

void WriteSh(const ExportScript& script, std::ostream& out) {
    out << "#!/bin/sh\n";
    out << "ffmpeg=" << QuoteSh(script.encoderPath) << "\n";
    out << "failed=0\n";
    for (const EncodeJob& job : script.jobs) {
        std::string text = "\n" + RemLine("# ", job.fileNo) + "\n";
        // As in the run: a failed first pass skips the second, the next file still goes on,
        // and the script's exit status tells whoever ran it that a file failed.
        const std::vector<int> passes = PassesOf(job);
        for (int pass : passes) {
            text += "\"$ffmpeg\"";
            const EncoderCommand command =
                BuildEncoderCommand(script.encoderPath, job, pass, script.presets);
            for (const std::string& arg : command.Arguments())
                text += " " + QuoteSh(arg);
            text += pass == passes.back() ? " || failed=1\n" : " &&\n";
        }
        out << text;
    }
    out << "\nexit \"$failed\"\n";
}

std::string TextOf(void (*write)(const ExportScript&, std::ostream&), const ExportScript& script) {
    std::ostringstream out;
    write(script, out);
    return std::move(out).str();
}

} // namespace

std::string MakeBatText(const ExportScript& script) {
    return TextOf(WriteBat, script);
}

std::string MakeShText(const ExportScript& script) {
    return TextOf(WriteSh, script);
}

namespace {

// A word of a jobs line. A line break would end the line, and the command with it, so a word
// holding one is made on the line by printf from escapes, into a variable set at the line's
// start (the "_" keeps a last line break from being cut off by the command substitution).
std::string JobsWord(const std::string& word, std::string& setup, int& variables) {
    if (word.find('\n') == std::string::npos)
        return QuoteSh(word);
    std::string escaped;
    for (char c : word) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    const std::string name = "a" + std::to_string(++variables);
    setup += name + "=$(printf '%b_' " + QuoteSh(escaped) + "); " + name + "=${" + name + "%_}; ";
    return "\"$" + name + "\"";
}

} // namespace

namespace {

void WriteJobs(const ExportScript& script, std::ostream& out) {
    for (const EncodeJob& job : script.jobs) {
        std::string setup;
        int variables = 0;
        std::string encodes;
        for (int pass : PassesOf(job)) {
            if (pass > 1)
                encodes += " && ";
            const EncoderCommand command =
                BuildEncoderCommand(script.encoderPath, job, pass, script.presets);
            encodes += JobsWord(command.Program(), setup, variables);
            for (const std::string& arg : command.Arguments())
                encodes += " " + JobsWord(arg, setup, variables);
        }
        if (!job.twoPass) {
            out << setup << encodes << "\n";
            continue;
        }
        // The encoder keeps its two-pass log in the current folder. A subshell, so that the
        // line stays one command wherever it runs, a whole file of them through sh included.
        out << "(" << setup << "d=$(mktemp -d) || exit 1; (cd \"$d\" && " << encodes
            << "); s=$?; rm -f \"$d\"/ffmpeg2pass-0.log* \"$d\"/x264_2pass.log*; "
               "rmdir \"$d\"; exit $s)\n";
    }
}

} // namespace

std::string MakeJobsText(const ExportScript& script) {
    return TextOf(WriteJobs, script);
}

namespace {

// An output stream's bytes handed on to a sink in blocks of a fixed size.
class SinkStreamBuffer : public std::streambuf {
public:
    explicit SinkStreamBuffer(const morvek::platform::ByteSink& sink) : sink_(sink) {
        setp(block_, block_ + sizeof block_);
    }

protected:
    int_type overflow(int_type c) override {
        if (!Pass())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Pass() ? 0 : -1; }

private:
    bool Pass() {
        const std::string_view filled(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(block_, block_ + sizeof block_);
        return filled.empty() || sink_(filled);
    }

    const morvek::platform::ByteSink& sink_;
    char block_[64 * 1024];
};

} // namespace

void WriteExportScript(const ExportScript& script, ScriptKind kind, const std::string& path) {
    const auto writeScript = [&](std::ostream& out) {
        if (kind == ScriptKind::Sh)
            WriteSh(script, out);
        else if (kind == ScriptKind::Jobs)
            WriteJobs(script, out);
        else
            WriteBat(script, out);
    };
    namespace platform = morvek::platform;
    const platform::FileKind target = platform::KindOfFile(path);
    if (target != platform::FileKind::Missing && target != platform::FileKind::Regular) {
        // A pipe or a device (/dev/stdout) is written to, not replaced: a reader waits on it.
        std::ofstream stream(path, std::ios::binary);
        if (stream)
            writeScript(stream);
        stream.close();
        if (!stream)
            throw std::runtime_error("Cannot write \"" + path + "\": " + std::strerror(errno));
        return;
    }
    // Beside the target and renamed over it: a full disk or a kill half-way leaves the last
    // good script whole instead of one cut in the middle of a command. The lines go out as
    // they are made, so a long list is never held as one text.
    std::string error;
    const bool replaced = platform::ReplaceFileAtomically(
        path,
        [&](const platform::ByteSink& sink) {
            SinkStreamBuffer buffer(sink);
            std::ostream out(&buffer);
            writeScript(out);
            out.flush();
        },
        error);
    if (!replaced)
        throw std::runtime_error(error);
    if (kind == ScriptKind::Sh) {
        // Executable for whoever may read it, as chmod +x would make it.
        const std::optional<unsigned> mode = platform::FileMode(path);
        if (!mode)
            return;
        unsigned exec = 0100;
        if (*mode & 040)
            exec |= 010;
        if (*mode & 04)
            exec |= 01;
        platform::SetFileMode(path, *mode | exec);
    }
}

} // namespace rendomat
