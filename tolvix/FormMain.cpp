/*
 * Builds the launcher's frameless main window and wires its controls to the registry functions and
 * the replaceable LauncherServices. FormCreate builds the title bar, the two tab pages, the
 * actions and the tray at the design size. It then registers the drag handles, shrinks the window
 * to its working size and lays out the anchored controls. Last, it applies registry state: which
 * buttons are enabled, the about list and the stored position. Escape, the close button and the
 * tray menu's Exit all call close(), so closeEvent saves the position and emits Closed on each of
 * them.
 */
#include "tolvix/FormMain.h"

#include "platform/Process.h"
#include "platform/Shell.h"
#include "tolvix/AppTable.h"
#include "tolvix/ButtonEx.h"
#include "tolvix/GradientStrip.h"
#include "tolvix/Icons.h"
#include "tolvix/WinColor.h"
#include "tolvix/WindowDrag.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tolvix {

namespace {

// kCaption is only the window title; kTitle is what the title label, the tray tooltip and the
// application display name show.
constexpr const char* kCaption = "Morvek Tolvix Suite 1.6 (16.04.2013)";
constexpr const char* kTitle = "Morvek Tolvix Suite 1.6";
// The about page shows kVersion, kDate and kLicense as separate lines under the suite's name, and
// kInfo to its right.
constexpr const char* kVersion = "Version 1.6";
constexpr const char* kDate = "16.04.2013";
constexpr const char* kWhat = "What do you want to convert today?";
constexpr const char* kInfo = "Collection of portable multimedia converters";
constexpr const char* kLicense = "Freeware";

// The window is laid out at its design size and then resized; controls anchored to the right or
// bottom edge keep their distance to it.
constexpr int kDesignWidth = 847;
constexpr int kDesignHeight = 472;
// The working size is 47 narrower and 38 lower than the design size; PlaceAnchored subtracts those
// amounts from anchored positions, e.g. the close button lands at 803 - 47 = 756.
constexpr int kWidth = 800;
constexpr int kHeight = 434;
// Height of the title bar; the tab widget starts directly below it.
constexpr int kTitleHeight = 41;

// Title text colour; Icons.cpp draws the title-bar glyphs in the same colour.
const QColor kCream(255, 251, 240);
const QColor kLinkColour = WinColor(12412704);

// Sizes are set in pixels, not points, so text keeps to the pixel-placed controls whatever the
// screen's DPI setting; the style hint picks a similar font when the family is not installed.
QFont MakeFont(const char* family, int pixels, QFont::StyleHint hint = QFont::SansSerif) {
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    return font;
}

// Auto-fill is needed as well as the Window colour, since a child widget does not paint its
// palette background without it.
void Paint(QWidget* widget, QColor background) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, background);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

// Sets both WindowText, which labels use, and Text, which text-entry widgets use, so one call
// suits either kind.
void SetTextColour(QWidget* widget, QColor colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

// adjustSize fits the label to its text at once; PlaceAnchored relies on that width to right-align
// the home-page link.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Colours come from the app's AppSpec: at rest, fill and border are both the base colour, so the
// border shows only on hover (borderOver) or on press, where fill and border share the tint.
void StyleAppButton(TButtonEx* b, const AppSpec& spec) {
    const QFont font = MakeFont("Tahoma", 15);
    b->setFont(font);
    b->setFontColor(Qt::white);
    b->setFontOver({font, Qt::white});
    b->setFontFocus({font, Qt::white});
    b->setFontDown({font, WinColor(spec.colours.fontDown)});
    b->setShowFocusRect(false);
    b->setPenWidth(3);
    b->setPenWidthDefault(1);
    b->setColorFocusRect(WinColor(8421504));
    b->setColorFocusRectOver(WinColor(5263440));
    b->setColorFocusRectDown(WinColor(7895160));
    b->setGlyphTransparentMode(GlyphTransparentMode::Fixed);
    b->setRoundingX(0);
    b->setRoundingY(0);
    const QColor base = WinColor(spec.colours.base);
    const QColor tint = WinColor(spec.colours.tint);
    b->setColorBg(base);
    b->setColorBorder(base);
    b->setColorBorderOver(WinColor(spec.colours.borderOver));
    b->setColorOver(tint);
    b->setColorDown(tint);
    b->setColorBorderDown(tint);
    b->setCursor(Qt::PointingHandCursor);
}

} // namespace

// The desktop services: a modal warning box that blocks until dismissed, a detached process start,
// and opening an address through the desktop shell.
LauncherServices DefaultLauncherServices() {
    LauncherServices s;
    s.warn = [](QWidget* owner, const std::string& text) {
        QMessageBox box(QMessageBox::Warning, kSuiteName, QString::fromStdString(text),
                        QMessageBox::Ok, owner);
        box.exec();
    };
    s.start = [](const std::vector<std::string>& command, const std::string& workingDir) {
        // As with the shell on other systems, a failure to start is not reported.
        morvek::platform::StartDetached(command, workingDir);
    };
    s.openUrl = [](const std::string& url) { morvek::platform::ShellOpen(url); };
    return s;
}

// positionPath_ can read configPath_ because configPath_ is declared first in the class and so
// initialised first; with the declarations swapped, it would read a member not yet constructed. An
// empty positionPath keeps the position in the configuration file.
TFormMain::TFormMain(std::string configPath, LauncherServices services, QWidget* parent,
                     std::string positionPath)
    : QWidget(parent), configPath_(std::move(configPath)),
      positionPath_(positionPath.empty() ? configPath_ : std::move(positionPath)),
      services_(std::move(services)) {
    FormCreate();
}

TFormMain::~TFormMain() = default;

void TFormMain::FormCreate() {
    // Frameless, so pnTitle_ acts as the title bar, and WindowDrag lets the listed surfaces move
    // the window.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(kCaption);
    // The program's own name for the desktop (the task bar's program name, message boxes
    // without a caption of their own).
    QGuiApplication::setApplicationDisplayName(kTitle);
    setWindowIcon(ProgramIcon());
    setFont(MakeFont("Tahoma", 11));
    Paint(this, WinColor(12013321));
    // Everything is first placed in design coordinates; the shrink at the end moves the anchored
    // controls by the difference.
    resize(kDesignWidth, kDesignHeight);

    pnMain_ = new QWidget(this);
    Paint(pnMain_, Qt::white);
    pnGradient_ = new GradientStrip(pnMain_);
    pnGradient_->setStartColor(WinColor(658444));
    pnGradient_->setEndColor(WinColor(4072992));
    // BuildTitle and BuildActions must run before BuildTray, which may hide the minimise button
    // and puts the actions into the tray menu.
    BuildTitle();
    BuildPages();
    BuildActions();
    BuildTray();

    // The tab bar of the pages is no handle: its presses choose a page.
    drag_ = new WindowDrag(*this, [this](QWidget* handle, const QPoint& local) {
        return handle != pc_ || !pc_->tabBar()->geometry().contains(local);
    });
    // A press on these surfaces moves the window; widgets marked WA_NoMousePropagation keep their
    // presses from reaching a surface beneath them.
    for (QWidget* surface :
         {static_cast<QWidget*>(this), pnMain_, pnTitle_, static_cast<QWidget*>(lblTitle_),
          static_cast<QWidget*>(lblWhat_), static_cast<QWidget*>(pc_), tsConverters_, tsAbout_}) {
        drag_->AddHandle(*surface);
    }
    resize(kWidth, kHeight);
    // Called directly rather than left to resizeEvent, which Qt may hold back for a window not yet
    // shown.
    PlaceAnchored();
    // Centring first gives the default place; LoadSettingsFromIni then moves the window only when
    // a stored position exists.
    CenterOnDesktop();
    CenterLabelWhat();
    FillMe();
    OfferInstalledApps();
    LoadSettingsFromIni();
}

void TFormMain::BuildTitle() {
    pnTitle_ = new QWidget(pnMain_);
    Paint(pnTitle_, WinColor(12013321));
    pnTitle_->setFont(MakeFont("Tahoma", 16));
    SetTextColour(pnTitle_, kCream);

    lblTitle_ = MakeLabel(pnTitle_, kTitle, 15, 11);
    lblTitle_->setAlignment(Qt::AlignCenter);

    QFont what = MakeFont("Verdana", 13);
    what.setItalic(true);
    lblWhat_ = new QLabel(kWhat, pnTitle_);
    lblWhat_->setFont(what);
    SetTextColour(lblWhat_, WinColor(16703892));
    lblWhat_->adjustSize();
    // Vertically centred in the 41-pixel title bar, e.g. a 17-pixel label gets y = 12; its x is
    // set later by CenterLabelWhat.
    lblWhat_->move(0, (kTitleHeight - lblWhat_->height()) / 2);

    auto titleButton = [this](const QIcon& icon, const char* hint) {
        auto* button = new QToolButton(pnTitle_);
        button->setAutoRaise(true);
        button->setIcon(icon);
        button->setToolTip(hint);
        button->resize(27, 27);
        // NoFocus leaves the keyboard focus where it was when these buttons are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    btnMinimizeToTray_ = titleButton(MinimizeToTrayGlyph(), "Minimize to tray");
    btnClose_ = titleButton(CloseGlyph(), "Close");
    connect(btnMinimizeToTray_, &QToolButton::clicked, this, &TFormMain::btnMinimizeToTrayClick);
    connect(btnClose_, &QToolButton::clicked, this, &TFormMain::actCloseExecute);
}

void TFormMain::BuildPages() {
    pc_ = new QTabWidget(pnMain_);
    pc_->setFont(MakeFont("Tahoma", 13));
    pc_->setDocumentMode(false);
    // Created without a parent; addTab reparents each page to the tab widget.
    tsConverters_ = new QWidget;
    tsAbout_ = new QWidget;
    for (QWidget* page : {tsConverters_, tsAbout_}) {
        Paint(page, Qt::white);
        page->setFont(MakeFont("Tahoma", 11));
    }
    pc_->addTab(tsConverters_, "  .:: Converters ::.  ");
    pc_->addTab(tsAbout_, "  .:: About ::.  ");
    pc_->setCurrentWidget(tsConverters_);
    BuildConverters(tsConverters_);
    BuildAbout(tsAbout_);
}

void TFormMain::BuildConverters(QWidget* page) {
    // Indexed by AppSpec::group, so each non-negative group must be below kGroups.size().
    std::array<QGroupBox*, kGroups.size()> groups{};
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        const GroupSpec& g = kGroups[i];
        groups[i] = new QGroupBox(g.caption, page);
        groups[i]->setFont(MakeFont("Tahoma", 13));
        groups[i]->setGeometry(g.x, g.y, g.width, g.height);
        // Group boxes are not a handle for moving the window.
        groups[i]->setAttribute(Qt::WA_NoMousePropagation);
    }
    for (std::size_t i = 0; i < kApps.size(); ++i) {
        const AppSpec& spec = kApps[i];
        // A negative group places the button on the page itself.
        QWidget* parent = spec.group < 0 ? page : groups[spec.group];
        auto* button = new TButtonEx(spec.caption, parent);
        button->setObjectName(spec.button);
        button->setGeometry(spec.x, spec.y, spec.width, spec.height);
        StyleAppButton(button, spec);
        connect(button, &TButtonEx::clicked, this, &TFormMain::AppButtonClick);
        // buttons_[i] pairs with kApps[i], and both AppButtonClick and OfferInstalledApps rely on
        // that pairing; buttons_ holds 12 entries, so kApps must have exactly as many.
        buttons_[i] = button;
    }
    // Placed at design coordinates here; PlaceAnchored later moves it to its final x.
    lblHomeUrl_ = MakeLink(page, kHomePageCaption, 652, 338);
}

QLabel* TFormMain::MakeLink(QWidget* page, const char* caption, int x, int y) {
    QLabel* link = MakeLabel(page, caption, x, y);
    link->setCursor(Qt::PointingHandCursor);
    SetTextColour(link, kLinkColour);
    // The window filters the link's events, so eventFilter sees its hover and clicks, and the
    // attribute keeps a press on the link from starting a window drag.
    link->installEventFilter(this);
    link->setAttribute(Qt::WA_NoMousePropagation);
    return link;
}

void TFormMain::BuildAbout(QWidget* page) {
    auto* lblAboutTitle = MakeLabel(page, kSuiteName, 16, 16);
    lblAboutTitle->setFont(MakeFont("Tahoma", 19));
    // Sized again because MakeLabel fitted the label to the smaller default font.
    lblAboutTitle->adjustSize();
    auto* lblAboutInfo = MakeLabel(page, kInfo, 354, 22);
    auto* lblAboutVersion = MakeLabel(page, kVersion, 16, 49);
    auto* lblAboutDate = MakeLabel(page, kDate, 16, 71);
    auto* lblAboutLicense = MakeLabel(page, kLicense, 16, 93);
    for (QLabel* label :
         {lblAboutTitle, lblAboutInfo, lblAboutVersion, lblAboutDate, lblAboutLicense}) {
        // Presses on the about text do not reach the page, which is a drag handle.
        label->setAttribute(Qt::WA_NoMousePropagation);
    }
    lblAboutHomeUrl_ = MakeLink(page, kProductPageUrl, 16, 115);

    me_ = new QPlainTextEdit(page);
    me_->setReadOnly(true);
    me_->setFrameShape(QFrame::NoFrame);
    me_->setFont(MakeFont("Courier New", 12, QFont::TypeWriter));
    // No wrapping and a monospaced font keep the padded columns of the about lines aligned.
    me_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Design height 199; PlaceAnchored shrinks it by the same amount as the window.
    me_->setGeometry(16, 146, 521, 199);
}

void TFormMain::BuildActions() {
    actEsc_ = new QAction(this);
    actEsc_->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape fires only while this window is active; addAction is what attaches the shortcut to
    // the window.
    actEsc_->setShortcutContext(Qt::WindowShortcut);
    addAction(actEsc_);
    connect(actEsc_, &QAction::triggered, this, &TFormMain::actCloseExecute);
    actClose_ = new QAction("Exit", this);
    connect(actClose_, &QAction::triggered, this, &TFormMain::actCloseExecute);
    actShowMainWindow_ = new QAction("Show main window", this);
    connect(actShowMainWindow_, &QAction::triggered, this, &TFormMain::actShowMainWindowExecute);
}

void TFormMain::BuildTray() {
    // Without a tray, the minimise button is hidden and ti_ and popTi_ stay null, which the tray
    // slots and closeEvent check.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        btnMinimizeToTray_->hide();
        return;
    }
    popTi_ = new QMenu(this);
    popTi_->addAction(actShowMainWindow_);
    popTi_->setDefaultAction(actShowMainWindow_);
    popTi_->addSeparator();
    popTi_->addAction(actClose_);
    // A new tray icon starts hidden; btnMinimizeToTrayClick shows it.
    ti_ = new QSystemTrayIcon(ProgramIcon(), this);
    ti_->setToolTip(kTitle);
    ti_->setContextMenu(popTi_);
    connect(ti_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        // A single or double click restores the window; the context-menu click is left to popTi_.
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) {
            tiClick();
        }
    });
}

bool TFormMain::TrayOffered() const {
    return ti_ != nullptr;
}

bool TFormMain::TrayIconVisible() const {
    return ti_ && ti_->isVisible();
}

void TFormMain::PlaceAnchored() {
    // dw and dh are how much smaller the window is than its design size: 47 and 38 at 800 by 434,
    // so the minimise button lands at 776 - 47 = 729.
    const int dw = kDesignWidth - width();
    const int dh = kDesignHeight - height();
    pnMain_->setGeometry(rect());
    pnGradient_->setGeometry(0, 36, width(), 45);
    pnTitle_->setGeometry(0, 0, width(), kTitleHeight);
    btnMinimizeToTray_->move(776 - dw, 2);
    btnClose_->move(803 - dw, 2);
    pc_->setGeometry(0, kTitleHeight, width(), height() - kTitleHeight);
    // The address sits under the right-hand groups, flush with their right edge, so that the
    // shrink from the design size does not push it into them.
    lblHomeUrl_->move(kGroups[2].x + kGroups[2].width - lblHomeUrl_->width(), 338);
    // Keeps the about list's bottom margin: 199 - 38 = 161 at the working size.
    me_->resize(me_->width(), 199 - dh);
}

void TFormMain::CenterOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect desktop = screen->geometry();
    // Example: on a 1920 by 1080 screen at the origin, the 800 by 434 window goes to (560, 323).
    move(desktop.x() + (desktop.width() - width()) / 2,
         desktop.y() + (desktop.height() - height()) / 2);
}

void TFormMain::CenterLabelWhat() {
    // The label's left edge depends on the title label and the minimise button, so resizeEvent
    // repeats this on every resize.
    lblWhat_->move(CenterLabelWhatLeft(width(), lblWhat_->width(), lblTitle_->x(),
                                       lblTitle_->width(), btnMinimizeToTray_->x()),
                   lblWhat_->y());
}

void TFormMain::FillMe() {
    me_->clear();
    // kAboutOrder fixes which registry sections appear and in what order; a missing file leaves
    // the list empty.
    const std::vector<std::string> order(kAboutOrder.begin(), kAboutOrder.end());
    for (const std::string& line : AboutLines(configPath_, order)) {
        me_->appendPlainText(QString::fromStdString(line));
    }
}

void TFormMain::LoadSettingsFromIni() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, the window's own size is used as the desktop size, so PlaceOnScreen sends
    // any larger coordinate to 800 / 2 - 800 / 2 = 0.
    const QSize desktop = screen ? screen->geometry().size() : QSize(width(), height());
    // The current position is the default for a missing Left or Top key.
    const std::optional<WindowPos> pos = LoadWindowPos(positionPath_, {x(), y()}, desktop.width(),
                                                       desktop.height(), width(), height());
    if (pos) {
        move(pos->left, pos->top);
    }
}

void TFormMain::SaveSettingsToIni() {
    // Only the user's own position file may be created; the configuration file is written only
    // when it already exists.
    SaveWindowPos(positionPath_, {x(), y()}, positionPath_ != configPath_);
}

void TFormMain::RunApp(const AppSpec& app) {
    // The registry is read afresh on each press, so edits on disk apply to the next one.
    const RunPlan plan = PlanAppButton(configPath_, app);
    if (plan.verdict == RunVerdict::Start) {
        // The executable followed by any arguments, e.g. the converter's path, the output-page
        // option and the button's page.
        std::vector<std::string> command{plan.executable};
        command.insert(command.end(), plan.arguments.begin(), plan.arguments.end());
        services_.start(command, plan.workingDir);
        return;
    }
    // Every other verdict shows its message and starts nothing.
    services_.warn(this, RunAppMessage(plan.verdict, configPath_));
}

void TFormMain::OfferInstalledApps() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Recomputed from the file; a disabled button gets the not-installed hint, and an enabled
        // one an empty tooltip.
        const bool offered = IsAppOffered(configPath_, kApps[i]);
        buttons_[i]->setEnabled(offered);
        buttons_[i]->setToolTip(offered ? QString() : QString::fromLatin1(kNotInstalledHint));
    }
}

void TFormMain::AppButtonClick() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // sender() identifies the pressed button; a direct call has no sender, matches nothing and
        // does nothing.
        if (sender() == buttons_[i]) {
            RunApp(kApps[i]);
            return;
        }
    }
}

void TFormMain::btnMinimizeToTrayClick() {
    if (!ti_) {
        return;
    }
    // The click toggles the icon, and the window is hidden only when the icon is then showing to
    // bring it back.
    ti_->setVisible(!ti_->isVisible());
    if (ti_->isVisible()) {
        hide();
    }
}

void TFormMain::tiClick() {
    // Shown, raised and activated so the restored window comes to the front; the icon is then
    // hidden again.
    show();
    raise();
    activateWindow();
    if (ti_) {
        ti_->hide();
    }
}

void TFormMain::actShowMainWindowExecute() {
    // The tray menu's Show command: restores the window and removes the icon.
    show();
    if (ti_) {
        ti_->hide();
    }
}

void TFormMain::actCloseExecute() {
    // close() goes through closeEvent, where the position is saved.
    close();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    SaveSettingsToIni();
    // The tray icon is removed so that it does not remain after the window has closed.
    if (ti_) {
        ti_->hide();
    }
    // Always accepted; Closed then tells the owner that the program is ending.
    event->accept();
    emit Closed();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Skips events that arrive before FormCreate has created pnMain_, since the layout needs the
    // child widgets.
    if (pnMain_) {
        PlaceAnchored();
        CenterLabelWhat();
    }
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    // Only the two link labels are handled here; every other watched object gets false and is
    // processed normally.
    if (watched == lblHomeUrl_ || watched == lblAboutHomeUrl_) {
        return LinkEvent(static_cast<QLabel*>(watched), event);
    }
    return false;
}

bool TFormMain::LinkEvent(QLabel* label, QEvent* event) {
    const auto underline = [label](bool on) {
        QFont font = label->font();
        font.setUnderline(on);
        label->setFont(font);
    };
    switch (event->type()) {
    case QEvent::Enter:
        underline(true);
        // Enter and Leave return false, so the label still receives them.
        return false;
    case QEvent::Leave:
        underline(false);
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The footer link opens the home page and the about page's link the product page;
            // returning true consumes the release.
            services_.openUrl(label == lblHomeUrl_ ? kHomePageUrl : kProductPageUrl);
            return true;
        }
        // Releases of other mouse buttons are passed on.
        return false;
    default:
        return false;
    }
}

} // namespace tolvix
