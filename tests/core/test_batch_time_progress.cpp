// Real encodes: progress from the encoder's time position where no frame count exists, the
// frame-based percentages unchanged where one does, and the batch's line and bar.
#include "test_batch_harness.h"

#include <algorithm>
#include <chrono>
#include <regex>

using namespace rendomat;
using namespace rendomat::test;

namespace {

// The percentages the captions went through, in order.
std::vector<int> CaptionPercentages(const std::vector<std::string>& captions) {
    static const std::regex percent(R"(^Progress: (\d+)%$)");
    std::vector<int> seen;
    std::smatch m;
    for (const std::string& caption : captions)
        if (std::regex_match(caption, m, percent))
            seen.push_back(std::stoi(m[1]));
    return seen;
}

bool HasIntermediate(const std::vector<int>& percentages) {
    return std::any_of(percentages.begin(), percentages.end(),
                       [](int p) { return p > 0 && p < 100; });
}

// An audio-only conversion of a tone of `seconds`, held to the clip's own pace by a filter, so
// that the encoder prints its status lines over that time however fast the machine is.
void AddPacedTone(BatchHarness& h, const std::string& name, int seconds) {
    fs::create_directories(h.dir / "in");
    const fs::path mp3 = h.Input(name);
    morvek::test::MakeMedia(
        mp3, {"-f", "lavfi", "-i", "sine=d=" + std::to_string(seconds), "-c:a", "libmp3lame"});
    h.AddEntry(mp3);
    h.settings.Encoder.AVI.DoNotCopyVideo = true;
    h.settings.Encoder.ADVANCED.AdditionalParams = {"-af arealtime"};
}

} // namespace

TEST(BatchTimeProgress, AudioOnlyOutputReachesHundredThroughIntermediatePercentages) {
    BatchHarness h;
    AddPacedTone(h, "tone.mp3", 3);
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Done");
    EXPECT_FALSE(h.ui.progressVisible);
    EXPECT_TRUE(h.ui.SawStatusContaining("Converting file: 1 / 1"));
    const std::vector<int> seen = CaptionPercentages(h.ui.captions);
    EXPECT_TRUE(HasIntermediate(seen)) << ::testing::PrintToString(seen);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100) << ::testing::PrintToString(seen);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
    ASSERT_FALSE(h.ui.batchTexts.empty());
    EXPECT_EQ(h.ui.batchTexts.back().rfind("file 1 of 1", 0), 0u) << h.ui.batchTexts.back();
}

TEST(BatchTimeProgress, VideoKeepsItsFramePercentagesAndTheBatchBarFollowsTheFiles) {
    BatchHarness h;
    h.AddClip("one.avi", true, 2.0);
    // The probe reads ~201 frames for the 200 of this file, so the encoder's last line says
    // 99 %; the file done must still fill the batch.
    const fs::path flv = h.Input("two.flv");
    morvek::test::MakeMedia(flv, {"-f", "lavfi", "-i", "testsrc=d=8:s=160x120:r=25", "-f", "lavfi",
                                  "-i", "sine=d=8", "-shortest"});
    h.AddEntry(flv);
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Done");
    EXPECT_EQ(h.Status(1), "Done");
    // Each status line's percentage is the frame count's, as the frames said.
    static const std::regex status(R"(Frame: (\d+) / ~(\d+)  ::::  Complete: (\d+) %$)");
    std::smatch m;
    int checked = 0;
    for (const std::string& s : h.ui.statusTexts) {
        if (!std::regex_search(s, m, status))
            continue;
        EXPECT_EQ(std::stoi(m[3]),
                  ComputePercentage(std::stoll(m[1]), static_cast<std::uint32_t>(std::stoul(m[2]))))
            << s;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(std::is_sorted(h.ui.batchPercents.begin(), h.ui.batchPercents.end()));
    ASSERT_FALSE(h.ui.batchPercents.empty());
    EXPECT_EQ(h.ui.batchPercents.back(), 100) << "the last file done fills the batch";
    EXPECT_TRUE(std::any_of(h.ui.batchTexts.begin(), h.ui.batchTexts.end(),
                            [](const std::string& t) { return t.rfind("file 2 of 2", 0) == 0; }));
}

// The estimate on a real encode held to the clip's own pace (20 s): once a quarter of it has
// gone, the remaining time shown is within half of what really remains.
TEST(BatchTimeProgress, RemainingTimeAfterTheFirstQuarterIsWithinHalfOfTheTruth) {
    BatchHarness h;
    AddPacedTone(h, "long.mp3", 20);
    h.run->ConvertExecute(h.settings);
    const auto end = std::chrono::steady_clock::now();
    ASSERT_EQ(h.Status(0), "Done");

    static const std::regex figures(R"(Elapsed: (\d+):(\d+)  ::::  Remaining: (\d+):(\d+))");
    std::smatch m;
    const auto quarter = std::find_if(h.ui.fileTimes.begin(), h.ui.fileTimes.end(), [&](auto& t) {
        return std::regex_search(t.second, m, figures) &&
               std::stoi(m[1]) * 60 + std::stoi(m[2]) >= 5;
    });
    ASSERT_NE(quarter, h.ui.fileTimes.end()) << "no estimate after five seconds";
    const double shown = std::stoi(m[3]) * 60 + std::stoi(m[4]);
    const double truth = std::chrono::duration<double>(end - quarter->first).count();
    EXPECT_NEAR(shown, truth, truth / 2) << quarter->second;
}

// A batch of uneven files held to their own pace (3, 3 and 12 s, the long one last): once a
// quarter of the run has gone, the batch's remaining time is within a quarter of what really
// remains (and a second, as it is shown in whole seconds); "file k of n" names the file whose
// name is shown; no remaining time stays standing after the end.
TEST(BatchTimeProgress, BatchRemainingTimeWeighsTheFilesToComeByTheirSizes) {
    BatchHarness h;
    const char* names[] = {"a.mp3", "b.mp3", "c.mp3"};
    const int seconds[] = {3, 3, 12};
    for (int i = 0; i < 3; ++i)
        AddPacedTone(h, names[i], seconds[i]);
    const auto start = std::chrono::steady_clock::now();
    h.run->ConvertExecute(h.settings);
    const auto end = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(h.Status(i), "Done") << names[i];

    static const std::regex remaining(R"(Remaining: (\d+):(\d+)$)");
    const auto quarter = start + (end - start) / 4;
    bool figureAtQuarter = false;
    int checked = 0;
    for (const auto& [when, text] : h.ui.batchTimes) {
        if (when < quarter)
            continue;
        std::smatch m;
        const bool shown = std::regex_search(text, m, remaining);
        if (checked == 0)
            figureAtQuarter = shown;
        const double truth = std::chrono::duration<double>(end - when).count();
        if (!shown || truth < 3)
            continue;
        const double figure = std::stoi(m[1]) * 60 + std::stoi(m[2]);
        EXPECT_NEAR(figure, truth, truth / 4 + 1) << text << ", " << truth << " s to go";
        ++checked;
    }
    EXPECT_TRUE(figureAtQuarter);
    EXPECT_GT(checked, 0);

    ASSERT_EQ(h.ui.outputsShown.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& [input, batch] = h.ui.outputsShown[static_cast<std::size_t>(i)];
        EXPECT_EQ(fs::path(input).filename(), names[i]);
        EXPECT_EQ(batch.rfind("file " + std::to_string(i + 1) + " of 3", 0), 0u) << batch;
    }
    ASSERT_FALSE(h.ui.batchTexts.empty());
    EXPECT_EQ(h.ui.batchTexts.back(), "file 3 of 3");
    ASSERT_FALSE(h.ui.fileTimes.empty());
    EXPECT_EQ(h.ui.fileTimes.back().second.find("Remaining"), std::string::npos)
        << h.ui.fileTimes.back().second;
}
