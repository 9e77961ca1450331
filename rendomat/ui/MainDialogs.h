#pragma once
// The file dialogs of the main window: their filters in the toolkit's form, and the profile
// dialogs on top of DialogService.

#include "rendomat/persistence/ProfileActions.h"
#include "rendomat/ui/shared/DialogFilters.h"

#include <QString>

class QWidget;

namespace rendomat {

class DialogService;

class MainProfileDialogs : public ProfileDialogs {
public:
    MainProfileDialogs(DialogService& dialogs, QWidget* owner, const std::string& folder,
                       const QString& openFilter, const QString& saveFilter);
    std::optional<std::string> ChooseProfileToSave() override;
    std::optional<std::string> ChooseProfileToLoad() override;
    // The file ChooseProfileToLoad last answered; empty before.
    const std::string& ChosenToLoad() const { return chosenToLoad_; }

private:
    DialogService& dialogs_;
    QWidget* owner_;
    QString folder_;
    QString openFilter_;
    QString saveFilter_;
    std::string chosenToLoad_;
};

} // namespace rendomat
