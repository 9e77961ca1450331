// The run's time figures: the remaining-time estimate under a clock the test sets, the batch's
// share weighted by durations, and the texts both lines read as.
#include "rendomat/core/BatchProgress.h"
#include "rendomat/core/ProgressTimeTexts.h"
#include "rendomat/core/RemainingTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace rendomat;

namespace {

constexpr std::int64_t kTotalMs = 20000;

// The share of a 20-second encode done at `t` milliseconds, for encoders that start slowly,
// go steadily, or wobble from reading to reading.
struct Profile {
    const char* name;
    std::function<double(std::int64_t)> done;
};

double Steady(std::int64_t t) {
    return static_cast<double>(t) / kTotalMs;
}

} // namespace

TEST(RemainingTime, WithinHalfOfTheTruthAfterTheFirstQuarterAndNothingBeforeHistory) {
    const Profile profiles[] = {
        {"steady", Steady},
        // Nothing for a second and a half (opening the input), then faster to catch up.
        {"slow start",
         [](std::int64_t t) {
             return t < 1500 ? 0.0 : static_cast<double>(t - 1500) / (kTotalMs - 1500);
         }},
        {"wobbling",
         [](std::int64_t t) {
             return std::min(1.0, Steady(t) + 0.02 * std::sin(static_cast<double>(t) / 700));
         }},
    };
    for (const Profile& p : profiles) {
        RemainingTimeEstimator estimator;
        const std::int64_t start = 1'000'000;
        estimator.Start(start);
        for (std::int64_t t = 250; t <= kTotalMs / 4; t += 250) {
            estimator.Update(p.done(t), start + t);
            if (t < RemainingTimeEstimator::kMinHistoryMs) {
                EXPECT_FALSE(estimator.RemainingMs()) << p.name << " at " << t;
            }
        }
        ASSERT_TRUE(estimator.RemainingMs()) << p.name;
        const double truth = kTotalMs - kTotalMs / 4;
        EXPECT_NEAR(static_cast<double>(*estimator.RemainingMs()), truth, truth * 0.5) << p.name;
        EXPECT_EQ(estimator.ElapsedMs(start + kTotalMs / 4), kTotalMs / 4);
    }
}

TEST(RemainingTime, OneBurstMovesTheEstimateOnlyPartOfTheWay) {
    RemainingTimeEstimator estimator;
    estimator.Start(0);
    for (std::int64_t t = 500; t <= 5000; t += 500)
        estimator.Update(Steady(t), t);
    const std::int64_t before = *estimator.RemainingMs();
    // One reading claims three quarters done at a quarter of the time.
    estimator.Update(0.75, 5500);
    const std::int64_t after = *estimator.RemainingMs();
    const double raw = 5500.0 * 0.25 / 0.75;
    EXPECT_LT(before - after, (before - 500 - raw) / 2);
    EXPECT_GT(after, raw);
}

TEST(RemainingTime, DurationsForPeople) {
    EXPECT_EQ(FormatDuration(0), "0:00");
    EXPECT_EQ(FormatDuration(59'999), "0:59");
    EXPECT_EQ(FormatDuration(61'000), "1:01");
    EXPECT_EQ(FormatDuration(3'600'000 + 5 * 60'000 + 7'000), "1:05:07");
    EXPECT_EQ(FormatDuration(-5), "0:00");
}

TEST(BatchProgress, FilesWeighByTheirDurationsAndUnprobedOnesByTheAverage) {
    BatchProgress progress;
    progress.BeginRun(3, 0);
    EncodeInfo first{.fileNo = 1, .fileCount = 3, .durationMs = 10000};
    // The two files still to come weigh as the first: a third each.
    EXPECT_EQ(progress.OnLine(first, 1.0, 100).batchPercent, 33);
    EncodeInfo second{.fileNo = 2, .fileCount = 3, .durationMs = 30000};
    // 10 s done, 30 s half done, the third weighs the average 20 s: 25 of 60.
    ProgressFigures figures = progress.OnLine(second, 0.5, 200);
    EXPECT_EQ(figures.batchPercent, 41);
    EXPECT_EQ(figures.fileNo, 2);
    EXPECT_EQ(figures.fileCount, 3);
    EXPECT_EQ(figures.fileElapsedMs, 0);
    // The second file was skipped on the way to the third: it counts as done.
    BatchProgress skipping;
    skipping.BeginRun(3, 0);
    EncodeInfo third{.fileNo = 3, .fileCount = 3, .durationMs = 10000};
    EXPECT_EQ(skipping.OnLine(third, 0.0, 0).batchPercent, 66);
}

TEST(BatchProgress, TwoPassesShareTheFile) {
    BatchProgress progress;
    progress.BeginRun(1, 0);
    EncodeInfo info{.fileNo = 1, .fileCount = 1, .passNo = 1, .twoPass = true, .durationMs = 1};
    EXPECT_EQ(progress.OnLine(info, 0.5, 0).batchPercent, 25);
    info.passNo = 2;
    EXPECT_EQ(progress.OnLine(info, 0.5, 0).batchPercent, 75);
}

// Three files of 3, 3 and 12 seconds' worth of bytes, encoded at one size unit a second after
// half a second of probing each: once the run is a quarter through, the batch's remaining time
// is the truth within a tenth, though the long file is not probed yet; at each file's entry the
// figures name it; at the end no remaining time is left.
TEST(BatchProgress, FilesNotYetReachedWeighByTheirSizes) {
    const std::vector<std::uint64_t> bytes{3'000'000, 3'000'000, 12'000'000};
    constexpr std::int64_t kProbeMs = 500;
    std::int64_t total = 0;
    for (std::uint64_t b : bytes)
        total += kProbeMs + static_cast<std::int64_t>(b / 1000);
    BatchProgress progress;
    progress.BeginRun(3, 0, bytes);
    std::int64_t now = 0;
    int checked = 0;
    for (int file = 1; file <= 3; ++file) {
        const ProgressFigures entered = progress.EnterFile(file, now);
        EXPECT_EQ(entered.fileNo, file);
        if (now >= total / 4) {
            ASSERT_TRUE(entered.batchRemainingMs) << "file " << file;
            EXPECT_NEAR(static_cast<double>(*entered.batchRemainingMs), total - now,
                        (total - now) * 0.1)
                << "file " << file << " entered";
            ++checked;
        }
        now += kProbeMs;
        const std::int64_t encodeMs = static_cast<std::int64_t>(bytes[file - 1] / 1000);
        const EncodeInfo info{
            .fileNo = file, .fileCount = 3, .durationMs = static_cast<double>(encodeMs)};
        for (std::int64_t t = 250; t <= encodeMs; t += 250) {
            const ProgressFigures figures =
                progress.OnLine(info, static_cast<double>(t) / encodeMs, now + t);
            const std::int64_t truth = total - (now + t);
            if (now + t < total / 4 || truth < 2000)
                continue;
            ASSERT_TRUE(figures.batchRemainingMs) << "file " << file << " at " << t;
            EXPECT_NEAR(static_cast<double>(*figures.batchRemainingMs), truth, truth * 0.1)
                << "file " << file << " at " << t;
            ++checked;
        }
        now += encodeMs;
    }
    EXPECT_GT(checked, 0);
    const ProgressFigures last = progress.EndRun(now + 100);
    EXPECT_EQ(last.fileNo, 3);
    EXPECT_FALSE(last.batchRemainingMs);
    EXPECT_FALSE(last.fileRemainingMs);
}

TEST(ProgressTimeTexts, FileAndBatchLines) {
    ProgressFigures figures;
    figures.fileNo = 2;
    figures.fileCount = 5;
    figures.fileElapsedMs = 12'000;
    TimeTexts texts;
    EXPECT_EQ(FileTimeText(texts, figures), "Elapsed: 0:12");
    EXPECT_EQ(BatchText(texts, figures), "file 2 of 5");
    figures.fileRemainingMs = 40'000;
    figures.batchRemainingMs = 200'000;
    EXPECT_EQ(FileTimeText(texts, figures), "Elapsed: 0:12  ::::  Remaining: 0:40");
    EXPECT_EQ(BatchText(texts, figures), "file 2 of 5  ::::  Remaining: 3:20");
}
