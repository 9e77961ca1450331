// A run on the desktop, outside the converter's windows: while it goes the tray hint follows
// the application title and the task-bar entry the batch's share done, as the progress window
// shows them; at its end the entry stops, and a user who is working in another window learns
// from a notification that the batch is over.
#include "rendomat/core/BatchSummary.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/ui/MainWindow.h"

#include <QApplication>
#include <QSystemTrayIcon>

namespace rendomat {

void TFormMain::SetTrayHint(const QString& hint) {
    trayHint_ = hint;
    if (tray_ != nullptr)
        tray_->setToolTip(hint);
}

void TFormMain::ApplicationTitleShown(const std::string& title) {
    SetTrayHint(QString::fromStdString(title));
}

void TFormMain::BatchProgressShown(int percent) {
    desktop_.ShowProgress(percent / 100.0);
}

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
