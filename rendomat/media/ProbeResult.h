#pragma once
// What one probe of an input file found: the encoder's input report merged with what the
// MediaInfo library adds. A fixed-size plain record, copied by value; a value-initialised
// record (`ProbeResult probe{};`) is all zeros and empty texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace rendomat {

// A UTF-8 text of at most MaxChars characters kept inline. Longer values are cut at a
// character boundary, so a cut never leaves half a multi-byte sequence behind.
template <std::size_t MaxChars> class FixedText {
public:
    static constexpr std::size_t kMaxChars = MaxChars;
    static constexpr std::size_t kCapacity = MaxChars * 4; // bytes

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    void assign(std::string_view text) {
        std::size_t bytes = 0;
        std::size_t chars = 0;
        while (bytes < text.size() && bytes < kCapacity) {
            if (!IsContinuation(text[bytes])) {
                if (chars == MaxChars)
                    break;
                ++chars;
            }
            ++bytes;
        }
        // Only stray continuation bytes can fill the buffer mid-character: drop that piece.
        if (bytes < text.size() && IsContinuation(text[bytes])) {
            while (bytes > 0 && IsContinuation(text[bytes - 1]))
                --bytes;
            if (bytes > 0)
                --bytes;
        }
        for (std::size_t i = 0; i <= kCapacity; ++i)
            data_[i] = i < bytes ? text[i] : '\0';
        length_ = static_cast<std::uint16_t>(bytes);
    }

    void clear() { assign({}); }
    bool empty() const { return length_ == 0; }
    std::size_t size() const { return length_; } // bytes
    std::string_view view() const { return {data_, length_}; }
    std::string str() const { return std::string(view()); }
    const char* c_str() const { return data_; }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& os, const FixedText& t) { return os << t.view(); }

private:
    static bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

    char data_[kCapacity + 1] = {};
    std::uint16_t length_ = 0;
};

inline constexpr std::size_t kProbeStreamLineSlots = 64;
inline constexpr std::size_t kProbeMaxStreamLines = 63; // the last slot is never filled
inline constexpr std::size_t kProbeMaxVideoStreams = 10;
inline constexpr std::size_t kProbeMaxAudioStreams = 48;

struct ProbeStreamLine {
    std::uint8_t Used = 0;
    FixedText<250> Text;
};

struct ProbeVideoStream {
    std::uint8_t Present = 0;
    FixedText<40> Codec;
    FixedText<40> Profile;
    FixedText<15> PixelFormat;
    double DisplayAspect = 0;
    FixedText<10> DisplayAspectText;
    FixedText<20> ScanType;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::int32_t Bitrate = 0; // kb/s
    double Fps = 0;
    double BitsPerPixel = 0;
    std::int32_t TotalFrames = 0;
    std::int32_t StreamSize = 0; // bytes
    FixedText<16> StreamSizeText;
    std::uint8_t StreamSizePercent = 0;
    FixedText<50> EncodedBy;
    std::uint8_t StreamNo = 0; // stream index as the encoder prints it
};

struct ProbeAudioStream {
    std::uint8_t Present = 0;
    FixedText<40> Codec;
    FixedText<20> Profile;
    // 32 bits wide: 96 kHz and 192 kHz sources do not fit in 16.
    std::uint32_t SamplingRate = 0; // Hz
    std::uint8_t Channels = 0;
    FixedText<20> ChannelsText;
    std::uint8_t BitDepth = 0;
    std::int32_t SamplingCount = 0;
    std::int32_t Bitrate = 0; // kb/s
    FixedText<10> BitrateMode;
    FixedText<20> Language;
    std::int32_t VideoDelay = 0; // ms
    std::int32_t StreamSize = 0; // bytes
    FixedText<16> StreamSizeText;
    std::uint8_t StreamSizePercent = 0;
    FixedText<50> EncodedBy;
    std::uint8_t StreamNo = 0; // stream index as the encoder prints it
};

struct ProbeResult {
    FixedText<511> FileName;
    // The whole size: video files above 4 GiB are common.
    std::uint64_t FileSize = 0;
    std::int32_t DurationSec = 0; // start offset removed, never negative
    double DurationMs = 0;        // as printed
    FixedText<20> DurationText;
    std::int32_t StartSec = 0;
    FixedText<20> ContainerFormat;
    FixedText<40> ContainerInfo;
    std::int32_t OverallBitrate = 0; // kb/s
    std::array<ProbeStreamLine, kProbeStreamLineSlots> StreamLines{};
    std::array<ProbeVideoStream, kProbeMaxVideoStreams> VideoStreams{};
    std::array<ProbeAudioStream, kProbeMaxAudioStreams> AudioStreams{};
    std::uint8_t AudioCount = 0;
    std::uint8_t VideoCount = 0;
    std::uint16_t StreamCount = 0; // all kinds, the general stream not counted
    FixedText<80> WritingApplication;
    // Why the encoder could not read the file, in its words (its report shows no input); empty
    // when it could, and when it was not asked.
    FixedText<250> ReadError;
    // The MediaInfo library was there but could not read the file: the encoder's values stand.
    std::uint8_t MediaInfoUnread = 0;
};

// Copies are plain byte copies: the batch run hands the record around by value.
static_assert(std::is_trivially_copyable_v<ProbeResult>);

} // namespace rendomat
