/*
 * Checks the preview built from default settings with no input file: the probe left from an
 * earlier file is reset, no message is shown, and the one-pass x264 line is produced. Then an
 * unparsable custom MPG bitrate with two passes must give exactly one message naming the value.
 */
#include "rendomat/core/Preview.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/settings/AppParams.h"

#include <gtest/gtest.h>

using namespace rendomat;

TEST(Preview, FollowsTheSettingsOnAnEmptyProbe) {
    TAppParams params;
    InitAppParams(params, "/opt/conv");
    TAppStrings strings;
    ConversionState state;
    state.CurrentProbe.VideoCount = 3; // whatever the last file left behind is forgotten
    BatchRunSettings settings;
    std::vector<std::string> messages;
    auto show = [&](const std::string& m) { messages.push_back(m); };

    EXPECT_EQ(BuildCommandLinePreview(settings, "", state, params, strings, show),
              "-y -i <input_file> -c:v libx264 -threads 0 -b:v 800k -c:a libmp3lame "
              "-b:a 80k -async 1  -fpre \"/opt/conv/data/x264_one_pass.ffpreset\" <output_file>");
    // An empty path still clears the stored probe, so the stale count of 3 must read 0.
    EXPECT_EQ(state.CurrentProbe.VideoCount, 0);
    EXPECT_TRUE(messages.empty());

    // An invalid typed value: its message, and the text shown empty.
    settings.Encoder.MAIN.OutputFormat = OutputFormatKind::MPG;
    settings.Encoder.MPG.VideoFormat = MpgVideoIndex::Custom;
    settings.Encoder.MPG.VideoBitrate = "abc";
    settings.Encoder.MPG.Video2Pass = true;
    const std::string text = BuildCommandLinePreview(settings, "", state, params, strings, show);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("abc"), std::string::npos);
    // The bad bitrate drops out, and the two pass lines are joined by an empty CR LF line.
    EXPECT_EQ(text, "-y -i <input_file> -c:v mpeg1video  -c:a mp2 -b:a 80k -ac 2 -async 1  -pass 1 "
                    " <output_file>\r\n\r\n"
                    "-y -i <input_file> -c:v mpeg1video  -c:a mp2 -b:a 80k -ac 2 -async 1  -pass 2 "
                    " <output_file>");
}
