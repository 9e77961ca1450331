#include "rendomat/core/EncoderCommand.h"

#include "rendomat/encoder/CommandLineSplit.h"

namespace rendomat {
namespace {

std::string Rendered(const CommandPart& part) {
    return part.kind == CommandPart::Kind::Path ? QuoteCommandLinePath(part.value) : part.value;
}

} // namespace

CommandPart CommandPart::Word(std::string word) {
    return {Kind::Word, std::move(word), {}};
}

CommandPart CommandPart::Path(std::string path) {
    return {Kind::Path, std::move(path), {}};
}

CommandPart CommandPart::Text(std::string name, std::string text) {
    return {Kind::Text, std::move(text), std::move(name)};
}

const std::string& EncoderCommand::TextNamed(const std::string& name) const {
    static const std::string none;
    for (const CommandPart& part : parts_)
        if (part.kind == CommandPart::Kind::Text && part.name == name)
            return part.value;
    return none;
}

std::vector<std::string> EncoderCommand::Arguments() const {
    std::vector<std::string> args;
    for (const CommandPart& part : parts_) {
        if (part.kind != CommandPart::Kind::Text) {
            args.push_back(part.value);
            continue;
        }
        for (std::string& piece : SplitCommandLine(part.value))
            args.push_back(std::move(piece));
    }
    return args;
}

std::string EncoderCommand::ParameterText() const {
    std::string text;
    for (std::size_t i = 0; i < parts_.size(); ++i)
        text += (i > 0 ? " " : "") + Rendered(parts_[i]);
    return text;
}

std::string EncoderCommand::ShownText() const {
    // Blanks are held back until something else follows, so that a run made of separators and
    // empty texts is collapsed as one run, as it would be in the whole text.
    std::string shown;
    std::string blanks;
    auto flush = [&] {
        shown += CollapseTripleSpaces(blanks);
        blanks.clear();
    };
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (i > 0)
            blanks += ' ';
        const CommandPart& part = parts_[i];
        if (part.kind != CommandPart::Kind::Text) {
            flush();
            shown += Rendered(part);
            continue;
        }
        for (char c : part.value) {
            if (c == ' ') {
                blanks += c;
                continue;
            }
            flush();
            shown += c;
        }
    }
    flush();
    return shown;
}

std::string QuoteCommandLinePath(const std::string& path) {
    // Backslashes count only before a quote: there they are doubled, and the quote gets one
    // more; at the end they are doubled so that the closing quote stays a quote.
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (char c : path) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            text.append(backslashes * 2 + 1, '\\');
        } else {
            text.append(backslashes, '\\');
        }
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, '\\');
    return text + "\"";
}

std::string CollapseTripleSpaces(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "   ") == 0) {
            result += ' ';
            i += 3;
        } else {
            result += text[i++];
        }
    }
    return result;
}

} // namespace rendomat
