/*
 * Runs the options dialog, where the user adds or removes the desktop shortcut and picks the
 * interface language. The constructor places fixed-position controls, registers the window in the
 * context's window registry and among the language observers, applies the current strings and
 * fills the language list. The destructor undoes both registrations. Each time the window is shown
 * or activated, the shortcut box is re-read from the system inside an UpdatingControlsScope, and
 * both handlers return early while context_.UpdatingControls is set. Picking a language hands the
 * chosen entry's text to SwitchLanguage together with the list, the strings, the language setting
 * and the observers.
 */
#include "rendomat/ui/Options.h"

#include "common/RB_FileSystem.h"
#include "platform/Paths.h"
#include "platform/Shortcuts.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/ProgramIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

namespace rendomat {

namespace {
// Location name passed to every shortcut query, creation and deletion below, so all three address
// the same shortcut.
const char* const kDesktop = "Desktop";

// The program's icon where the user's desktop looks for application icons, for the shortcut to
// name; empty when it cannot be written.
std::string SaveShortcutIcon() {
    // The icon path is built under the platform data directory. mkpath creates any missing parent
    // folders first, since saving a pixmap into a folder that does not exist fails.
    const QString path = QString::fromStdString(morvek::platform::DataDirectory()) +
                         QStringLiteral("/icons/hicolor/256x256/apps/morvek-rendomat.png");
    QDir().mkpath(QFileInfo(path).path());
    // A failed save yields an empty string, which CreateShortcut then receives unchanged as the
    // icon.
    return ProgramIconPixmap(256).save(path, "PNG") ? path.toStdString() : std::string();
}
} // namespace

TFormOptions::TFormOptions(AppContext& context, QWidget* mainWindow)
    : SideWindow(mainWindow, Frame::Dialog), context_(context) {
    setObjectName(QStringLiteral("FormOptions"));
    // The OK button's position below is computed from this same 367 by 113 size, so change both
    // together.
    setFixedSize(367, 113);

    gbShortcuts_ = new QGroupBox(this);
    gbShortcuts_->setObjectName(QStringLiteral("gbShortcuts"));
    gbShortcuts_->setGeometry(8, 8, 177, 65);
    chShortcutDesktop_ = new QCheckBox(gbShortcuts_);
    chShortcutDesktop_->setObjectName(QStringLiteral("chShortcutDesktop"));
    chShortcutDesktop_->setGeometry(16, 22, 155, 17);
    // Kept for the language files that name it; there is no menu shortcut on this desktop.
    chShortcutStartMenu_ = new QCheckBox(QStringLiteral("In the Start Menu"), gbShortcuts_);
    chShortcutStartMenu_->setObjectName(QStringLiteral("chShortcutStartMenu_"));
    chShortcutStartMenu_->setGeometry(16, 45, 155, 17);
    chShortcutStartMenu_->hide();

    gbLanguage_ = new QGroupBox(this);
    gbLanguage_->setObjectName(QStringLiteral("gbLanguage"));
    gbLanguage_->setGeometry(191, 8, 168, 65);
    cbLanguage_ = new QComboBox(gbLanguage_);
    cbLanguage_->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage_->setGeometry(10, 22, 145, 24);
    // Placeholder entry, kept when InitCbLanguage returns early for lack of a list, parameters or
    // language folder; otherwise the box is cleared and refilled.
    cbLanguage_->addItem(QStringLiteral("English"));

    btnOK_ = new QPushButton(QStringLiteral("OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    // Anchors the button to the bottom-right corner with an 8-pixel margin: x = 367 - 8 - 75 =
    // 284, y = 113 - 8 - 25 = 80.
    btnOK_->setGeometry(367 - 8 - 75, 113 - 8 - 25, 75, 25);

    // clicked fires only on user interaction, not on setChecked, so InitControls can set the box
    // without triggering a shortcut change.
    connect(chShortcutDesktop_, &QCheckBox::clicked, this, [this] { chShortcutDesktopClick(); });
    // currentIndexChanged also fires while InitCbLanguage clears and refills the box;
    // cbLanguageChange ignores those through the UpdatingControls check.
    connect(cbLanguage_, &QComboBox::currentIndexChanged, this, [this] { cbLanguageChange(); });
    connect(btnOK_, &QPushButton::clicked, this, &QWidget::close);
    // F12 and Escape both close the window.
    AddCloseKey(QStringLiteral("actClose"), QKeySequence(Qt::Key_F12));
    AddCloseKey(QStringLiteral("actEsc"), QKeySequence(Qt::Key_Escape));

    context_.Windows.Register(AppWindowId::Options, this);
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Add(*this, TLangOrder::Options);
    // With no strings the window keeps the texts set above, so group titles and the check box
    // label stay blank.
    if (context_.Strings != nullptr)
        SetLang(*context_.Strings);
    InitCbLanguage();
}

// Removes the window from the observer list and the registry, undoing the constructor's
// registrations before the window is destroyed.
TFormOptions::~TFormOptions() {
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Remove(*this);
    context_.Windows.Unregister(AppWindowId::Options);
}

void TFormOptions::SetLang(const TAppStrings& strings) {
    setWindowTitle(ToQt(strings.Options.Caption));
    gbShortcuts_->setTitle(ToQt(strings.Options.gbShortcuts));
    chShortcutDesktop_->setText(ToQt(strings.Options.chShortcutDesktop));
    gbLanguage_->setTitle(ToQt(strings.Options.gbLanguage));
}

void TFormOptions::InitControls() {
    // The scope marks the controls as updating for its lifetime, so handlers that check
    // context_.UpdatingControls ignore this programmatic change.
    UpdatingControlsScope updating(context_);
    chShortcutDesktop_->setChecked(
        morvek::platform::ShortcutExists(kDesktop, morvek::platform::DesktopShortcutName));
}

void TFormOptions::InitCbLanguage() {
    // The placeholder entry stays when there is no language list or parameters, the language
    // folder is missing, or no language files were found.
    if (context_.LangList == nullptr || context_.Params == nullptr ||
        !morvek::IsDirectory(context_.Params->LangDir) || context_.LangList->Count() == 0)
        return;
    UpdatingControlsScope updating(context_);
    cbLanguage_->clear();
    for (const TLangIniListItem& item : context_.LangList->Items())
        cbLanguage_->addItem(ToQt(item.ChoiceText));
    int index = 0;
    if (const TLangIniListItem* current =
            context_.LangList->FindByFileName(context_.Params->LanguageIni)) {
        // The entry's index is its pointer distance from the start of Items(), so the third item
        // gives 2. When no file matches LanguageIni, index stays 0 and the first entry is
        // selected.
        index = static_cast<int>(current - context_.LangList->Items().data());
    }
    // Guards against an index beyond the entries just added.
    if (index < cbLanguage_->count())
        cbLanguage_->setCurrentIndex(index);
}

void TFormOptions::chShortcutDesktopClick() {
    // Ignores clicks raised while controls are being filled programmatically.
    if (context_.UpdatingControls)
        return;
    namespace platform = morvek::platform;
    // The actual shortcut is compared with the box, so a shortcut is created only when it is
    // missing and deleted only when it is present.
    const bool exists = platform::ShortcutExists(kDesktop, platform::DesktopShortcutName);
    if (chShortcutDesktop_->isChecked()) {
        if (!exists) {
            const std::string target =
                shortcutTarget_.empty() ? platform::ExecutablePath() : shortcutTarget_;
            platform::CreateShortcut(ProductName, target, kDesktop, platform::DesktopShortcutName,
                                     SaveShortcutIcon());
        }
    } else if (exists) {
        platform::DeleteShortcut(kDesktop, platform::DesktopShortcutName);
    }
}

void TFormOptions::cbLanguageChange() {
    // Does nothing while the box is being refilled or when any object the switch needs is missing.
    if (context_.UpdatingControls || context_.LangList == nullptr || context_.Strings == nullptr ||
        context_.Params == nullptr || context_.LangObservers == nullptr)
        return;
    // Passes the displayed choice text, not the index, to identify the chosen language.
    SwitchLanguage(FromQt(cbLanguage_->currentText()), *context_.LangList, *context_.Strings,
                   context_.Params->LanguageIni, *context_.LangObservers);
}

// Shortcuts can change outside the program, so the box is re-read each time the window is shown.
void TFormOptions::showEvent(QShowEvent* event) {
    SideWindow::showEvent(event);
    InitControls();
}

void TFormOptions::changeEvent(QEvent* event) {
    // Only gaining activation triggers a re-read; losing it does not.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        InitControls();
    SideWindow::changeEvent(event);
}

} // namespace rendomat
