#pragma once
// The Options window: the desktop shortcut and the interface language.

#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/ui/shared/AppContext.h"
#include "rendomat/ui/shared/SideWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace rendomat {

class TFormOptions : public SideWindow, public TLangObserver {
    Q_OBJECT
public:
    TFormOptions(AppContext& context, QWidget* mainWindow);
    ~TFormOptions() override;

    void SetLang(const TAppStrings& strings) override;
    // The check box shows whether the desktop shortcut exists now.
    void InitControls();
    // Offers the language files found and selects the one in use.
    void InitCbLanguage();

    // The program the shortcut starts; the running executable unless set (tests).
    void SetShortcutTarget(const std::string& target) { shortcutTarget_ = target; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void chShortcutDesktopClick();
    void cbLanguageChange();

    AppContext& context_;
    std::string shortcutTarget_;
    QGroupBox* gbShortcuts_;
    QCheckBox* chShortcutDesktop_;
    QCheckBox* chShortcutStartMenu_;
    QGroupBox* gbLanguage_;
    QComboBox* cbLanguage_;
    QPushButton* btnOK_;
};

} // namespace rendomat
