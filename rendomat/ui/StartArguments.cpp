/*
 * Turns the program's argument list into a file to open and an optional output page. Each argument
 * is checked for the output-format option in separate or joined form. The first argument that is
 * neither becomes the file, and later ones are ignored.
 */
#include "rendomat/ui/StartArguments.h"

#include "common/RB_Strings.h"

namespace rendomat {

namespace {

constexpr std::string_view kOutputFormat = "--output-format";

// Case-insensitive, so "avi" and "Avi" both give AVI; any other text gives no value.
std::optional<OutputFormatKind> PageNamed(const std::string& text) {
    if (morvek::SameText(text, "AVI"))
        return OutputFormatKind::AVI;
    if (morvek::SameText(text, "MPG"))
        return OutputFormatKind::MPG;
    return std::nullopt;
}

} // namespace

StartArguments ParseStartArguments(const std::vector<std::string>& arguments) {
    StartArguments result;
    bool fileTaken = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == kOutputFormat) {
            // A trailing option with no value is skipped. Otherwise the next argument is consumed
            // even if it names no page, and then it clears any format set before.
            if (i + 1 < arguments.size())
                result.OutputFormat = PageNamed(arguments[++i]);
        } else if (argument.starts_with(std::string(kOutputFormat) + "=")) {
            // For "--output-format=mpg", skipping the option's 15 characters plus '=' leaves
            // "mpg".
            result.OutputFormat = PageNamed(argument.substr(kOutputFormat.size() + 1));
        } else if (!fileTaken) {
            result.File = argument;
            fileTaken = true;
        }
    }
    return result;
}

} // namespace rendomat
