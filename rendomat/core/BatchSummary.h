#pragma once
// What a finished run amounts to for someone who was not watching: how many files it converted
// and how many failed, read from the statuses the run wrote into the list.

#include <string>

namespace rendomat {

class InputFileList;
class TAppStrings;

struct BatchSummary {
    int done = 0;   // converted (also when renamed or overwritten)
    int failed = 0; // entries of the error log
};

BatchSummary SummarizeRun(const InputFileList& list, const TAppStrings& strings, int errors);

// "Converted: 3, failed: 1" in the current language.
std::string BatchSummaryText(const BatchSummary& summary, const TAppStrings& strings);

} // namespace rendomat
