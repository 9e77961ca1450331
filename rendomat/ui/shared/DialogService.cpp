/*
 * A single shared instance routes file dialogs and message boxes either to queued answers or to
 * the real toolkit dialogs. Each call first records its request or message, then takes the front
 * of the matching queue. A real dialog opens only when that queue is empty and test mode is off.
 * All four file dialog kinds share one answer queue, so tests queue answers in the order the
 * dialogs will open. The message box on screen is remembered while it runs, so dismissOpenMessage
 * can close it from inside its event loop.
 */
#include "rendomat/ui/shared/DialogService.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace rendomat {

namespace {
// The caption that every message box shows and that is recorded with each message.
const char* const kCaption = "Morvek Rendomat";

// The extension of a filter's first pattern: "Batch files (*.bat)" gives "bat"; none for "(*)".
QString SuffixOfFilter(const QString& filter) {
    // Matches the first "*." and the characters after it up to a space, semicolon, bracket, star
    // or question mark. So "(*.tar.gz)" gives "tar.gz", and "(*)" gives an empty suffix. The
    // expression is compiled once.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^ ;)*?]+)"));
    return pattern.match(filter).captured(1);
}
} // namespace

DialogService& DialogService::instance() {
    static DialogService service;
    return service;
}

// Clears the queues and the records; testMode_ and openBox_ keep their values.
void DialogService::reset() {
    fileAnswers_.clear();
    answers_.clear();
    messages_.clear();
    fileRequests_.clear();
    chosenFilterAnswer_.clear();
}

QStringList DialogService::takeFileAnswer(bool* prepared) {
    *prepared = !fileAnswers_.empty();
    if (!*prepared)
        return {};
    QStringList answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    // Drops empty names, so setNextFileName("") gives an empty list, which callers read as
    // cancelled; value(0) of it is an empty string.
    answer.removeAll(QString());
    return answer;
}

QStringList DialogService::getOpenFileNames(QWidget* parent, const FileDialogRequest& request,
                                            QString* chosenFilter) {
    fileRequests_.push_back(request);
    bool prepared = false;
    QStringList answer = takeFileAnswer(&prepared);
    // In test mode with nothing queued, `answer` is the empty list, as if the dialog had been
    // cancelled.
    if (prepared || testMode_) {
        if (chosenFilter)
            *chosenFilter =
                chosenFilterAnswer_.isEmpty() ? request.selectedFilter : chosenFilterAnswer_;
        // A prepared chosen filter applies to one dialog only.
        chosenFilterAnswer_.clear();
        return answer;
    }
    // The copy lets the toolkit write the filter the user picked without touching the const
    // request.
    QString selected = request.selectedFilter;
    QStringList names = QFileDialog::getOpenFileNames(parent, request.caption, request.directory,
                                                      request.filter, &selected);
    if (chosenFilter)
        *chosenFilter = selected;
    return names;
}

QString DialogService::getOpenFileName(QWidget* parent, const FileDialogRequest& request) {
    fileRequests_.push_back(request);
    bool prepared = false;
    QStringList answer = takeFileAnswer(&prepared);
    // This dialog neither reports nor clears chosenFilterAnswer_, so a prepared chosen filter
    // waits for the next open-files or save dialog.
    if (prepared || testMode_)
        return answer.value(0);
    QString selected = request.selectedFilter;
    return QFileDialog::getOpenFileName(parent, request.caption, request.directory, request.filter,
                                        &selected);
}

QString DialogService::getSaveFileName(QWidget* parent, const FileDialogRequest& request,
                                       QString* chosenFilter) {
    fileRequests_.push_back(request);
    bool prepared = false;
    QStringList answer = takeFileAnswer(&prepared);
    if (prepared || testMode_) {
        if (chosenFilter)
            *chosenFilter =
                chosenFilterAnswer_.isEmpty() ? request.selectedFilter : chosenFilterAnswer_;
        chosenFilterAnswer_.clear();
        return answer.value(0);
    }
    // A dialog object rather than the static function, so that the default suffix can be set and
    // follow the filter signal.
    QFileDialog dialog(parent, request.caption, request.directory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // Applied after defaultSuffix, so it overrides it. Switching to "Batch files (*.bat)" makes
    // "run" be saved as "run.bat"; the connection ends with the dialog, whose lifetime the lambda
    // relies on.
    if (request.suffixFollowsFilter) {
        dialog.setDefaultSuffix(SuffixOfFilter(dialog.selectedNameFilter()));
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
    }
    // On cancel, *chosenFilter is left unchanged and the result is empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

QString DialogService::getExistingDirectory(QWidget* parent, const QString& caption,
                                            const QString& dir) {
    // The recorded request carries only the caption and the folder; its filter fields are empty
    // and suffixFollowsFilter is false.
    fileRequests_.push_back({caption, dir, {}, {}, {}});
    bool prepared = false;
    QStringList answer = takeFileAnswer(&prepared);
    if (prepared || testMode_)
        return answer.value(0);
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

void DialogService::warning(QWidget* owner, const QString& text) {
    showMessage(owner, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton DialogService::question(QWidget* owner, const QString& text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton) {
    return showMessage(owner, QMessageBox::Question, text, buttons, defaultButton);
}

QMessageBox::StandardButton DialogService::showMessage(QWidget* owner, QMessageBox::Icon icon,
                                                       const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton) {
    // Recorded before any answer, so queued, test-mode and real boxes all appear in messages().
    messages_.push_back({icon, kCaption, text});
    // A queued answer is used even outside test mode, and it need not be one of `buttons`.
    if (!answers_.empty()) {
        QMessageBox::StandardButton answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    if (testMode_)
        return defaultButton;
    QMessageBox box(icon, kCaption, text, buttons, owner);
    box.setDefaultButton(defaultButton);
    // Stays on top so that the side windows, which are kept on top of the main window, cannot
    // cover it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // exec runs a nested event loop in which dismissOpenMessage may be called. openBox_ is a
    // QPointer and is also reset once exec returns.
    openBox_ = &box;
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    openBox_ = nullptr;
    return answer;
}

void DialogService::dismissOpenMessage() {
    if (openBox_ != nullptr)
        openBox_->close();
}

} // namespace rendomat
