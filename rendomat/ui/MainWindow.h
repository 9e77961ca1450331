#pragma once
// The converter's main window: the input list, the output options, the encoder settings in three
// panels, the toolbar, the menus and the tray icon. The window keeps no rule of its own: the
// encoder controls show AppContext::Encoder and the enabled states the encoder rules give for
// it, the list shows AppContext::InputList, and the batch run does the converting. The window is
// the batch run's host; the progress and error windows show the run themselves.
//
// The source is split by topic: MainLayout.cpp (widgets), MainActions.cpp (actions, menus,
// tray, the window's own handlers), MainEncoderControls.cpp (binding of the encoder controls),
// MainList.cpp (list view, drops, selection follow-up), MainLang.cpp (captions),
// MainStartup.cpp (creation and closing), MainBatch.cpp (conversion, export, profiles),
// MainDesktop.cpp (the run on the desktop: tray hint, task-bar entry, notification).

#include "platform/qt/DesktopProgress.h"
#include "rendomat/core/BatchHost.h"
#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/ui/shared/AppContext.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QSystemTrayIcon;
class QTabWidget;
class QToolBar;

namespace rendomat {

class InputListModel;
class TInputListView;
class ProfileChooser;
class MainBatchRunner;
struct BatchRunSettings;
struct TMainModuleStrings;

class TFormMain : public QMainWindow,
                  public BatchHost,
                  public RunProgressWatcher,
                  public TLangObserver {
    Q_OBJECT
public:
    // Runs the start-up steps: fills the context's objects from the program folder, the
    // settings file, the last-session profile and the language files.
    explicit TFormMain(AppContext& context, QWidget* parent = nullptr);
    ~TFormMain() override;

    AppContext& Context() { return ctx_; }

    // --- published operations ---------------------------------------------------------------
    void PrepareControls();
    void SetDefaultParams();
    // Recomputes the enabled, visible and caption states of the controls and actions.
    void InitControls();
    void SetLang(const TAppStrings& strings) override;
    void SetLang();
    // Shows `ctx.Encoder` in the encoder controls (after a profile was loaded into it).
    void WriteEncoderControls();
    // Takes every encoder control's value into `ctx.Encoder`.
    void ReadEncoderControls();
    void AddToList(const std::string& path);
    void LoadProfile(const std::string& path);
    void UpdateCbAudioTrackNo();
    // The settings of a batch run as the controls show them now (the encoder settings are
    // taken into AppContext::Encoder at the same time).
    BatchRunSettings CurrentChoices();

    // The action with the given name (actConvert, ...); null for an unknown name.
    QAction* Action(const QString& name) const;
    bool TrayAvailable() const { return tray_ != nullptr; }
    // What the tray icon's hint says; kept also where the desktop offers no tray.
    QString TrayHint() const { return trayHint_; }
    // Set when the main window was closed and the closing steps ran.
    bool Closed() const { return closed_; }
    // A request from outside to end the program (SIGTERM, SIGHUP): a close that asks nothing.
    // A run going is aborted as by the Abort button, and the program ends once it has stopped.
    void CloseUnasked();

    // --- handlers of the list view (public for the view and for tests) -----------------------
    void lvClick();
    void lvSelectItem();
    // Reordering inside the list: swap the first selected row with `targetRow`.
    void lvDragDrop(int targetRow);
    // Names dropped from a file manager.
    void DropFiles(const std::vector<std::string>& names);
    // Tells which inputs the list refused for their kind (a named pipe, a device...), if any.
    void ShowRefusedInputs();

    // --- BatchHost ------------------------------------------------------------------------------
    void DisableAll() override;
    void EnableAll() override;
    void ShowMessage(const std::string& text) override;
    // Handles pending window events, at most once per kPumpIntervalMs: the run calls it after
    // every encoder line, and a repaint per line would cost far more than the line itself.
    void ProcessMessages() override;
    static constexpr int kPumpIntervalMs = 20;
    void CloseProgram() override;
    bool PowerOff() override;
    void BatchFinished(int done, int failed) override;

    // --- RunProgressWatcher ---------------------------------------------------------------------
    void ApplicationTitleShown(const std::string& title) override;
    void BatchProgressShown(int percent) override;

signals:
    // The closing steps have run; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // MainStartup.cpp
    void FormCreate();
    // The steps of FormCreate, in the order it runs them.
    void SetUpFoldersAndTexts();
    void BuildWindow();
    void ConnectListView();
    void ChooseLanguage();
    void SetDialogFolders();
    void RestoreLastSession();
    void FollowLanguageChanges();
    void AddCommandLineFile();

    void FormClose();
    void LoadSettings();
    // `stored`: the settings file was there (else the window opens at its first-start size).
    void ApplySettings(bool stored);
    void FitLayoutToTexts();
    void CollectSettings();
    std::string ProgramFolder() const;

    // MainLayout.cpp
    void BuildLayout();
    // A widget of the layout by its object name, null when none; the layout's names are
    // indexed once it is built, because the control states look them up on every change.
    QWidget* LayoutWidget(const QString& name) const;
    void IndexLayoutWidgets();
    QWidget* BuildToolBar();
    QWidget* BuildListView();
    QWidget* BuildMidPanel();
    QWidget* BuildBottomPanel();
    QWidget* BuildVideoPanel();
    QWidget* BuildAviPage();
    QWidget* BuildMpgPage();
    QWidget* BuildAudioPanel();
    QWidget* BuildAdvancedPanel();
    QLabel* HeaderLabel(const char* name);
    QLabel* Label(const char* name, const QString& text = {});
    QComboBox* Combo(const char* name, bool editable, int width = 0);
    QCheckBox* Check(const char* name);
    QSpinBox* Spin(const char* name, int minimum, int maximum, int step);
    QGroupBox* Group(const char* name);

    // MainActions.cpp
    void CreateActions();
    QAction* NewAction(const char* name, const QKeySequence& shortcut = {});
    void CreateMenus();
    void CreateTray();
    void SetCommandImages();
    void SetTrayHint(const QString& hint);
    void EndOfRun();
    void ConnectActions();
    void actShowHideMainWindowExecute();
    void actMinimizeToTrayExecute();
    void actShowHideBottomPanelExecute();
    void actBrowseOutDirExecute();
    void actExploreOutDirExecute();
    void actEscExecute();
    void actShowHideFileInfoExecute();
    void tiClick();
    void OpenLink(const std::string& target);
    std::string OutDirOrProgramFolder() const;

    // MainEncoderControls.cpp
    void ConnectEncoderControls();
    void EncoderControlChanged(bool refresh);
    void ApplyControlStates();
    void ApplyActionStates();
    void FillCombo(QComboBox* box, const std::vector<std::string>& items);
    void tbAudioVolumeChange();
    void btnInfoAudioBitratesClick();
    void SpeedButton1Click();
    std::vector<std::string> ResolutionEntries() const;

    // MainList.cpp
    int FirstSelectedRow() const;
    std::vector<int> SelectedRows() const;
    std::string RowPath(int row) const;
    void SelectRow(int row);
    void actAddFilesExecute();
    void actRemoveCheckedExecute();
    void actLoadFileListExecute();
    void actSaveFileListExecute();
    void actExploreDirectoryExecute();
    void actShowCmdLineExecute(bool fromList);
    void RefreshFileInfo(int row);
    // What follows a change of the selection: the audio tracks, the preview, File information.
    void FollowSelectedRow();
    std::string AddFilesDir() const;

    // MainLang.cpp
    void SetActionText(const char* name, const std::string& text);
    void SetComboItem(QComboBox* box, int index, const std::string& text);
    QComboBox* NamedCombo(const char* name) const;
    void SetCaption(const char* name, const std::string& text);
    // The steps of SetLang, in the order it runs them.
    void TranslateAutoEntries(const TMainModuleStrings& s);
    void TranslateInterlacing(const TMainModuleStrings& s);
    void TranslateProfileChooser(const TMainModuleStrings& s);
    void UpdateDialogFilters();
    void TranslateMenusAndColumns(const TMainModuleStrings& s);
    void TranslateActions(const TMainModuleStrings& s);
    void TranslateOutputOptions(const TMainModuleStrings& s);
    void TranslateEncoderPanels(const TMainModuleStrings& s);
    void TranslateToolBar(const TMainModuleStrings& s);
    void TranslateListEntries(const TMainModuleStrings& s);

    // MainBatch.cpp
    void actConvertExecute();
    void actSaveBATExecute();
    void actLoadProfileExecute();
    void actSaveProfileExecute();
    void actLoadSelectedProfileExecute();
    void actSetDefaultEncoderSettingsExecute();
    void cbProfileChange();
    void FillProfileChooser();
    void AfterProfileLoaded();
    void RunGuarded(const std::function<void()>& work);
    void FinishPendingClose();
    // Whether a close that finds a run going may abort it; asks unless the close was unasked.
    bool AbortRunForClose();

    AppContext& ctx_;
    std::unique_ptr<MainBatchRunner> batch_;
    std::unique_ptr<ProfileChooser> profiles_;
    InputListModel* model_ = nullptr;
    TInputListView* lv_ = nullptr;
    std::map<QString, QAction*> actions_;
    QSystemTrayIcon* tray_ = nullptr;
    QString trayHint_;
    // The run's progress on the task-bar entry of the menu entry's desktop file.
    morvek::platform::DesktopProgress desktop_{QStringLiteral("example.morvek.rendomat.desktop")};
    QMenu* popLv_ = nullptr;
    QMenu* popTi_ = nullptr;

    QToolBar* tbMain_ = nullptr;
    QWidget* pnMid_ = nullptr;
    QWidget* pnBottom_ = nullptr;
    QWidget* pnLeft_ = nullptr;
    QWidget* pnAudio_ = nullptr;
    QWidget* pnRight_ = nullptr;
    QTabWidget* pcVideoFormat_ = nullptr;
    QScrollArea* sboxAdvanced_ = nullptr;
    QLabel* lblUrl_ = nullptr;
    QLabel* lblAudioVolume_ = nullptr;
    QLabel* lblMpgInfo_ = nullptr;
    QComboBox* cbProfile_ = nullptr;
    QComboBox* cbOutputExists_ = nullptr;
    QComboBox* cbAfterConversion_ = nullptr;
    QRadioButton* rbOutDirIsInDir_ = nullptr;
    QRadioButton* rbOutDir_ = nullptr;
    QLineEdit* edOutDir_ = nullptr;
    QPlainTextEdit* meParams_ = nullptr;
    QSlider* tbAudioVolume_ = nullptr;
    std::map<QString, QComboBox*> combos_;
    std::map<QString, QCheckBox*> checks_;
    std::map<QString, QSpinBox*> spins_;
    // By object name; null for a name more than one widget has.
    std::map<QString, QWidget*> layoutWidgets_;

    // Initial folders of the file dialogs.
    std::string dlgOpenDir_;
    std::string dlgFileListDir_;
    std::string dlgSaveBATDir_;
    std::string dlgProfileDir_;
    // The toolkit filter of each file dialog, by dialog name (dlgOpen, dlgSaveBAT, ...).
    std::map<std::string, QString> filters_;

    bool firstStart_ = true;
    // No settings file: the window takes its first-start size once its texts are set.
    bool fitFirstStart_ = false;
    // When the run last handled window events: the pump runs at most once per
    // kPumpIntervalMs, so that fast encoder output is not repainted line by line.
    std::int64_t lastPumpMs_ = -1;
    bool closePending_ = false;
    bool closeUnasked_ = false; // the close comes from outside: no question
    bool poweringOff_ = false;  // PowerOff waits for the system's answer
    bool commandImagesSet_ = false;
    bool closed_ = false;
    // Set between DisableAll and EnableAll: the refresh leaves every action disabled.
    bool runDisabled_ = false;
};

} // namespace rendomat
