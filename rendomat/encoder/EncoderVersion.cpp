/*
 * Gets the encoder's version by running it with -version through a captured-output helper. It then
 * picks the word after "version" on the first line of that answer.
 */
#include "rendomat/encoder/EncoderVersion.h"

#include "common/RB_Strings.h"
#include "platform/ProgramOutput.h"

#include <sstream>

namespace rendomat {
namespace {

// A version answer ends at once; what is left of the program gets this long before the kill.
constexpr int kLingerMs = 200;
constexpr std::string_view kVersionWord = "version";

// Cuts at the first CR or LF; with neither, the whole text counts as the first line.
std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace

std::string EncoderVersionFromOutput(std::string_view output) {
    const std::string line = morvek::Trim(FirstLine(output));
    std::istringstream words(line);
    // Words are whitespace-separated and compared in lower case. When "version" is the last word,
    // the read fails and the returned version is empty.
    for (std::string word; words >> word;) {
        if (morvek::LowerCase(word) == kVersionWord) {
            std::string version;
            words >> version;
            return version;
        }
    }
    return line;
}

std::string ReadEncoderVersion(const std::string& encoderPath, int timeoutMs) {
    // An empty path starts nothing.
    if (encoderPath.empty())
        return {};
    const auto answer =
        morvek::platform::CaptureProgramOutput({encoderPath, "-version"}, timeoutMs, kLingerMs);
    return answer ? EncoderVersionFromOutput(answer->text) : std::string();
}

} // namespace rendomat
