// Creation and closing of the main window, in the order the program relies on: folders and
// texts first, then the language, the controls, the last session's encoder settings, the
// program settings, the captions and the enabled states; at close the settings file and the
// last-session profile.

#include "common/RB_FileSystem.h"
#include "platform/Paths.h"
#include "platform/SettingsFolder.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/localization/LangIniList.h"
#include "rendomat/media/Procs.h"
#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/ProfileCatalogue.h"
#include "rendomat/persistence/ProgramSettings.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/settings/EncoderSettings.h"
#include "rendomat/ui/FileTooLargeNotice.h"
#include "rendomat/ui/InputListModel.h"
#include "rendomat/ui/MainBatchRunner.h"
#include "rendomat/ui/MainListView.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/shared/DialogService.h"
#include "rendomat/ui/shared/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSystemTrayIcon>

#include <algorithm>

namespace rendomat {

namespace {
constexpr int kDesignWidth = 783;
constexpr int kDesignHeight = 619;
} // namespace

TFormMain::TFormMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent), ctx_(context), profiles_(std::make_unique<ProfileChooser>()) {
    setObjectName(QStringLiteral("FormMain"));
    FormCreate();
    ctx_.Windows.Main = this;
    // A probe still waiting for its file must not keep a closed program alive.
    connect(this, &TFormMain::closed, this, [this] { ctx_.Probes.StopAll(); });
}

TFormMain::~TFormMain() {
    if (ctx_.Windows.Main == this)
        ctx_.Windows.Main = nullptr;
    if (ctx_.LangObservers != nullptr)
        ctx_.LangObservers->Remove(*this);
}

std::string TFormMain::ProgramFolder() const {
    return ctx_.ProgramDir.empty() ? morvek::GetExeDir() : morvek::CleanDir(ctx_.ProgramDir);
}

void TFormMain::FormCreate() {
    SetUpFoldersAndTexts();
    BuildWindow();
    ChooseLanguage();
    PrepareControls();
    SetDefaultParams();
    SetDialogFolders();
    RestoreLastSession();
    setAcceptDrops(true); // files dropped from a file manager
    LoadSettings();
    SetProbeMediaInfoLibrary(ctx_.Params->MediaInfoDll);
    batch_ = std::make_unique<MainBatchRunner>(ctx_, *this);
    FollowLanguageChanges();
    SetLang();
    InitControls();
    FitLayoutToTexts();
    FillProfileChooser();
    AddCommandLineFile();
}

// The texts change the controls' sizes while the window is not shown yet, when the toolkit does
// not pass such changes up to the layouts: they are asked again. At the first start the window
// is then made tall enough to show every control whole, its frame inside the available area of
// a small screen.
void TFormMain::FitLayoutToTexts() {
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
    sboxAdvanced_->updateGeometry();
    if (!fitFirstStart_)
        return;
    // The list's size hint is ignored (it takes what is left): it counts with its least height.
    const QSize wanted(width(), std::max(height(), sizeHint().height() + lv_->minimumHeight()));
    resize(FirstStartSize(wanted, minimumSize(), *this));
}

// The window's least size, the program's folders, the built-in texts and the caption.
void TFormMain::SetUpFoldersAndTexts() {
    setMinimumSize(MainWindowMinWidth, MainWindowMinHeight);
    InitAppParams(*ctx_.Params, ProgramFolder());
    ctx_.Strings->SetDefaults();
    ctx_.State->EncoderOutput.clear();
    setWindowTitle(QString::fromLatin1(MainWindowCaption));
    QApplication::setApplicationName(QString::fromLatin1(ProductName));
}

// The layout, with the actions the toolbar and menus point at.
void TFormMain::BuildWindow() {
    CreateActions();
    BuildLayout();
    CreateMenus();
    CreateTray();
    ConnectActions();
    ConnectEncoderControls();
    ConnectListView();
    resize(kDesignWidth, kDesignHeight);
    KeepFrameOnScreen(*this);
}

void TFormMain::ConnectListView() {
    connect(model_, &InputListModel::listChanged, this, [this] {
        if (!ctx_.InputList->LastAddedDirectory().empty()) {
            dlgOpenDir_ = ctx_.InputList->LastAddedDirectory();
            dlgSaveBATDir_ = dlgOpenDir_;
        }
        InitControls();
    });
    connect(lv_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RunGuarded([this] { lvSelectItem(); }); });
}

// A settings file or language file too large to be read is told of here, once; the window then
// goes on as without it.
void TFormMain::ChooseLanguage() {
    firstStart_ = CheckIniFile(ctx_.Params->IniFile);
    ctx_.Params->LanguageIni =
        InitLang(*ctx_.Strings, *ctx_.LangList, LanguageFolders(*ctx_.Params), ctx_.Params->IniFile,
                 firstStart_);
    UpdateDialogFilters();
    TellIfTooLarge(*ctx_.Dialogs, this, *ctx_.Strings, ctx_.Params->IniFile);
    if (!ctx_.Params->LanguageIni.empty())
        TellIfTooLarge(*ctx_.Dialogs, this, *ctx_.Strings,
                       LangFilePath(LanguageFolders(*ctx_.Params), ctx_.Params->LanguageIni));
}

// The folders the file dialogs open first. An installed program's folder holds no media of the
// user's: its Add files dialog opens in the user's videos folder.
void TFormMain::SetDialogFolders() {
    dlgOpenDir_ = ProgramFolder();
    if (morvek::platform::IsInstalledProgramFolder(ProgramFolder())) {
        const std::string videos = morvek::platform::VideosDirectory();
        dlgOpenDir_ = morvek::IsDirectory(videos) ? videos : morvek::platform::HomeDirectory();
    }
    dlgFileListDir_ = ProgramFolder();
    dlgSaveBATDir_ = ProgramFolder();
    dlgProfileDir_ = ctx_.Params->ProfilesDir;
}

// The profiles folder, and the last session's encoder settings from its profile there.
void TFormMain::RestoreLastSession() {
    EnsureProfilesDir(*ctx_.Params);
    if (morvek::FileExists(ctx_.Params->LastSessionProfile))
        LoadProfile(ctx_.Params->LastSessionProfile);
}

void TFormMain::FollowLanguageChanges() {
    if (ctx_.LangObservers != nullptr)
        ctx_.LangObservers->Add(*this, TLangOrder::Main);
}

void TFormMain::AddCommandLineFile() {
    if (!ctx_.CommandLineFile.empty() && morvek::FileExists(ctx_.CommandLineFile))
        AddToList(ctx_.CommandLineFile);
}

void TFormMain::CollectSettings() {
    ProgramSettings& s = *ctx_.Settings;
    s.Maximized = isMaximized();
    // Left and Top are the corner of the frame, title bar included; the size is the inside.
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    if (bounds.isValid()) {
        const QPoint corner = isMaximized() ? bounds.topLeft() : pos();
        s.Left = corner.x();
        s.Top = corner.y();
        s.Width = bounds.width();
        s.Height = bounds.height();
    }
    s.BottomPanelVisible = !pnBottom_->isHidden();
    s.OutputExists = cbOutputExists_->currentIndex();
    s.AfterConversion = cbAfterConversion_->currentIndex();
    s.OutIn = rbOutDirIsInDir_->isChecked();
    s.OutDir = edOutDir_->text().toStdString();
    for (int column = 0; column < InputListModel::ColumnCount; ++column)
        s.ColumnWidths[static_cast<std::size_t>(column)] = lv_->columnWidth(column);
    s.GridLines = lv_->showGrid();
    s.LastDir = dlgOpenDir_;
}

void TFormMain::LoadSettings() {
    CollectSettings();
    ReadEncoderControls();
    QSize screen(1920, 1080);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->size();
    const bool stored = morvek::FileExists(ctx_.Params->IniFile);
    LoadSettingsFromIni(ctx_.Params->IniFile, *ctx_.Params, *ctx_.Settings, *ctx_.Encoder,
                        *ctx_.Strings, ScreenSize{screen.width(), screen.height()});
    if (ctx_.StartOutputFormat)
        ctx_.Encoder->MAIN.OutputFormat = *ctx_.StartOutputFormat;
    ApplySettings(stored);
}

void TFormMain::ApplySettings(bool stored) {
    const ProgramSettings& s = *ctx_.Settings;
    resize(SizeOnScreen(QSize(s.Width, s.Height), minimumSize()));
    fitFirstStart_ = !stored;
    // The frame's corner, placed before the window exists: only then does the toolkit take the
    // position as the frame's, so the title bar opens where it was left.
    const QRect frame(QPoint(s.Left, s.Top), size());
    move(KeptInside(frame, AvailableAreaFor(frame)).topLeft());
    if (s.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    {
        UpdatingControlsScope updating(ctx_);
        cbOutputExists_->setCurrentIndex(s.OutputExists);
        cbAfterConversion_->setCurrentIndex(s.AfterConversion);
        rbOutDirIsInDir_->setChecked(s.OutIn);
        rbOutDir_->setChecked(!s.OutIn);
        edOutDir_->setText(QString::fromStdString(s.OutDir));
    }
    for (int column = 0; column < InputListModel::ColumnCount; ++column)
        lv_->setColumnWidth(column, s.ColumnWidths[static_cast<std::size_t>(column)]);
    lv_->setShowGrid(s.GridLines);
    if (!s.LastDir.empty() && morvek::IsDirectory(s.LastDir))
        dlgOpenDir_ = s.LastDir;
    if (!s.BottomPanelVisible && !pnBottom_->isHidden())
        actShowHideBottomPanelExecute();
    WriteEncoderControls(); // the settings file decides the output format page
}

void TFormMain::FormClose() {
    setAcceptDrops(false);
    lv_->setAcceptDrops(false);
    try {
        CollectSettings();
        if (ctx_.Windows.Progress != nullptr)
            ctx_.Windows.Progress->StoreSettings(ctx_.Settings->Progress);
        SaveSettingsToIni(ctx_.Params->IniFile, *ctx_.Params, *ctx_.Settings, *ctx_.Encoder);
    } catch (...) {
        // The program always ends, whatever the disk says.
    }
    try {
        ReadEncoderControls();
        SaveProfile(ctx_.Params->LastSessionProfile, *ctx_.Encoder);
    } catch (...) {
    }
    ctx_.State->EncoderOutput.clear();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    if (ctx_.State->Converting || poweringOff_) {
        // The run is further down this call stack: ask it to stop, and close once it returned.
        if (ctx_.State->Converting && !AbortRunForClose()) {
            event->ignore();
            return;
        }
        closePending_ = true;
        if (batch_ != nullptr && ctx_.State->Converting)
            batch_->Abort(true);
        event->ignore();
        return;
    }
    FormClose();
    closed_ = true;
    for (int id = 0; id < AppWindowCount; ++id)
        ctx_.Windows.Hide(static_cast<AppWindowId>(id));
    if (tray_ != nullptr)
        tray_->hide();
    event->accept();
    emit closed();
}

bool TFormMain::AbortRunForClose() {
    // Asked once: a second close while the first one's abort is under way goes ahead.
    if (closeUnasked_ || closePending_)
        return true;
    const QMessageBox::StandardButton answer = ctx_.Dialogs->question(
        this, QString::fromStdString(ctx_.Strings->Main.ConversionRunningClose),
        QMessageBox::Abort | QMessageBox::Cancel, QMessageBox::Cancel);
    // The run may have been closed unasked while the question waited.
    return answer == QMessageBox::Abort || closeUnasked_ || closePending_;
}

void TFormMain::CloseUnasked() {
    closeUnasked_ = true;
    close();
    // A box on screen holds up the run under it, and with it the end of the program.
    ctx_.Dialogs->dismissOpenMessage();
}

void TFormMain::FinishPendingClose() {
    if (closePending_ && !ctx_.State->Converting) {
        closePending_ = false;
        close();
    }
}

} // namespace rendomat
