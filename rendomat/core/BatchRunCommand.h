#pragma once
// One file's encode and the encoder command made of it: the batch run starts it, the exported
// scripts write it and a person reads it, each rendered from the same command value.

#include "rendomat/core/EncoderCommand.h"

#include <string>

namespace rendomat {

// The six option texts of the builder, each trimmed.
struct EncodeOptions {
    std::string videoCodec;       // VC
    std::string videoParams;      // VP
    std::string audioCodec;       // AC
    std::string audioParams;      // AP
    std::string advancedParams;   // ADV
    std::string additionalParams; // ADD
};

// Full paths of the x264 preset files of the data folder.
struct PresetPaths {
    std::string onePass;
    std::string firstPass;
    std::string secondPass;

    static PresetPaths InDataDir(const std::string& dataDir);
    const std::string& ForPass(int pass) const; // 0 one pass, 1, 2
};

struct EncodeJob {
    int fileNo = 0;
    std::string in;
    std::string out;
    EncodeOptions options;
    bool twoPass = false;
    bool x264 = false; // the x264 preset files take part
};

// The names of the option texts in a command; the .bat keeps each in a variable of its name.
namespace OptionTextName {
inline const std::string VideoCodec = "VCodec";
inline const std::string VideoParams = "VParams";
inline const std::string AudioCodec = "ACodec";
inline const std::string AudioParams = "AParams";
inline const std::string Advanced = "AdvParams";
inline const std::string Additional = "AddParams";
} // namespace OptionTextName

// What every encode starts with: -y, -i, the input (a path, or a placeholder word), then the
// option texts VC, VP, AC, AP and ADV.
EncoderCommand EncoderCommandHead(std::string encoder, CommandPart input,
                                  const EncodeOptions& options);

// The command of one encode: pass 0 for a one-pass encode, 1 or 2 for a pass of two. The
// presets and the pass come after ADV, then ADD and the output.
EncoderCommand BuildEncoderCommand(std::string encoder, const EncodeJob& job, int pass,
                                   const PresetPaths& presets);

} // namespace rendomat
