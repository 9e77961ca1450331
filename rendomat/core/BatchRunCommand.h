#pragma once
// One file's encoder command, as the batch run starts it, as the exported scripts write it, and
// as a person reads it (the parameter text).

#include <string>
#include <vector>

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

// The parameter text of one encode: pass 0 for a one-pass encode, 1 or 2 for a pass of two.
// Empty option texts keep their separating blanks.
std::string BuildParameterText(const EncodeJob& job, int pass, const PresetPaths& presets);

// The same command as an argument vector: the paths are single arguments, never split; each
// option text is split by the Windows command-line rules (blanks separate, quotes group).
std::vector<std::string> BuildEncoderArguments(const EncodeJob& job, int pass,
                                               const PresetPaths& presets);

} // namespace rendomat
