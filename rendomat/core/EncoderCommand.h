#pragma once
// One encoder command as a value: the program and its parts, kept as they were given. What is
// started, what a person reads, and every line an exported script writes for the command are
// rendered from it, so that none of them can say something the others do not.

#include <string>
#include <vector>

namespace rendomat {

struct CommandPart {
    enum class Kind {
        Word, // one argument, written as it is: an option name, a number, a placeholder
        Path, // one argument, quoted the way each target needs it
        Text, // an option text: written as it is, split by the Windows command-line rules
    };
    Kind kind = Kind::Word;
    std::string value;
    std::string name; // a Text's name: the .bat keeps the text in a variable of that name

    static CommandPart Word(std::string word);
    static CommandPart Path(std::string path);
    static CommandPart Text(std::string name, std::string text);
};

class EncoderCommand {
public:
    EncoderCommand() = default;
    explicit EncoderCommand(std::string program) : program_(std::move(program)) {}

    void Add(CommandPart part) { parts_.push_back(std::move(part)); }

    const std::string& Program() const { return program_; }
    const std::vector<CommandPart>& Parts() const { return parts_; }

    // The text of the Text part of that name; empty when there is none.
    const std::string& TextNamed(const std::string& name) const;

    // What the program is started with: a Word or a Path is one argument, never split; a Text
    // gives the arguments the Windows rules split it into (none when it is blank).
    std::vector<std::string> Arguments() const;

    // What a person would type after the program: the parts apart by one blank each, an empty
    // text keeping its blanks, a path in double quotes escaped by the Windows rules, so that
    // splitting the text by them gives Arguments() again.
    std::string ParameterText() const;

    // The parameter text as it is shown to be read: every run of three blanks between
    // arguments or inside an option text becomes one (CollapseTripleSpaces); a path is left as
    // it is.
    std::string ShownText() const;

private:
    std::string program_;
    std::vector<CommandPart> parts_;
};

// One path as a double-quoted argument that the Windows rules split back into the path.
std::string QuoteCommandLinePath(const std::string& path);

// Every run of three blanks becomes one, from left to right, without looking at a result again.
std::string CollapseTripleSpaces(const std::string& text);

} // namespace rendomat
