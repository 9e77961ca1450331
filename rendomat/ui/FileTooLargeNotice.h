#pragma once
// The notice that a settings file, profile or language file was not read because it is larger
// than any such file (morvek::platform::kIniFileLimitBytes): the window then goes on as without
// it, and never writes over it.

#include <string>

class QWidget;

namespace rendomat {

class DialogService;
class TAppStrings;

// Tells the user, in a warning box over `owner`, when the file at `path` is too large to be
// read; true when it is.
bool TellIfTooLarge(DialogService& dialogs, QWidget* owner, const TAppStrings& strings,
                    const std::string& path);

} // namespace rendomat
