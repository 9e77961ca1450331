/*
 * Checks a file's size before it is read and, when the file is too large, shows the FileTooLarge
 * text with its path and the size limit.
 */
#include "rendomat/ui/FileTooLargeNotice.h"

#include "common/RB_Strings.h"
#include "platform/Ini.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/ui/shared/DialogService.h"

namespace rendomat {

bool TellIfTooLarge(DialogService& dialogs, QWidget* owner, const TAppStrings& strings,
                    const std::string& path) {
    // An empty path skips the size check and counts as not too large.
    if (path.empty() || !morvek::platform::IniFileTooLarge(path))
        return false;
    // The path and the limit in MiB are passed to FmtMsg as the template's two arguments.
    dialogs.warning(owner, QString::fromStdString(
                               morvek::FmtMsg(strings.Main.FileTooLarge, path,
                                              std::to_string(morvek::platform::kIniFileLimitMiB))));
    return true;
}

} // namespace rendomat
