/*
 * Implements the profile save and load choosers of ProfileDialogs by handing a FileDialogRequest
 * to DialogService, rooted at the folder and filters given at construction, with the first filter
 * preselected. A cancelled dialog returns an empty name, which comes back as no value. A
 * successful load also keeps its path for ChosenToLoad.
 */
#include "rendomat/ui/MainDialogs.h"

#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/ui/shared/DialogService.h"

namespace rendomat {

MainProfileDialogs::MainProfileDialogs(DialogService& dialogs, QWidget* owner,
                                       const std::string& folder, const QString& openFilter,
                                       const QString& saveFilter)
    : dialogs_(dialogs), owner_(owner), folder_(QString::fromStdString(folder)),
      openFilter_(openFilter), saveFilter_(saveFilter) {}

std::optional<std::string> MainProfileDialogs::ChooseProfileToSave() {
    FileDialogRequest request{QString(), folder_, saveFilter_, FirstQtFilter(saveFilter_),
                              QString::fromLatin1(ProfileDefaultExtension)};
    const QString name = dialogs_.getSaveFileName(owner_, request);
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> MainProfileDialogs::ChooseProfileToLoad() {
    FileDialogRequest request{QString(), folder_, openFilter_, FirstQtFilter(openFilter_),
                              QString::fromLatin1(ProfileDefaultExtension)};
    const QString name = dialogs_.getOpenFileName(owner_, request);
    if (name.isEmpty())
        return std::nullopt;
    // Only a load that returns a name overwrites chosenToLoad_, so a cancelled load leaves the
    // previous choice in place.
    chosenToLoad_ = name.toStdString();
    return chosenToLoad_;
}

} // namespace rendomat
