#pragma once
// The encoder's long help, which the Info button beside the encoder options opens.

#include "rendomat/settings/AppParams.h"

#include <string>

namespace rendomat {

// The help file that comes with a bundled encoder: ToolsDir + "/FFmpeg/ffmpeg_HELP_long.txt".
std::string BundledEncoderHelpPath(const TAppParams& params);

// Where the help of the encoder in use is written when none comes with it: a folder of the
// user's cache, as the program folder may not be writable and the system's encoder may change.
std::string MadeEncoderHelpPath();

// The help file to open: the bundled one when it exists, else the help the encoder in use
// prints (`-h long`), written anew to MadeEncoderHelpPath. Empty when there is no encoder, it
// cannot be run or says nothing, or the file cannot be written.
std::string EncoderHelpFile(const TAppParams& params);

} // namespace rendomat
