/*
 * Turns a stored row status into words of the current language when shown, adding the exit code in
 * decimal for the two exit-code kinds.
 */
#include "rendomat/persistence/RowStatus.h"

#include "rendomat/localization/AppStrings.h"

namespace rendomat {

std::string RowStatusText(const RowStatus& status, const TMainModuleStrings& s) {
    const std::string code = std::to_string(status.exitCode);
    switch (status.kind) {
    case RowStatusKind::Text:
        return {};
    case RowStatusKind::Ready:
        return s.Ready;
    case RowStatusKind::Converting:
        return s.Converting;
    case RowStatusKind::Done:
        return s.Done;
    case RowStatusKind::DoneRenamed:
        return s.OK_Renamed;
    case RowStatusKind::DoneOverwritten:
        return s.OK_Overwritten;
    case RowStatusKind::Skipped:
        return s.Skipped;
    case RowStatusKind::Aborted:
        return s.Aborted;
    case RowStatusKind::Error:
        return s.Error;
    case RowStatusKind::ErrorExitCode:
        // Exit code 3 gives "Error (3)" here and "Error = 3" below.
        return s.Error + " (" + code + ")";
    case RowStatusKind::ErrorExitCodePass:
        return s.Error + " = " + code;
    }
    // Reached only by a value outside the enumerators, which reads as empty, like Text.
    return {};
}

} // namespace rendomat
