// The main window as the batch run's host, the Convert and Save BAT commands, and the encoder
// profile commands.

#include "platform/Shell.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/ExportScript.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/persistence/ProfileActions.h"
#include "rendomat/persistence/ProfileCatalogue.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/FileTooLargeNotice.h"
#include "rendomat/ui/MainBatchRunner.h"
#include "rendomat/ui/MainDialogs.h"
#include "rendomat/ui/MainListView.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/shared/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

#include <atomic>
#include <thread>

namespace rendomat {

// --- the run's choices ------------------------------------------------------------------------

BatchRunSettings TFormMain::CurrentChoices() {
    // The controls are read into ctx_.Encoder first, so the copy below holds what the window
    // shows.
    ReadEncoderControls();
    BatchRunSettings settings;
    settings.Encoder = *ctx_.Encoder;
    // currentIndex is -1 when the combo has no current item; clamping gives 0, the automatic track
    // entry.
    settings.AudioTrackIndex =
        std::max(0, combos_.at(QStringLiteral("cbAudioTrackNo"))->currentIndex());
    settings.ResolutionEntries = ResolutionEntries();
    settings.OutDirIsInDir = rbOutDirIsInDir_->isChecked();
    settings.OutDir = edOutDir_->text().toStdString();
    settings.OutputExists = cbOutputExists_->currentIndex();
    settings.AfterConversion = cbAfterConversion_->currentIndex();
    return settings;
}

// Only errors derived from std::exception become a message box; any other throw passes through.
void TFormMain::RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    }
}

// Ignored while a run is going. Because RunGuarded catches the run's errors, EndOfRun follows
// whether Convert succeeded or threw.
void TFormMain::actConvertExecute() {
    if (ctx_.State->Converting)
        return;
    const BatchRunSettings settings = CurrentChoices();
    RunGuarded([&] { batch_->Convert(settings); });
    EndOfRun();
}

void TFormMain::actSaveBATExecute() {
    if (ctx_.State->Converting)
        return;
    const QString filter = filters_.at("dlgSaveBAT");
    FileDialogRequest request{QString(), QString::fromStdString(dlgSaveBATDir_),
                              filter,    FirstQtFilter(filter),
                              QString(), true};
    QString chosenFilter;
    // An empty name means the dialog was cancelled; then no script is written and EndOfRun is not
    // called.
    const QString name = ctx_.Dialogs->getSaveFileName(this, request, &chosenFilter);
    if (name.isEmpty())
        return;
    // The filter picked in the dialog, not only the typed name, decides the script kind of the
    // target.
    const ExportTarget target =
        ExportTargetFor(name.toStdString(), ScriptKindForFilter(chosenFilter.toStdString()));
    const BatchRunSettings settings = CurrentChoices();
    RunGuarded([&] { batch_->SaveScript(settings, target); });
    EndOfRun();
}

// The run showed its percentage in the tray hint; at rest the hint names the product again, as
// it did at start-up.
void TFormMain::EndOfRun() {
    // Called after both Convert and Save BAT, once the run has returned or thrown.
    SetTrayHint(QString::fromLatin1(ProductName));
    FinishPendingClose();
}

// --- profiles -----------------------------------------------------------------------------------

namespace {

// Collects the folders and captions the profile functions need from Params and Strings.
ProfilePlaces Places(const AppContext& ctx) {
    ProfilePlaces places;
    places.ProfilesDir = ctx.Params->ProfilesDir;
    places.LastSessionProfile = ctx.Params->LastSessionProfile;
    places.ShippedProfilesDir = ctx.Params->ShippedProfilesDir;
    places.LastSessionText = ctx.Strings->Main.cbProfile_TheLastSessionSettings;
    places.DefaultsText = ctx.Strings->Main.cbProfile_DefaultSettings;
    return places;
}

} // namespace

// profiles_ is refilled first. The combo is then rebuilt under UpdatingControlsScope so
// cbProfileChange, which returns at once while ctx_.UpdatingControls is set, loads nothing while
// items are added and the index is set.
void TFormMain::FillProfileChooser() {
    const ProfilePlaces places = Places(ctx_);
    profiles_->GetProfiles(places.ProfilesDir, places.LastSessionProfile, places.LastSessionText,
                           places.DefaultsText, places.ShippedProfilesDir);
    UpdatingControlsScope updating(ctx_);
    cbProfile_->clear();
    for (const std::string& item : profiles_->Items())
        cbProfile_->addItem(QString::fromStdString(item));
    cbProfile_->setCurrentIndex(profiles_->SelectedIndex());
}

// Writes the loaded settings back into the controls. The chooser follows profiles_ only when that
// index exists in the combo, and the change is made under the scope so it does not load again.
void TFormMain::AfterProfileLoaded() {
    WriteEncoderControls();
    {
        UpdatingControlsScope updating(ctx_);
        if (profiles_->SelectedIndex() < cbProfile_->count())
            cbProfile_->setCurrentIndex(profiles_->SelectedIndex());
    }
    InitControls();
}

// The size notice comes before loading. A load error ends in a message box, and AfterProfileLoaded
// still refreshes the controls.
void TFormMain::LoadProfile(const std::string& path) {
    TellIfTooLarge(*ctx_.Dialogs, this, *ctx_.Strings, path);
    ReadEncoderControls();
    RunGuarded([&] {
        rendomat::LoadProfile(path, *ctx_.Encoder,
                              combos_.at(QStringLiteral("cbResolution"))->count());
    });
    AfterProfileLoaded();
}

// The controls are read first so the encoder settings match the window. A cancelled or failed load
// returns without touching the controls.
void TFormMain::actLoadProfileExecute() {
    ReadEncoderControls();
    MainProfileDialogs dialogs(*ctx_.Dialogs, this, dlgProfileDir_, filters_.at("dlgOpenProfile"),
                               filters_.at("dlgSaveProfile"));
    bool loaded = false;
    RunGuarded([&] {
        loaded = rendomat::actLoadProfile(dialogs, *ctx_.Encoder,
                                          combos_.at(QStringLiteral("cbResolution"))->count());
    });
    if (!loaded)
        return;
    // Here the size notice comes after the load, for the file picked in the dialog.
    TellIfTooLarge(*ctx_.Dialogs, this, *ctx_.Strings, dialogs.ChosenToLoad());
    AfterProfileLoaded();
}

// After a save the chooser is rebuilt from profiles_, whose items the save may have changed.
void TFormMain::actSaveProfileExecute() {
    ReadEncoderControls();
    MainProfileDialogs dialogs(*ctx_.Dialogs, this, dlgProfileDir_, filters_.at("dlgOpenProfile"),
                               filters_.at("dlgSaveProfile"));
    bool saved = false;
    RunGuarded([&] {
        saved = rendomat::actSaveProfile(dialogs, *ctx_.Encoder, *profiles_, Places(ctx_));
    });
    if (!saved)
        return;
    UpdatingControlsScope updating(ctx_);
    cbProfile_->clear();
    for (const std::string& item : profiles_->Items())
        cbProfile_->addItem(QString::fromStdString(item));
    cbProfile_->setCurrentIndex(profiles_->SelectedIndex());
}

// profiles_ is told the combo's choice before the size notice, so SelectedProfilePath names the
// chosen profile.
void TFormMain::actLoadSelectedProfileExecute() {
    ReadEncoderControls();
    profiles_->Select(cbProfile_->currentIndex());
    TellIfTooLarge(*ctx_.Dialogs, this, *ctx_.Strings,
                   SelectedProfilePath(*profiles_, Places(ctx_)));
    RunGuarded([&] {
        rendomat::actLoadSelectedProfile(*profiles_, *ctx_.Encoder, Places(ctx_),
                                         ctx_.Strings->Main.Auto,
                                         combos_.at(QStringLiteral("cbResolution"))->count());
    });
    AfterProfileLoaded();
}

// Acts only on the user's choice; changes made under UpdatingControlsScope return here at once.
void TFormMain::cbProfileChange() {
    if (ctx_.UpdatingControls)
        return;
    ReadEncoderControls();
    profiles_->Select(cbProfile_->currentIndex());
    TellIfTooLarge(*ctx_.Dialogs, this, *ctx_.Strings,
                   SelectedProfilePath(*profiles_, Places(ctx_)));
    rendomat::cbProfileChange(*profiles_, *ctx_.Encoder, Places(ctx_), ctx_.Strings->Main.Auto,
                              combos_.at(QStringLiteral("cbResolution"))->count());
    AfterProfileLoaded();
}

// Entry 1 is selected in profiles_ and, when the combo holds it, in cbProfile_. The scope keeps
// that change from loading entry 1 again.
void TFormMain::actSetDefaultEncoderSettingsExecute() {
    SetDefaultParams();
    profiles_->Select(1);
    {
        UpdatingControlsScope updating(ctx_);
        if (cbProfile_->count() > 1)
            cbProfile_->setCurrentIndex(1);
    }
    InitControls();
}

// --- BatchHost ----------------------------------------------------------------------------------

void TFormMain::DisableAll() {
    // Disables the panels and every action made by NewAction, so during a run their shortcuts, Esc
    // and Exit among them, do not fire.
    runDisabled_ = true;
    for (QWidget* panel : {static_cast<QWidget*>(tbMain_), static_cast<QWidget*>(lv_), pnMid_,
                           pnLeft_, pnAudio_, pnRight_})
        panel->setEnabled(false);
    for (auto& [name, action] : actions_)
        action->setEnabled(false);
}

// InitControls comes after the blanket enable so the per-command states are set on top of it.
void TFormMain::EnableAll() {
    runDisabled_ = false;
    // Every end of a run comes here, also one that ended early: the task-bar entry stops too.
    desktop_.HideProgress();
    for (QWidget* panel : {static_cast<QWidget*>(tbMain_), static_cast<QWidget*>(lv_), pnMid_,
                           pnLeft_, pnAudio_, pnRight_})
        panel->setEnabled(true);
    for (auto& [name, action] : actions_)
        action->setEnabled(true);
    InitControls();
}

void TFormMain::ShowMessage(const std::string& text) {
    ctx_.Dialogs->warning(this, QString::fromStdString(text));
}

// Pumps at most once per kPumpIntervalMs. For example, with an interval of 50 and a last pump at
// 1000 ms, a call at 1030 returns and one at 1060 pumps. A negative lastPumpMs_ means no pump yet,
// and a clock that went backwards pumps at once.
void TFormMain::ProcessMessages() {
    // Events wait at most one interval; the run also calls this while the encoder is silent.
    const std::int64_t now = NowMs();
    if (lastPumpMs_ >= 0 && now >= lastPumpMs_ && now - lastPumpMs_ < kPumpIntervalMs)
        return;
    lastPumpMs_ = now;
    QApplication::processEvents(QEventLoop::AllEvents);
}

// Only records the request; the window is not closed here.
void TFormMain::CloseProgram() {
    closePending_ = true;
}

bool TFormMain::PowerOff() {
    // The system may take up to a minute to answer. The request runs on a thread of its own
    // while the windows keep painting; they take no input meanwhile, so nothing starts a run
    // under the one that is ending, and a close asked for waits until the answer is in.
    QEventLoop wait;
    // Atomic because the worker thread writes it while this thread waits.
    std::atomic<bool> accepted = false;
    poweringOff_ = true;
    std::thread request([&] {
        accepted = morvek::platform::ShutdownWindows();
        // The quit is queued into this thread's loop. If the thread ends before exec starts, the
        // queued quit is still delivered once the loop runs.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    });
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // Joined before the locals go out of scope, since the thread's lambda refers to them.
    request.join();
    poweringOff_ = false;
    return accepted;
}

} // namespace rendomat
