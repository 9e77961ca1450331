// The action list of the main window with its menus, toolbar, popups and tray icon, and the
// handlers that belong to the window itself: hiding to the tray, the bottom panel, the other
// windows, the output folder buttons, the links and Esc.

#include "common/RB_FileSystem.h"
#include "platform/Shell.h"
#include "platform/qt/BrowseForFolder.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/EncoderHelp.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/CommandImages.h"
#include "rendomat/ui/MainLinks.h"
#include "rendomat/ui/MainListView.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/ProgramIcon.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSystemTrayIcon>

namespace rendomat {

namespace {

// Short names for the modifier flags in the shortcut table of CreateActions.
constexpr auto Ctrl = Qt::CTRL;
constexpr auto Shift = Qt::SHIFT;

// An Esc typed while a drop-down list or menu is open belongs to that popup. The toolkit lets a
// drop-down list close on the key's first notice without claiming the key, which then went on
// to the main window's Esc action and closed the program with the list.
class PopupKeepsEscape : public QObject {
public:
    using QObject::QObject;

protected:
    // Accepting the ShortcutOverride makes the toolkit deliver Esc to the open popup as a plain
    // key press instead of firing the window's Esc action. Returning false lets every event,
    // accepted or not, go on its normal way.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            QApplication::activePopupWidget() != nullptr)
            event->accept();
        return false;
    }
};

} // namespace

// The action is owned by the window and added to it, so with WindowShortcut its key works whenever
// the window is active. It is filed in actions_ under its object name; a repeated name replaces
// the map entry while both actions stay on the window.
QAction* TFormMain::NewAction(const char* name, const QKeySequence& shortcut) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    actions_[action->objectName()] = action;
    return action;
}

// Returns nullptr for a name never passed to NewAction. The callers in this file use the result
// directly, so they rely on CreateActions having made every name they ask for.
QAction* TFormMain::Action(const QString& name) const {
    auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

// Must run before CreateMenus, SetCommandImages, CreateTray and ConnectActions, which all find
// actions by name.
void TFormMain::CreateActions() {
    NewAction("actConvert", QKeySequence(Ctrl | Qt::Key_E));
    NewAction("actSaveBAT");
    NewAction("actShowOptions", QKeySequence(Qt::Key_F12));
    NewAction("actMinimizeToTray", QKeySequence(Ctrl | Shift | Qt::Key_M));
    NewAction("actExit");
    NewAction("actShowProgressWindow", QKeySequence(Qt::Key_F8));
    NewAction("actShowHideBottomPanel", QKeySequence(Qt::Key_F9));
    NewAction("actShowHideFileInfo", QKeySequence(Qt::Key_F10));
    NewAction("actShowHideFormErrors", QKeySequence(Qt::Key_F11));
    NewAction("actAddFiles", QKeySequence(Ctrl | Qt::Key_O));
    NewAction("actRemoveChecked");
    NewAction("actCheckAll", QKeySequence(Ctrl | Qt::Key_A));
    NewAction("actInvertSelection", QKeySequence(Ctrl | Qt::Key_I));
    NewAction("actLoadFileList", QKeySequence(Ctrl | Shift | Qt::Key_O));
    NewAction("actSaveFileList", QKeySequence(Ctrl | Shift | Qt::Key_S));
    NewAction("actExploreDirectory");
    NewAction("actLoadProfile", QKeySequence(Ctrl | Qt::Key_P));
    NewAction("actSaveProfile", QKeySequence(Ctrl | Qt::Key_S));
    NewAction("actLoadSelectedProfile");
    NewAction("actSetDefaultEncoderSettings");
    NewAction("actShowCmdLine", QKeySequence(Qt::Key_F2));
    NewAction("actGoToHomePage", QKeySequence(Qt::Key_F1));
    NewAction("actAbout", QKeySequence(Ctrl | Shift | Qt::Key_F1));
    NewAction("actBrowseOutDir");
    NewAction("actExploreOutDir");
    NewAction("actShowHideMainWindow");
    // Esc closes the window through actEscExecute; the filter installed next keeps it from firing
    // while a popup is open.
    NewAction("actEsc", QKeySequence(Qt::Key_Escape));
    // Installed on the whole application so it sees the ShortcutOverride before any widget does.
    // The window, as the filter's parent, deletes it.
    qApp->installEventFilter(new PopupKeepsEscape(this));
}

void TFormMain::CreateMenus() {
    struct MenuDef {
        const char* name;
        // Entries keep table order; a nullptr entry adds a separator line.
        std::vector<const char*> items; // nullptr is a separator line
    };
    // The menu bar's captions are left empty here; only object names, items and separators are
    // set.
    const MenuDef menus[] = {
        {"mnuFile",
         {"actConvert", nullptr, "actSaveBAT", nullptr, "actShowOptions", nullptr,
          "actMinimizeToTray", "actExit"}},
        {"mnuView",
         {"actShowProgressWindow", "actShowHideBottomPanel", "actShowHideFileInfo", nullptr,
          "actShowHideFormErrors"}},
        {"mnuFileList",
         {"actAddFiles", "actRemoveChecked", nullptr, "actCheckAll", "actInvertSelection", nullptr,
          "actLoadFileList", "actSaveFileList", nullptr, "actExploreDirectory"}},
        {"mnuEncoder",
         {"actLoadProfile", "actSaveProfile", nullptr, "actSetDefaultEncoderSettings", nullptr,
          "actShowCmdLine"}},
        {"mnuHelp", {"actGoToHomePage", nullptr, "actAbout"}},
    };
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // Adds the named actions in the order given, shared by the menu bar and both popups.
    auto fill = [this](QMenu* menu, const std::vector<const char*>& items) {
        for (const char* item : items) {
            if (item == nullptr)
                menu->addSeparator();
            else
                menu->addAction(Action(QString::fromLatin1(item)));
        }
    };
    for (const MenuDef& def : menus) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(def.name));
        fill(menu, def.items);
        // Connected on every menu, but only the first opening of any of them sets the images;
        // later calls return at once.
        connect(menu, &QMenu::aboutToShow, this, [this] { SetCommandImages(); });
    }
    // The context menu of the input list.
    popLv_ = new QMenu(this);
    popLv_->setObjectName(QStringLiteral("popLv"));
    fill(popLv_, {"actConvert", nullptr, "actAddFiles", "actRemoveChecked", nullptr, "actCheckAll",
                  "actInvertSelection", nullptr, "actLoadFileList", "actSaveFileList", nullptr,
                  "actShowHideFileInfo", nullptr, "actExploreDirectory"});
    // InitControls runs each time before this popup shows, so its items reflect the list as it is
    // at that moment.
    connect(popLv_, &QMenu::aboutToShow, this, [this] {
        SetCommandImages();
        InitControls();
    });
    // The request position is in viewport coordinates and is mapped to the screen for the popup.
    connect(lv_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popLv_->popup(lv_->viewport()->mapToGlobal(pos)); });
    // The tray icon's menu; CreateTray needs it, so CreateMenus must run first.
    popTi_ = new QMenu(this);
    popTi_->setObjectName(QStringLiteral("popTi"));
    fill(popTi_, {"actShowHideMainWindow", nullptr, "actExit"});
    connect(popTi_, &QMenu::aboutToShow, this, [this] { InitControls(); });
}

// Looking the images up in the desktop's icon theme reads the theme's files, which the start
// would pay for although no menu is open yet; the first menu shown sets them.
void TFormMain::SetCommandImages() {
    // The flag is set before the loop, so the images are looked up once per window.
    if (commandImagesSet_)
        return;
    commandImagesSet_ = true;
    // Every name from CommandsWithImages must be an action made in CreateActions, since the lookup
    // result is used directly.
    for (const char* name : CommandsWithImages())
        Action(QString::fromLatin1(name))->setIcon(CommandImage(name, *style()));
}

void TFormMain::CreateTray() {
    const QIcon icon = ProgramIcon();
    setWindowIcon(icon);
    // At this point tray_ is still null, so only trayHint_ is set; setToolTip below takes it from
    // there.
    SetTrayHint(QString::fromLatin1(ProductName));
    // Without a tray, hiding the window would leave no way back to it.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        Action(QStringLiteral("actMinimizeToTray"))->setVisible(false);
        return;
    }
    tray_ = new QSystemTrayIcon(icon, this);
    tray_->setObjectName(QStringLiteral("ti"));
    tray_->setToolTip(trayHint_);
    tray_->setContextMenu(popTi_);
    // Single and double clicks only bring the window back. The context click opens popTi_ through
    // setContextMenu, and other reasons are ignored.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
            tiClick();
    });
    tray_->show();
}

// Each action's triggered signal runs its handler through RunGuarded; the handler is copied into
// the connection.
void TFormMain::ConnectActions() {
    // An error escaping an action (the encoder that cannot be started) would unwind through
    // the toolkit and end the program; it ends in a message box instead.
    auto on = [this](const char* name, auto handler) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { RunGuarded(handler); });
    };
    on("actConvert", [this] { actConvertExecute(); });
    on("actSaveBAT", [this] { actSaveBATExecute(); });
    on("actShowOptions", [this] { ctx_.Windows.Show(AppWindowId::Options); });
    on("actMinimizeToTray", [this] { actMinimizeToTrayExecute(); });
    on("actExit", [this] { close(); });
    on("actShowProgressWindow", [this] { ctx_.Windows.Show(AppWindowId::Progress); });
    on("actShowHideBottomPanel", [this] { actShowHideBottomPanelExecute(); });
    on("actShowHideFileInfo", [this] { actShowHideFileInfoExecute(); });
    on("actShowHideFormErrors", [this] { ctx_.Windows.Toggle(AppWindowId::Errors); });
    on("actAddFiles", [this] { actAddFilesExecute(); });
    on("actRemoveChecked", [this] { actRemoveCheckedExecute(); });
    // Both list commands refresh the controls afterwards, since the checked set has changed.
    on("actCheckAll", [this] {
        ctx_.InputList->CheckAll();
        InitControls();
    });
    on("actInvertSelection", [this] {
        ctx_.InputList->InvertChecks();
        InitControls();
    });
    on("actLoadFileList", [this] { actLoadFileListExecute(); });
    on("actSaveFileList", [this] { actSaveFileListExecute(); });
    on("actExploreDirectory", [this] { actExploreDirectoryExecute(); });
    on("actLoadProfile", [this] { actLoadProfileExecute(); });
    on("actSaveProfile", [this] { actSaveProfileExecute(); });
    on("actLoadSelectedProfile", [this] { actLoadSelectedProfileExecute(); });
    on("actSetDefaultEncoderSettings", [this] { actSetDefaultEncoderSettingsExecute(); });
    on("actShowCmdLine", [this] { actShowCmdLineExecute(false); });
    on("actGoToHomePage", [this] { OpenLink(ProductPageUrl); });
    on("actAbout", [this] { ctx_.Windows.Show(AppWindowId::About); });
    on("actBrowseOutDir", [this] { actBrowseOutDirExecute(); });
    on("actExploreOutDir", [this] { actExploreOutDirExecute(); });
    on("actShowHideMainWindow", [this] { actShowHideMainWindowExecute(); });
    on("actEsc", [this] { actEscExecute(); });
    // Switching the output folder choice refreshes the controls that depend on it.
    connect(rbOutDirIsInDir_, &QRadioButton::clicked, this, [this] { InitControls(); });
    connect(rbOutDir_, &QRadioButton::clicked, this, [this] { InitControls(); });
}

// tray_ is null when the desktop had no tray at start; the window then stays visible.
void TFormMain::actMinimizeToTrayExecute() {
    if (tray_ == nullptr)
        return;
    hide();
    InitControls();
}

// Hiding takes Options, Progress and About along and leaves the Errors window as it is. Showing
// raises and activates the window and brings back Progress only while a conversion is going.
void TFormMain::actShowHideMainWindowExecute() {
    if (isVisible()) {
        ctx_.Windows.Hide(AppWindowId::Options);
        hide();
        ctx_.Windows.Hide(AppWindowId::Progress);
        ctx_.Windows.Hide(AppWindowId::About);
    } else {
        show();
        raise();
        activateWindow();
        if (ctx_.State->Converting)
            ctx_.Windows.Show(AppWindowId::Progress);
    }
    InitControls();
}

// A tray click only shows the window, never hides it; hiding from the tray goes through popTi_.
void TFormMain::tiClick() {
    if (!isVisible())
        actShowHideMainWindowExecute();
}

void TFormMain::actShowHideBottomPanelExecute() {
    // pnMid sits in the column right above pnBottom, so it stays directly above it either way.
    pnBottom_->setVisible(pnBottom_->isHidden());
}

// Falls back to ProgramFolder when the edit is empty or names no existing directory, e.g. a folder
// that has since been deleted.
std::string TFormMain::OutDirOrProgramFolder() const {
    const std::string text = edOutDir_->text().toStdString();
    return !text.empty() && morvek::IsDirectory(text) ? text : ProgramFolder();
}

// An empty result means the dialog was cancelled; the edit keeps its text.
void TFormMain::actBrowseOutDirExecute() {
    const std::string chosen =
        morvek::platform::BrowseForFolder("", OutDirOrProgramFolder(), nullptr);
    if (!chosen.empty())
        edOutDir_->setText(QString::fromStdString(chosen));
}

void TFormMain::actExploreOutDirExecute() {
    OpenLink(OutDirOrProgramFolder());
}

// While converting, Esc does nothing, so it cannot close the window under a running batch.
void TFormMain::actEscExecute() {
    if (!ctx_.State->Converting)
        close();
}

// Web pages, folders and help files all open through the desktop shell.
void TFormMain::OpenLink(const std::string& target) {
    morvek::platform::ShellOpen(target);
}

// When EncoderHelpFile gives an empty path, nothing is opened.
void TFormMain::SpeedButton1Click() {
    const std::string help = EncoderHelpFile(*ctx_.Params);
    if (!help.empty())
        OpenLink(help);
}

// Underlines lblUrl_ while the pointer is over it. A button release opens the publisher page and
// is consumed. Enter, Leave and every event of other objects continue to the base filter.
bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblUrl_) {
        // A copy of the label's font; setFont applies the changed copy.
        QFont font = lblUrl_->font();
        switch (event->type()) {
        case QEvent::Enter:
            font.setUnderline(true);
            lblUrl_->setFont(font);
            break;
        case QEvent::Leave:
            font.setUnderline(false);
            lblUrl_->setFont(font);
            break;
        case QEvent::MouseButtonRelease:
            OpenLink(PublisherHomeUrl);
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace rendomat
