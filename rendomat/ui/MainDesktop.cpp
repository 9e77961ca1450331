// The end of a run on the desktop: the task-bar entry stops showing progress, and a user who
// is working in another window learns from a notification that the batch is over.
#include "rendomat/core/BatchSummary.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/ui/MainWindow.h"

#include <QApplication>

namespace rendomat {

void TFormMain::BatchFinished(int done, int failed) {
    desktop_.HideProgress();
    // The converter's own windows are the main window and the side windows it owns.
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && (active == this || active->parentWidget() == this))
        return;
    if (ctx_.Strings == nullptr)
        return;
    const TAppStrings& strings = *ctx_.Strings;
    desktop_.Notify(QStringLiteral("Morvek Rendomat"),
                    QString::fromStdString(strings.Progress.Notify_Summary),
                    QString::fromStdString(BatchSummaryText({done, failed}, strings)));
}

} // namespace rendomat
