#pragma once
// The file dialogs of the main window: their filters in the toolkit's form, and the profile
// dialogs on top of DialogService.

#include "rendomat/persistence/InputFileTypes.h"
#include "rendomat/persistence/ProfileActions.h"

#include <QString>

#include <vector>

class QWidget;

namespace rendomat {

class DialogService;

// "Description (*.a *.b);;..." from description and pattern pairs. A description that already
// ends with its own patterns in brackets ("File list (*.LST)") keeps them only once.
QString QtFileFilter(const std::vector<FileDialogFilter>& filters);
// The first entry of such a filter.
QString FirstQtFilter(const QString& filter);

class MainProfileDialogs : public ProfileDialogs {
public:
    MainProfileDialogs(DialogService& dialogs, QWidget* owner, const std::string& folder,
                       const QString& openFilter, const QString& saveFilter);
    std::optional<std::string> ChooseProfileToSave() override;
    std::optional<std::string> ChooseProfileToLoad() override;

private:
    DialogService& dialogs_;
    QWidget* owner_;
    QString folder_;
    QString openFilter_;
    QString saveFilter_;
};

} // namespace rendomat
