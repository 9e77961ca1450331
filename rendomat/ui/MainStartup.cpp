// Creation and closing of the main window, in the order the program relies on: folders and
// texts first, then the language, the controls, the last session's encoder settings, the
// program settings, the captions and the enabled states; at close the settings file and the
// last-session profile.

#include "common/RB_FileSystem.h"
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
#include "rendomat/ui/InputListModel.h"
#include "rendomat/ui/MainBatchRunner.h"
#include "rendomat/ui/MainListView.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/shared/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSystemTrayIcon>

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
    FillProfileChooser();
    AddCommandLineFile();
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

void TFormMain::ChooseLanguage() {
    firstStart_ = CheckIniFile(ctx_.Params->IniFile);
    ctx_.Params->LanguageIni =
        InitLang(*ctx_.Strings, *ctx_.LangList, LanguageFolders(*ctx_.Params), ctx_.Params->IniFile,
                 firstStart_);
    UpdateDialogFilters();
}

// The folders the file dialogs open first.
void TFormMain::SetDialogFolders() {
    dlgOpenDir_ = ProgramFolder();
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
    LoadSettingsFromIni(ctx_.Params->IniFile, *ctx_.Params, *ctx_.Settings, *ctx_.Encoder,
                        *ctx_.Strings, ScreenSize{screen.width(), screen.height()});
    ApplySettings();
}

void TFormMain::ApplySettings() {
    const ProgramSettings& s = *ctx_.Settings;
    resize(SizeOnScreen(QSize(s.Width, s.Height), minimumSize()));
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

void TFormMain::FinishPendingClose() {
    if (closePending_ && !ctx_.State->Converting) {
        closePending_ = false;
        close();
    }
}

} // namespace rendomat
