// Values the command-line builder derives from a probe when a setting is automatic.

#include "rendomat/media/Procs.h"

#include <gtest/gtest.h>

namespace rendomat {
namespace {

// Only the fields the derivations read from the first video stream are filled; the stream counts
// and the Present flag stay zero.
ProbeResult VideoProbe(int width, int height, int bitrate, double fps, double bpp, double aspect) {
    ProbeResult probe{};
    ProbeVideoStream& v = probe.VideoStreams[0];
    v.Width = static_cast<std::uint16_t>(width);
    v.Height = static_cast<std::uint16_t>(height);
    v.Bitrate = bitrate;
    v.Fps = fps;
    v.BitsPerPixel = bpp;
    v.DisplayAspect = aspect;
    return probe;
}

TEST(DerivedValues, AspectRatio) {
    struct Case {
        const char* text;
        bool ok;
        double num, den;
    };
    // These cases accept W:H, or one number read as number:1, with a comma as decimal separator
    // and spaces around the parts. Three parts, words, an empty text or a missing numerator fail.
    const Case cases[] = {
        {"16:9", true, 16, 9},  {" 1.7778 ", true, 1.7778, 1}, {"1,85 : 1", true, 1.85, 1},
        {"4:3:2", false, 0, 0}, {"wide", false, 0, 0},         {"", false, 0, 0},
        {":9", false, 0, 0},
    };
    for (const Case& c : cases) {
        double num = 0, den = 0;
        EXPECT_EQ(ParseAspectRatio(c.text, num, den), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(num, c.num) << c.text;
            EXPECT_DOUBLE_EQ(den, c.den) << c.text;
        }
    }
}

TEST(DerivedValues, CroppedAspectText) {
    const ProbeResult probe = VideoProbe(640, 480, 0, 25, 0, 4.0 / 3.0);
    // Without the last flag the source aspect comes back with four decimals, whatever the crop.
    EXPECT_EQ(CroppedAspectText(probe, 0, 0, 0, 0, false), "1.3333");
    EXPECT_EQ(CroppedAspectText(probe, 60, 60, 0, 0, false), "1.3333");
    // 640/360 of the kept picture at the source's pixel shape: 1.3333 * 480 / 360.
    EXPECT_EQ(CroppedAspectText(probe, 60, 60, 0, 0, true), "1.7777");
    // Cropping the whole width away also falls back to the source aspect.
    EXPECT_EQ(CroppedAspectText(probe, 0, 0, 320, 320, true), "1.3333") << "nothing kept";
    // An empty probe gives 0.0000 rather than an error.
    EXPECT_EQ(CroppedAspectText(ProbeResult{}, 10, 10, 10, 10, true), "0.0000");
}

TEST(DerivedValues, VideoBitrates) {
    // The source spends 0.156 bits per pixel, under the limit: its own rate is kept.
    const ProbeResult modest = VideoProbe(320, 240, 300, 25, 0.156, 1.3333);
    EXPECT_EQ(AutoVideoBitrate(modest, 0.3), 300);
    // 0.5 bits per pixel is capped at 0.3: 320 * 0.3 * 240 * 25 / 1000 = 576.
    const ProbeResult rich = VideoProbe(320, 240, 960, 25, 0.5, 1.3333);
    EXPECT_EQ(AutoVideoBitrate(rich, 0.3), 576);
    // With no usable source values the automatic rate is 800.
    EXPECT_EQ(AutoVideoBitrate(ProbeResult{}, 0.3), 800);

    // 640 * 480 * 25 * 0.156 / 1000 = 1198.08, under the 0.3 cap; at 0.5 bits per pixel the cap
    // gives 640 * 480 * 25 * 0.3 / 1000 = 2304.
    EXPECT_EQ(TargetVideoBitrate(640, 480, 300, 25, 0.156, 0.3), 1198); // 1198.08
    EXPECT_EQ(TargetVideoBitrate(640, 480, 300, 25, 0.5, 0.3), 2304);
    // With zero fps or zero width no rate can be derived, so the bitrate passed in comes back
    // unchanged.
    EXPECT_EQ(TargetVideoBitrate(640, 480, 300, 0, 0.156, 0.3), 300);
    EXPECT_EQ(TargetVideoBitrate(0, 480, 7, 25, 0.156, 0.3), 7);
    // Halves to even: 10 * 0.25 * 10 * 1 / 1000 ... scaled to 0.5 and 1.5 kb/s.
    EXPECT_EQ(TargetVideoBitrate(20, 10, 0, 10, 0.25, 1), 0); // 0.5
    EXPECT_EQ(TargetVideoBitrate(60, 10, 0, 10, 0.25, 1), 2); // 1.5
}

TEST(DerivedValues, ResolutionChoice) {
    // 642 x 362 is not a multiple of 8 on either side, so even 100% must be rounded.
    const ProbeResult source = VideoProbe(642, 362, 0, 25, 0, 0);
    struct Case {
        const char* text;
        int width, height;
    };
    const Case cases[] = {
        {"50%", 320, 184}, // 321 -> 322 -> 320, 181 -> 182 -> 184
        {"640x480 - VGA", 640, 480},
        {" 720 X 576 ", 720, 576},
        {"100%", 640, 360}, // 642 -> 640, 362 -> 360
        {"642x362", 640, 360},
        {"852x480", 848, 480}, // 106.5 multiples of 8 round to the even 106
        {"Custom", 0, 0},      // the starting 2 x 2 rounds to 0
        // The nearest multiple of 8 lies beyond the int range: the outermost one inside.
        {"2147483647x2147483647", 2147483640, 2147483640},
        {"2147483647%", 2147483640, 2147483640},
    };
    for (const Case& c : cases) {
        const VideoSize size = ParseResolutionChoice(c.text, source);
        EXPECT_EQ(size.Width, c.width) << c.text;
        EXPECT_EQ(size.Height, c.height) << c.text;
    }
}

TEST(DerivedValues, Rounding) {
    // Rounding goes to the nearest multiple, with ties going to the even multiple. 12 is 1.5
    // eights and goes up to 16, 20 is 2.5 eights and goes down to 16, and 4 is 0.5 eights and goes
    // to 0. A zero step gives 0.
    EXPECT_EQ(RoundToMultiple(12, 8), 16);
    EXPECT_EQ(RoundToMultiple(20, 8), 16);
    EXPECT_EQ(RoundToMultiple(4, 8), 0);
    EXPECT_EQ(RoundToMultiple(24, 8), 24);
    EXPECT_EQ(RoundToMultiple(13, 0), 0);

    struct Case {
        int value, fallback, floor, ceiling, expected;
    };
    // A value below the floor gives the floor, and 641 over a ceiling of 640 gives 640. A value of
    // 100 within range becomes 112, while 700 under a ceiling of 800 gives the fallback 128.
    const Case cases[] = {
        {100, 128, 32, 96, 96},   {20, 128, 48, 320, 48},   {100, 128, 32, 320, 112},
        {128, 128, 32, 320, 128}, {700, 128, 32, 800, 128}, {0, 128, 80, 320, 80},
        {641, 99, 32, 640, 640},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundAudioBitrate(c.value, c.fallback, c.floor, c.ceiling), c.expected)
            << c.value << " floor " << c.floor << " ceiling " << c.ceiling;
}

} // namespace
} // namespace rendomat
