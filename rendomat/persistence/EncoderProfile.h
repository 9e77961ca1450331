#pragma once
// Encoder profiles: a complete EncoderSettings in a small INI file, key by key, so that unknown
// sections, keys and comments of the file survive a save and a partial file changes only what it
// names.

#include "rendomat/settings/EncoderSettings.h"

#include <stdexcept>
#include <string>

namespace rendomat {

inline constexpr const char* ProfileAppName = "Morvek Rendomat";
inline constexpr const char* ProfileAppVer = "1.6";
inline constexpr const char* ProfileDefaultExtension = "ini";
inline constexpr const char* ProfileFilterPattern = "*.ini";

// Raised when a profile cannot be written; the message is "Unable to write to <path>".
class ProfileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes every key of the settings (sections MAIN, AVI, MPG, AUDIO, ADVANCED in that order),
// creating the file when missing. MAIN DisplayName and keys of others are left as they are.
void SaveProfile(const std::string& path, const EncoderSettings& settings);

// Reads every key into the settings, each with the current value as default; a missing file is
// ignored. Rules beyond the file's values:
// - Interlacing outside 0 ... 2 becomes 0; Volume is brought into 0 ... 300;
// - any other choice index outside its list keeps the current value, as an unreadable number
//   does (`resolutionChoices` is the length of the resolution list, Auto and Custom included;
//   0 or less means the length is unknown and only negative indices are refused);
// - ResWidth/ResHeight are brought into 2 ... 5000 and the crop values into 0 ... 5000, the
//   ranges of their controls.
void LoadProfile(const std::string& path, EncoderSettings& settings, int resolutionChoices = 0);

// The one-line form of the additional parameters stored in a profile: every line after one
// blank, trimmed at both ends, every double quote written as "&quot;".
std::string AdditionalParamsToProfileText(const std::vector<std::string>& lines);
// Back to the box's text: "&quot;" becomes a double quote.
std::vector<std::string> AdditionalParamsFromProfileText(const std::string& text);

} // namespace rendomat
