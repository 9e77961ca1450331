#pragma once
// The launcher window: a frameless window with a title bar, a page of converter buttons and an
// about page. It decides nothing itself; Registry.h says what a button press, the about list and
// the stored position come to.

#include "tolvix/Registry.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSystemTrayIcon;
class QTabWidget;
class QToolButton;

namespace tolvix {

class GradientStrip;
class TButtonEx;
class WindowDrag;

// What the window asks of the world outside, replaceable so that tests neither block on a
// message box nor start programs or browsers.
struct LauncherServices {
    // A warning box owned by the window, captioned with the suite's name.
    std::function<void(QWidget* owner, const std::string& text)> warn;
    // Starts a program on its own (the executable, then its arguments), in the given working
    // folder.
    std::function<void(const std::vector<std::string>& command, const std::string& workingDir)>
        start;
    std::function<void(const std::string& url)> openUrl;
};

LauncherServices DefaultLauncherServices();

class TFormMain : public QWidget {
    Q_OBJECT

public:
    // `positionPath`: where the window position is kept, when not in `configPath` (the
    // installed launcher's file in the user's folder, created on demand).
    explicit TFormMain(std::string configPath,
                       LauncherServices services = DefaultLauncherServices(),
                       QWidget* parent = nullptr, std::string positionPath = {});
    ~TFormMain() override;

    void RunApp(const AppSpec& app);
    // Disables, with a hint saying so, the buttons of programs this installation does not have.
    void OfferInstalledApps();
    void FillMe();
    void CenterLabelWhat();
    void LoadSettingsFromIni();
    void SaveSettingsToIni();

    const std::string& ConfigPath() const { return configPath_; }
    TButtonEx* AppButton(int index) const { return buttons_[index]; }
    QPlainTextEdit* AboutList() const { return me_; }
    QLabel* LabelWhat() const { return lblWhat_; }
    QTabWidget* Pages() const { return pc_; }
    // False where the desktop has no tray: the window then cannot be hidden to it.
    bool TrayOffered() const;
    bool TrayIconVisible() const;

public slots:
    void AppButtonClick();
    void btnMinimizeToTrayClick();
    void tiClick();
    void actShowMainWindowExecute();
    void actCloseExecute();

signals:
    // The window was closed; the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildTitle();
    void BuildPages();
    void BuildConverters(QWidget* page);
    void BuildAbout(QWidget* page);
    QLabel* MakeLink(QWidget* page, const char* caption, int x, int y);
    void BuildActions();
    void BuildTray();
    void PlaceAnchored();
    void CenterOnDesktop();
    bool LinkEvent(QLabel* label, QEvent* event);

    std::string configPath_;
    std::string positionPath_;
    LauncherServices services_;

    QWidget* pnMain_ = nullptr;
    GradientStrip* pnGradient_ = nullptr;
    QWidget* pnTitle_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblWhat_ = nullptr;
    QToolButton* btnMinimizeToTray_ = nullptr;
    QToolButton* btnClose_ = nullptr;
    QTabWidget* pc_ = nullptr;
    QWidget* tsConverters_ = nullptr;
    QWidget* tsAbout_ = nullptr;
    QLabel* lblHomeUrl_ = nullptr;
    QLabel* lblAboutHomeUrl_ = nullptr;
    QPlainTextEdit* me_ = nullptr;
    std::array<TButtonEx*, 12> buttons_{};
    QAction* actEsc_ = nullptr;
    QAction* actClose_ = nullptr;
    QAction* actShowMainWindow_ = nullptr;
    QSystemTrayIcon* ti_ = nullptr;
    QMenu* popTi_ = nullptr;

    WindowDrag* drag_ = nullptr;
};

} // namespace tolvix
