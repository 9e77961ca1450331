/*
 * Builds the encoder command for one file's encode as a sequence of typed parts: plain words,
 * paths and named option texts. EncoderCommandHead lays down the fixed start, and
 * BuildEncoderCommand extends it with the x264 preset, the pass number, the ADD text and the
 * output path, in that order. PresetPaths maps a pass number to its preset file.
 */
#include "rendomat/core/BatchRunCommand.h"

namespace rendomat {

PresetPaths PresetPaths::InDataDir(const std::string& dataDir) {
    return {dataDir + "/x264_one_pass.ffpreset", dataDir + "/x264_1st_pass.ffpreset",
            dataDir + "/x264_2nd_pass.ffpreset"};
}

const std::string& PresetPaths::ForPass(int pass) const {
    // Any pass other than 1 or 2 selects the one-pass preset, so 0 and also an out-of-range value
    // such as 3 get onePass.
    return pass == 1 ? firstPass : pass == 2 ? secondPass : onePass;
}

EncoderCommand EncoderCommandHead(std::string encoder, CommandPart input, const EncodeOptions& o) {
    EncoderCommand command(std::move(encoder));
    command.Add(CommandPart::Word("-y"));
    command.Add(CommandPart::Word("-i"));
    command.Add(std::move(input));
    command.Add(CommandPart::Text(OptionTextName::VideoCodec, o.videoCodec));
    command.Add(CommandPart::Text(OptionTextName::VideoParams, o.videoParams));
    command.Add(CommandPart::Text(OptionTextName::AudioCodec, o.audioCodec));
    command.Add(CommandPart::Text(OptionTextName::AudioParams, o.audioParams));
    command.Add(CommandPart::Text(OptionTextName::Advanced, o.advancedParams));
    return command;
}

EncoderCommand BuildEncoderCommand(std::string encoder, const EncodeJob& job, int pass,
                                   const PresetPaths& presets) {
    // The input is a path part here, while other callers of EncoderCommandHead may pass a
    // placeholder word instead.
    EncoderCommand command =
        EncoderCommandHead(std::move(encoder), CommandPart::Path(job.in), job.options);
    if (job.x264) {
        command.Add(CommandPart::Word("-fpre"));
        command.Add(CommandPart::Path(presets.ForPass(pass)));
    }
    // Pass 0 gets no -pass option; pass 2 with x264 adds "-fpre <dir>/x264_2nd_pass.ffpreset -pass
    // 2".
    if (pass > 0) {
        command.Add(CommandPart::Word("-pass"));
        command.Add(CommandPart::Word(std::to_string(pass)));
    }
    command.Add(CommandPart::Text(OptionTextName::Additional, job.options.additionalParams));
    // The output path must stay the last part, after ADD.
    command.Add(CommandPart::Path(job.out));
    return command;
}

} // namespace rendomat
