#pragma once
// Every modal dialog of the converter's windows goes through this service, so that tests can
// answer a dialog in advance instead of blocking on it.
//
// In test mode a dialog without a prepared answer is not shown: file dialogs return nothing
// (as if cancelled) and message boxes return their default button. Every message box text is
// recorded either way, so tests can check what the user would have been told.

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>

class QWidget;

namespace rendomat {

struct FileDialogRequest {
    QString caption;
    QString directory;
    QString filter;         // Qt filter text, e.g. "List files (*.lst);;All files (*)"
    QString selectedFilter; // the filter chosen first
    QString defaultSuffix;  // for save dialogs
    // For save dialogs: the added suffix is the chosen filter's own ("*.bat" adds "bat"), so
    // that the question whether to replace a file asks about the file that will be written.
    bool suffixFollowsFilter = false;
};

struct RecordedMessage {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

class DialogService {
public:
    static DialogService& instance();

    // --- dialogs -------------------------------------------------------------------------
    // `chosenFilter` receives the filter the user picked (may be null).
    QStringList getOpenFileNames(QWidget* parent, const FileDialogRequest& request,
                                 QString* chosenFilter = nullptr);
    QString getOpenFileName(QWidget* parent, const FileDialogRequest& request);
    // `chosenFilter` receives the filter the user picked (may be null).
    QString getSaveFileName(QWidget* parent, const FileDialogRequest& request,
                            QString* chosenFilter = nullptr);
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // A warning box with the converter's caption, OK only.
    void warning(QWidget* owner, const QString& text);
    // A question box; returns the button pressed (the default button when test mode answers).
    QMessageBox::StandardButton question(QWidget* owner, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton);

    // Closes the message box on screen, if any, as its Esc key would (Cancel of a question, OK of
    // a warning): the program is ending and nobody is there to answer.
    void dismissOpenMessage();

    // --- test seams ----------------------------------------------------------------------
    void setTestMode(bool on) { testMode_ = on; }
    bool testMode() const { return testMode_; }
    // Answers for the next file dialogs, in order. An empty text answers "cancelled".
    void setNextFileName(const QString& name) { fileAnswers_.push_back({name}); }
    void setNextFileNames(const QStringList& names) { fileAnswers_.push_back(names); }
    void setNextAnswer(QMessageBox::StandardButton button) { answers_.push_back(button); }
    // The filter the next prepared save or open-files dialog reports as chosen (else the one it
    // was opened with).
    void setNextChosenFilter(const QString& filter) { chosenFilterAnswer_ = filter; }
    const std::deque<RecordedMessage>& messages() const { return messages_; }
    // The requests the file dialogs received, newest last.
    const std::deque<FileDialogRequest>& fileRequests() const { return fileRequests_; }
    void reset();

private:
    QStringList takeFileAnswer(bool* prepared);
    QMessageBox::StandardButton showMessage(QWidget* owner, QMessageBox::Icon icon,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);

    bool testMode_ = false;
    QPointer<QMessageBox> openBox_;
    std::deque<QStringList> fileAnswers_;
    std::deque<QMessageBox::StandardButton> answers_;
    QString chosenFilterAnswer_;
    std::deque<RecordedMessage> messages_;
    std::deque<FileDialogRequest> fileRequests_;
};

} // namespace rendomat
