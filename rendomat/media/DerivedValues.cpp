// Values the command-line builder derives from a probe when a setting is automatic.

#include "rendomat/media/ProbeNumbers.h"
#include "rendomat/media/Procs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace rendomat {
namespace {

using namespace probe_text;

// "0.0000" with a "." whatever the locale.
std::string FourDecimals(double value) {
    // The 64-character buffer fits any fixed-point value of everyday size; one too long for it,
    // such as 1e300 with its hundreds of digits, makes to_chars fail, and "0.0000" is returned
    // instead.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return error == std::errc() ? std::string(buffer, end) : std::string("0.0000");
}

// The largest int is odd: it steps down, so that any choice stays a number.
int EvenUp(int value) {
    // Odd values go up by one, so 7 gives 8 and -3 gives -2.
    if (value % 2 == 0)
        return value;
    return value == std::numeric_limits<int>::max() ? value - 1 : value + 1;
}

} // namespace

// A bare number is read as that number over 1, so "1.7778" gives 1.7778 and 1, and "16:9" gives 16
// and 9. The outputs are written only when both sides read as numbers.
bool ParseAspectRatio(std::string_view text, double& numerator, double& denominator) {
    std::string ratio(Trim(text));
    if (ratio.find(':') == std::string::npos)
        ratio += ":1";
    const auto colon = ratio.find(':');
    const auto num = ReadFloat(Trim(std::string_view(ratio).substr(0, colon)));
    const auto den = ReadFloat(Trim(std::string_view(ratio).substr(colon + 1)));
    if (!num || !den)
        return false;
    numerator = *num;
    denominator = *den;
    return true;
}

// The display aspect is formatted and then parsed back, so the scaling starts from the same
// four-decimal value that is shown. With 1920x1080 at 1.7778 and 240 cropped on the left and on
// the right, the kept width share is 0.75, which gives 1.3333. The uncropped text comes back when
// cropping is off or a kept or source side is zero. The probe must hold at least one video stream.
std::string CroppedAspectText(const ProbeResult& probe, int cropTop, int cropBottom, int cropLeft,
                              int cropRight, bool croppingOn) {
    const ProbeVideoStream& video = probe.VideoStreams[0];
    std::string text = FourDecimals(video.DisplayAspect);
    double num = 0;
    double den = 0;
    if (!croppingOn || !ParseAspectRatio(text, num, den))
        return text;
    const int keptWidth = video.Width - cropLeft - cropRight;
    const int keptHeight = video.Height - cropTop - cropBottom;
    if (keptWidth == 0 || keptHeight == 0 || video.Width == 0 || video.Height == 0)
        return text;
    const double widthShare = static_cast<double>(keptWidth) / video.Width;
    const double heightShare = static_cast<double>(keptHeight) / video.Height;
    return FourDecimals((widthShare * num) / (heightShare * den));
}

// Bits per pixel are capped at the maximum. For 1280x720 at 25 fps and 0.1 bits per pixel,
// 1280*0.1*720*25/1000 = 2304, passed through RoundEven. A zero or negative size, rate or bits per
// pixel returns `fallback`.
int TargetVideoBitrate(int outWidth, int outHeight, int fallback, double fps,
                       double sourceBitsPerPixel, double maxBitsPerPixel) {
    const double bpp = std::min(sourceBitsPerPixel, maxBitsPerPixel);
    if (bpp > 0 && outWidth > 0 && outHeight > 0 && fps > 0)
        return RoundEven(outWidth * bpp * outHeight * fps / 1000);
    return fallback;
}

// The source bitrate is kept unless the source spends more bits per pixel than the maximum. In
// that case it is recomputed at the maximum: 640x360 at 30 fps and 0.1 gives 691.2 before
// RoundEven. A zero result becomes 800.
int AutoVideoBitrate(const ProbeResult& probe, double maxBitsPerPixel) {
    const ProbeVideoStream& video = probe.VideoStreams[0];
    int bitrate = video.Bitrate;
    if (bitrate > 0 && video.Width != 0 && video.Height != 0 && video.Fps > 0 &&
        video.BitsPerPixel > maxBitsPerPixel)
        bitrate = RoundEven(video.Width * maxBitsPerPixel * video.Height * video.Fps / 1000);
    return bitrate == 0 ? 800 : bitrate;
}

// Spaces are removed and letters lowercased, and only the text before the first "-" is read.
// "1280x720" sets both sides, while "50%" takes half of the first video stream's sides, made even.
// Sides not read stay 2. Each side then goes through RoundToMultiple with step 8.
VideoSize ParseResolutionChoice(std::string_view text, const ProbeResult& probe) {
    VideoSize size{2, 2};
    std::string compact;
    for (char c : text) {
        if (c != ' ')
            compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string_view choice = Trim(Before(compact, "-"));
    if (const auto x = choice.find('x'); x != std::string_view::npos) {
        if (const auto width = ReadInteger(choice.substr(0, x)))
            size.Width = *width;
        if (const auto height = ReadInteger(choice.substr(x + 1)))
            size.Height = *height;
    }
    if (const auto percent = choice.find('%'); percent != std::string_view::npos) {
        if (const auto p = ReadInteger(choice.substr(0, percent))) {
            const ProbeVideoStream& video = probe.VideoStreams[0];
            size.Width = EvenUp(RoundEven(static_cast<double>(*p) * video.Width / 100.0));
            size.Height = EvenUp(RoundEven(static_cast<double>(*p) * video.Height / 100.0));
        }
    }
    size.Width = RoundToMultiple(size.Width, 8);
    size.Height = RoundToMultiple(size.Height, 8);
    return size;
}

// The product is formed in long long so that it cannot overflow int. For INT_MAX and step 8, the
// quotient rounds to 268435456, giving 2147483648. That lies outside int, so the clamp returns the
// highest multiple inside it, 2147483640. The min and max keep the two bounds ordered for either
// sign of step.
int RoundToMultiple(int value, int step) {
    if (step == 0)
        return 0;
    if (step == 1 || step == -1) // also keeps INT_MIN % -1 from being evaluated
        return value;
    if (value % step == 0)
        return value;
    // Near the ends of the int range the nearest multiple may lie outside it: take the
    // outermost multiple inside.
    const long long multiple =
        static_cast<long long>(step) * RoundEven(static_cast<double>(value) / step);
    const long long highest = std::numeric_limits<int>::max() / step * static_cast<long long>(step);
    const long long lowest = std::numeric_limits<int>::min() / step * static_cast<long long>(step);
    return static_cast<int>(
        std::clamp(multiple, std::min(lowest, highest), std::max(lowest, highest)));
}

// The result is the smallest standard rate at or above `value`, so 100 gives 112. A value above
// 640 matches none and takes `fallback`. The floor and ceiling are tested against `value` itself,
// not against the rounded rate, and the ceiling test comes last.
int RoundAudioBitrate(int value, int fallback, int floor, int ceiling) {
    static constexpr std::array<int, 19> kStandard{32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                                   192, 224, 256, 320, 384, 448, 512, 576, 640};
    int result = fallback;
    for (int candidate : kStandard) {
        if (candidate >= value) {
            result = candidate;
            break;
        }
    }
    if (value < floor)
        result = floor;
    if (value > ceiling)
        result = ceiling;
    return result;
}

} // namespace rendomat
