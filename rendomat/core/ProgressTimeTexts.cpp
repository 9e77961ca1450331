// Writing the run's time figures for people.
#include "rendomat/core/ProgressTimeTexts.h"

#include "common/RB_Strings.h"
#include "rendomat/localization/AppStrings.h"

namespace rendomat {
namespace {

// The same separator as the status line, so that both read alike.
constexpr const char* kSeparator = "  ::::  ";

} // namespace

// Only the three labels come from the strings; the separator stays fixed.
TimeTexts TimeTextsFor(const TAppStrings& strings) {
    TimeTexts t;
    t.elapsed = strings.Progress.Time_Elapsed;
    t.remaining = strings.Progress.Time_Remaining;
    t.fileOf = strings.Progress.Batch_FileOf;
    return t;
}

// The remaining part is added only once an estimate exists: at first "Elapsed: 0:12" alone, later
// "Elapsed: 0:12  ::::  Remaining: 0:40".
std::string FileTimeText(const TimeTexts& texts, const ProgressFigures& figures) {
    std::string text = texts.elapsed + " " + FormatDuration(figures.fileElapsedMs);
    if (figures.fileRemainingMs)
        text += kSeparator + texts.remaining + " " + FormatDuration(*figures.fileRemainingMs);
    return text;
}

std::string BatchText(const TimeTexts& texts, const ProgressFigures& figures) {
    // The file number and count are passed as text into fileOf, so 2 and 5 give "file 2 of 5".
    std::string text = morvek::FmtMsg(texts.fileOf, std::to_string(figures.fileNo),
                                      std::to_string(figures.fileCount));
    if (figures.batchRemainingMs)
        text += kSeparator + texts.remaining + " " + FormatDuration(*figures.batchRemainingMs);
    return text;
}

void ShowProgressFigures(const TimeTexts& texts, const ProgressFigures& figures,
                         ProgressView& view) {
    view.SetFileTimeText(FileTimeText(texts, figures));
    // The bar takes batchPercent as it is, and the text beside the bar is the batch line.
    view.SetBatchProgress(figures.batchPercent, BatchText(texts, figures));
}

} // namespace rendomat
