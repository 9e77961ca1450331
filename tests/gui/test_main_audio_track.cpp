// The audio track choice follows the file selected in the list.

#include "MainWindowFixture.h"

#include "rendomat/localization/AppStrings.h"
#include "rendomat/media/ProbeResult.h"
#include "rendomat/ui/MainAudioTrack.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTableView>

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;

// Builds the combo texts straight from a probe result, with no window and no encoder.
TEST(AudioTrackItems, ShowsEachStreamAndLeavesOutUnknownBitrateAndLanguage) {
    auto probe = std::make_unique<ProbeResult>();
    probe->AudioCount = 2;
    probe->AudioStreams[0].Codec = "AAC";
    probe->AudioStreams[0].Bitrate = 128;
    probe->AudioStreams[0].Channels = 2;
    probe->AudioStreams[0].Language = "English";
    // Only the part in parentheses of this codec text is shown ("MP3"); the bitrate is left unset,
    // so it is left out of the text, and the missing language shows as "(undefined)".
    probe->AudioStreams[1].Codec = "mp3 (MP3)";
    probe->AudioStreams[1].Channels = 2;
    const TAppStrings strings;
    EXPECT_EQ(AudioTrackItems(*probe, strings),
              (std::vector<std::string>{"Auto (first audio track)",
                                        "1: AAC - 128 kbit/s - Channels: 2 - Language: English",
                                        "2: MP3 - Channels: 2 - Language: (undefined)"}));
}

// Input 0 is a test video and each further input is a sine tone at 440 Hz times its number; for
// two streams that gives 440 and 880 Hz. Only the first audio stream is tagged English.
fs::path MakeAudioClip(const fs::path& path, int audioStreams) {
    std::vector<std::string> args{"-f", "lavfi", "-i", "testsrc=d=1:s=160x120"};
    for (int i = 0; i < audioStreams; ++i) {
        args.insert(args.end(),
                    {"-f", "lavfi", "-i", "sine=f=" + std::to_string(440 * (i + 1)) + ":d=1"});
    }
    // The `<=` maps the video and each audio input, so the clip has audioStreams + 1 streams.
    for (int i = 0; i <= audioStreams; ++i)
        args.insert(args.end(), {"-map", std::to_string(i)});
    args.insert(args.end(), {"-c:v", "mpeg4", "-c:a", "aac", "-b:a", "128k", "-metadata:s:a:0",
                             "language=eng"});
    return morvek::test::MakeMedia(path, args);
}

TEST_F(MainWindowTest, AudioTrackListFollowsTheSelectedFile) {
    TFormMain& form = Start();
    const fs::path two = MakeAudioClip(tmp / "two.mkv", 2);
    const fs::path three = MakeAudioClip(tmp / "three.mkv", 3);
    const fs::path one = MakeAudioClip(tmp / "one.mkv", 1);
    // Rows are added in the order two, three, one, so rows 0, 1 and 2 hold 2, 3 and 1 audio
    // streams.
    for (const fs::path& clip : {two, three, one})
        form.AddToList(clip.string());
    auto* box = Find<QComboBox>("cbAudioTrackNo");
    auto* lv = Find<QTableView>("lv");
    // One entry is only the automatic entry, kept while no row is selected.
    ASSERT_EQ(box->count(), 1); // nothing selected: the list is not touched

    lv->selectRow(0);
    // The automatic entry plus one per stream; the sine tones are mono, hence "Channels: 1".
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0).toStdString(), "Auto (first audio track)");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^1: .+ - Channels: 1 - Language: "
                                                  "English$"))
                    .match(box->itemText(1))
                    .hasMatch())
        << box->itemText(1).toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^2: .+ - Channels: 1 - Language: \\(undefined\\)$"))
            .match(box->itemText(2))
            .hasMatch())
        << box->itemText(2).toStdString();

    // Index 2 is the second stream; row 1 has three streams, so the index still exists and stays,
    // while row 2 has one, so the choice returns to 0.
    box->setCurrentIndex(2);
    lv->selectRow(1); // three streams: the choice stays
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentIndex(), 2);
    lv->selectRow(2); // one stream: back to the automatic entry
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentIndex(), 0);
}

} // namespace
} // namespace rendomat::test
