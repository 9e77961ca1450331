#pragma once
// The error log window: the failed encodes of the last batch, which the user may save or clear.

#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/ui/shared/AppContext.h"
#include "rendomat/ui/shared/SideWindow.h"

class QPlainTextEdit;
class QPushButton;

namespace rendomat {

class TFormErrors : public SideWindow, public TLangObserver, public BatchErrorView {
    Q_OBJECT
public:
    // Shows context.Errors and follows its changes.
    TFormErrors(AppContext& context, QWidget* mainWindow);
    ~TFormErrors() override;

    void SetLang(const TAppStrings& strings) override;

    // BatchErrorView
    void SetErrorWindowCaption(const std::string& caption) override;
    void ShowErrorWindow() override;

    void actClearLogExecute();
    // The save dialog, then every line of the log into the chosen file.
    void actSaveLogExecute();

    QPlainTextEdit* Memo() const { return me_; }

private:
    void ShowLog();

    AppContext& context_;
    QPlainTextEdit* me_;
    QPushButton* btnClose_;
    QPushButton* btnClearLog_;
    QPushButton* btnSaveLog_;
    QString saveFilter_;
};

} // namespace rendomat
