#pragma once
// The command-line preview window: the encoder parameters the current settings give, with
// placeholders for the file names. The main window builds the text; this window shows it.

#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/ui/shared/AppContext.h"
#include "rendomat/ui/shared/SideWindow.h"

class QPlainTextEdit;

namespace rendomat {

class TFormCmdLine : public SideWindow, public TLangObserver, public CmdLineWindowView {
    Q_OBJECT
public:
    TFormCmdLine(AppContext& context, QWidget* mainWindow);
    ~TFormCmdLine() override;

    void SetLang(const TAppStrings& strings) override;
    // Sets the caption and the text and shows the window.
    void ShowPreviewText(const std::string& text) override;

    QPlainTextEdit* Memo() const { return me_; }

private:
    AppContext& context_;
    QPlainTextEdit* me_;
};

} // namespace rendomat
