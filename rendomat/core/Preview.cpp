#include "rendomat/core/Preview.h"

namespace rendomat {
namespace {

const std::string kDq = "\"";
const std::string kCrLf = "\r\n";

std::string Head(const EncodeOptions& o) {
    return "-y -i <input_file> " + o.videoCodec + " " + o.videoParams + " " + o.audioCodec + " " +
           o.audioParams + " " + o.advancedParams;
}

std::string PassLine(const EncodeOptions& o, int n) {
    return Head(o) + " -pass " + std::to_string(n) + " " + o.additionalParams + " <output_file>";
}

std::string X264PassLine(const EncodeOptions& o, int n, const PresetPaths& presets) {
    return Head(o) + " -pass " + std::to_string(n) + " -fpre " + kDq + presets.ForPass(n) + kDq +
           " " + o.additionalParams + " <output_file>";
}

std::string OnePassLine(const EncodeOptions& o) {
    return Head(o) + " " + o.additionalParams + " <output_file>";
}

void EmptyWhenError(std::string& text) {
    if (text == "ERROR")
        text.clear();
}

} // namespace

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

std::string BuildPreviewText(const PreviewSettings& s, EncodeOptions o,
                             const PresetPaths& presets) {
    EmptyWhenError(o.videoParams);
    EmptyWhenError(o.audioParams);
    EmptyWhenError(o.advancedParams);
    const bool x264 = s.aviVideoCodec == 2 && !s.aviDrop;
    std::string text;
    if (s.isMpg ? s.mpgTwoPass : s.aviTwoPass) {
        if (!s.isMpg && x264)
            text = X264PassLine(o, 1, presets) + kCrLf + kCrLf + X264PassLine(o, 2, presets);
        else
            text = PassLine(o, 1) + kCrLf + kCrLf + PassLine(o, 2);
    } else if (!s.isMpg && x264) {
        // Two blanks before the placeholder, unlike the other forms.
        text = Head(o) + " -fpre " + kDq + presets.onePass + kDq + " " + o.additionalParams +
               "  <output_file>";
    } else {
        text = OnePassLine(o);
    }
    return CollapseTripleSpaces(text);
}

} // namespace rendomat
