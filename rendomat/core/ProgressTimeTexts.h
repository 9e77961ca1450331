#pragma once
// The time figures of a run as the progress window and the command-line tool write them, in
// the current language: "Elapsed: 0:12  ::::  Remaining: 0:40" for the file and
// "file 2 of 5  ::::  Remaining: 3:20" for the batch.

#include "rendomat/core/BatchProgress.h"
#include "rendomat/encoder/ProgressView.h"

#include <string>

namespace rendomat {

class TAppStrings;

struct TimeTexts {
    std::string elapsed = "Elapsed:";
    std::string remaining = "Remaining:";
    std::string fileOf = "file %s of %s";
};

TimeTexts TimeTextsFor(const TAppStrings& strings);

std::string FileTimeText(const TimeTexts& texts, const ProgressFigures& figures);
std::string BatchText(const TimeTexts& texts, const ProgressFigures& figures);

// Hands both lines and the batch's bar to the view.
void ShowProgressFigures(const TimeTexts& texts, const ProgressFigures& figures,
                         ProgressView& view);

} // namespace rendomat
