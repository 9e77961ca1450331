// Counting a finished run's results.
#include "rendomat/core/BatchSummary.h"

#include "common/RB_Strings.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/InputFileList.h"

namespace rendomat {

BatchSummary SummarizeRun(const InputFileList& list, const TAppStrings& strings, int errors) {
    BatchSummary summary;
    // The failed count is the error count the caller passes, not derived from the statuses.
    summary.failed = errors;
    for (const InputFileEntry& entry : list.Entries()) {
        const std::string& status = entry.Texts.Status;
        // Only checked entries count, and only when their status equals one of the three success
        // texts of the current language; an unchecked entry marked Done is not counted.
        if (entry.Checked && (status == strings.Main.Done || status == strings.Main.OK_Renamed ||
                              status == strings.Main.OK_Overwritten))
            ++summary.done;
    }
    return summary;
}

std::string BatchSummaryText(const BatchSummary& summary, const TAppStrings& strings) {
    // The done count fills the first placeholder of the notification text, the failed count the
    // second.
    return morvek::FmtMsg(strings.Progress.Notify_Body, std::to_string(summary.done),
                          std::to_string(summary.failed));
}

} // namespace rendomat
