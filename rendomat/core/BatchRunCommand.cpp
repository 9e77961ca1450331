#include "rendomat/core/BatchRunCommand.h"

#include "rendomat/encoder/CommandLineSplit.h"

namespace rendomat {
namespace {

const std::string kDq = "\"";

void AppendSplit(std::vector<std::string>& args, const std::string& text) {
    for (std::string& piece : SplitCommandLine(text))
        args.push_back(std::move(piece));
}

} // namespace

PresetPaths PresetPaths::InDataDir(const std::string& dataDir) {
    return {dataDir + "/x264_one_pass.ffpreset", dataDir + "/x264_1st_pass.ffpreset",
            dataDir + "/x264_2nd_pass.ffpreset"};
}

const std::string& PresetPaths::ForPass(int pass) const {
    return pass == 1 ? firstPass : pass == 2 ? secondPass : onePass;
}

std::string BuildParameterText(const EncodeJob& job, int pass, const PresetPaths& presets) {
    const EncodeOptions& o = job.options;
    std::string text = "-y -i " + kDq + job.in + kDq + " " + o.videoCodec + " " + o.videoParams +
                       " " + o.audioCodec + " " + o.audioParams + " " + o.advancedParams;
    if (job.x264)
        text += " -fpre " + kDq + presets.ForPass(pass) + kDq;
    if (pass > 0)
        text += " -pass " + std::to_string(pass);
    text += " " + o.additionalParams + " " + kDq + job.out + kDq;
    return text;
}

std::vector<std::string> BuildEncoderArguments(const EncodeJob& job, int pass,
                                               const PresetPaths& presets) {
    const EncodeOptions& o = job.options;
    std::vector<std::string> args{"-y", "-i", job.in};
    for (const std::string* text :
         {&o.videoCodec, &o.videoParams, &o.audioCodec, &o.audioParams, &o.advancedParams})
        AppendSplit(args, *text);
    if (job.x264) {
        args.push_back("-fpre");
        args.push_back(presets.ForPass(pass));
    }
    if (pass > 0) {
        args.push_back("-pass");
        args.push_back(std::to_string(pass));
    }
    AppendSplit(args, o.additionalParams);
    args.push_back(job.out);
    return args;
}

} // namespace rendomat
