// The encoder controls bound to AppContext::Encoder in both directions, the enabled states the
// encoder rules give for it, and the enabled states of the actions.

#include "platform/Paths.h"
#include "platform/Shell.h"
#include "rendomat/core/AudioBitrateTable.h"
#include "rendomat/core/ControlStates.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/EncoderSettingsLists.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/InputListActions.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/settings/EncoderSettings.h"
#include "rendomat/ui/MainListView.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/shared/DialogService.h"

#include "common/RB_FileSystem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace rendomat {

namespace {

// Ties a combo box, by object name, to an int setting chosen by list position. The accessor
// returns a reference, so one entry serves three places: writing the control, reading it back, and
// connecting its signal.
struct IndexField {
    const char* control;
    int& (*field)(EncoderSettings&);
    bool refresh; // the change handler refreshes the enabled states
};
// Captureless lambdas convert to the plain function pointers the structs hold. Every name must
// match a box created by Combo, because each lookup goes through combos_.at(). Refresh is set for
// the codec, MPG format, audio codec and resolution boxes, whose changes alter what the other
// controls allow.
const IndexField kIndexFields[] = {
    {"cbAviVideoCodec", [](EncoderSettings& s) -> int& { return s.AVI.VideoCodec; }, true},
    {"cbMpgVideo", [](EncoderSettings& s) -> int& { return s.MPG.VideoFormat; }, true},
    {"cbMpegVersion", [](EncoderSettings& s) -> int& { return s.MPG.MPEGVersion; }, false},
    {"cbAudioCodec", [](EncoderSettings& s) -> int& { return s.AUDIO.AudioCodec; }, true},
    {"cbAudioChannels", [](EncoderSettings& s) -> int& { return s.AUDIO.AudioChannels; }, false},
    {"cbResolution", [](EncoderSettings& s) -> int& { return s.ADVANCED.Resolution; }, true},
    {"cbInterlacing", [](EncoderSettings& s) -> int& { return s.ADVANCED.Interlacing; }, false},
};

// Editable boxes whose typed text is itself the setting, such as a bitrate or frame rate. ShowText
// writes them and currentText reads them back unchanged.
struct TextField {
    const char* control;
    std::string& (*field)(EncoderSettings&);
};
const TextField kTextFields[] = {
    {"cbAviVideoBitrate", [](EncoderSettings& s) -> std::string& { return s.AVI.VideoBitrate; }},
    {"cbAviVideoFPS", [](EncoderSettings& s) -> std::string& { return s.AVI.VideoFPS; }},
    {"cbAviVideoThreads", [](EncoderSettings& s) -> std::string& { return s.AVI.EncoderThreads; }},
    {"cbMpgVideoBitrate", [](EncoderSettings& s) -> std::string& { return s.MPG.VideoBitrate; }},
    {"cbMpgVideoFPS", [](EncoderSettings& s) -> std::string& { return s.MPG.VideoFPS; }},
    {"cbAudioBitrate", [](EncoderSettings& s) -> std::string& { return s.AUDIO.AudioBitrate; }},
    {"cbAudioSampling", [](EncoderSettings& s) -> std::string& { return s.AUDIO.AudioSampling; }},
    {"cbVideoTag", [](EncoderSettings& s) -> std::string& { return s.ADVANCED.VideoTag; }},
};

// Check boxes mapped to bool settings; ConnectEncoderControls makes every toggle refresh the
// enabled states.
struct BoolField {
    const char* control;
    bool& (*field)(EncoderSettings&);
};
const BoolField kBoolFields[] = {
    {"chAviVideo2Pass", [](EncoderSettings& s) -> bool& { return s.AVI.Video2Pass; }},
    {"chAviVideoDontCopy", [](EncoderSettings& s) -> bool& { return s.AVI.DoNotCopyVideo; }},
    {"chMpgVideo2Pass", [](EncoderSettings& s) -> bool& { return s.MPG.Video2Pass; }},
    {"chMpgVideoDontCopy", [](EncoderSettings& s) -> bool& { return s.MPG.DoNotCopyVideo; }},
    {"chAudioDontCopy", [](EncoderSettings& s) -> bool& { return s.AUDIO.DoNotCopyAudio; }},
    {"chVideoFourcc", [](EncoderSettings& s) -> bool& { return s.ADVANCED.ForceVideoTag; }},
};

// Spin boxes for the custom size and cropping. Their ranges are set where Spin creates them, and
// QSpinBox clamps a value outside the range. For example, a stored width of 6000 shows as 5000,
// and the next ReadEncoderControls stores 5000.
struct IntField {
    const char* control;
    int& (*field)(EncoderSettings&);
};
const IntField kIntFields[] = {
    {"edResWidth", [](EncoderSettings& s) -> int& { return s.ADVANCED.ResWidth; }},
    {"edResHeight", [](EncoderSettings& s) -> int& { return s.ADVANCED.ResHeight; }},
    {"edCropTop", [](EncoderSettings& s) -> int& { return s.ADVANCED.CropTop; }},
    {"edCropBottom", [](EncoderSettings& s) -> int& { return s.ADVANCED.CropBottom; }},
    {"edCropLeft", [](EncoderSettings& s) -> int& { return s.ADVANCED.CropLeft; }},
    {"edCropRight", [](EncoderSettings& s) -> int& { return s.ADVANCED.CropRight; }},
};

// Shows `text` in an editable box, on the entry that reads the same (ignoring case) when there
// is one, so that an Auto value also selects the Auto entry.
void ShowText(QComboBox* box, const std::string& text) {
    const QString value = QString::fromStdString(text);
    const int index = box->findText(value, Qt::MatchFixedString);
    if (index >= 0)
        box->setCurrentIndex(index);
    // This comes after setCurrentIndex, which replaces the edit text with the entry's own text.
    // The setting's exact spelling is what stays shown, for example auto rather than Auto. With no
    // matching entry the index is left unchanged and only the text is set.
    box->setEditText(value);
}

} // namespace

// Replaces every entry. Selecting index 0 gives a non-empty box a defined selection, while an
// empty list leaves the index at -1.
void TFormMain::FillCombo(QComboBox* box, const std::vector<std::string>& items) {
    box->clear();
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

// Returns the texts from ResolutionIndex::FirstListEntry to the last entry, in box order, so the
// count is the box's count minus FirstListEntry.
std::vector<std::string> TFormMain::ResolutionEntries() const {
    std::vector<std::string> entries;
    const QComboBox* box = combos_.at(QStringLiteral("cbResolution"));
    for (int i = ResolutionIndex::FirstListEntry; i < box->count(); ++i)
        entries.push_back(box->itemText(i).toStdString());
    return entries;
}

// Fills every choice list, then sets the output folder and the starting selections. All of it runs
// under UpdatingControlsScope, so the many index changes it causes reach EncoderControlChanged
// while ctx_.UpdatingControls is set and do not overwrite the settings.
void TFormMain::PrepareControls() {
    UpdatingControlsScope updating(ctx_);
    const EncoderListTexts texts = EncoderListTextsFrom(*ctx_.Strings);
    EncoderValueLists lists;
    try {
        lists =
            PrepareControlLists(texts, ctx_.Params->ResolutionsFile, ctx_.Params->FourccTagsFile);
    } catch (const std::exception& error) {
        // An unreadable data file is reported, and the built-in lists serve instead.
        ctx_.Dialogs->warning(this, QString::fromStdString(error.what()));
        // The fallback call sits outside the try, so an exception from the built-in lists is not
        // caught here.
        lists = PrepareControlLists(texts, BuiltInResolutions(), BuiltInVideoTags());
    }
    // Each pair points into lists, which lives until the function returns, so no vector is copied.
    const std::pair<const char*, const std::vector<std::string>*> fills[] = {
        {"cbAviVideoThreads", &lists.cbAviVideoThreads},
        {"cbAudioTrackNo", &lists.cbAudioTrackNo},
        {"cbInterlacing", &lists.cbInterlacing},
        {"cbMpegVersion", &lists.cbMpegVersion},
        {"cbMpgVideo", &lists.cbMpgVideo},
        {"cbResolution", &lists.cbResolution},
        {"cbAudioChannels", &lists.cbAudioChannels},
        {"cbAudioSampling", &lists.cbAudioSampling},
        {"cbAfterConversion", &lists.cbAfterConversion},
        {"cbOutputExists", &lists.cbOutputExists},
        {"cbVideoTag", &lists.cbVideoTag},
        {"cbAviVideoBitrate", &lists.cbAviVideoBitrate},
        {"cbMpgVideoBitrate", &lists.cbMpgVideoBitrate},
        {"cbAviVideoFPS", &lists.cbAviVideoFPS},
        {"cbMpgVideoFPS", &lists.cbMpgVideoFPS},
        {"cbAviVideoCodec", &lists.cbAviVideoCodec},
        {"cbAudioCodec", &lists.cbAudioCodec},
        {"cbAudioBitrate", &lists.cbAudioBitrate},
    };
    for (const auto& [name, items] : fills)
        FillCombo(combos_.at(QString::fromLatin1(name)), *items);
    // The output folder starts at the desktop. ApplyActionStates enables the edit only while
    // rbOutDir_ is checked.
    edOutDir_->setText(QString::fromStdString(morvek::platform::DesktopDirectory()));
    // Clears the tag box's text after filling, so no tag shows until a setting writes one.
    combos_.at(QStringLiteral("cbVideoTag"))->setEditText(QString());
    // The AVI codec starts on AviCodecIndex::H264 instead of the index 0 that FillCombo selected.
    combos_.at(QStringLiteral("cbAviVideoCodec"))->setCurrentIndex(AviCodecIndex::H264);
}

void TFormMain::SetDefaultParams() {
    {
        // The braces end this scope before InitControls opens its own. The defaults are written to
        // the controls with change handling off, and the enabled states are recomputed afterwards.
        UpdatingControlsScope updating(ctx_);
        const std::string& autoText = ctx_.Strings->Main.Auto;
        combos_.at(QStringLiteral("cbAudioTrackNo"))->setCurrentIndex(0);
        // Qualified so that it calls the free function resetting *ctx_.Encoder, not this member.
        rendomat::SetDefaultParams(*ctx_.Encoder, autoText);
        lblMpgInfo_->clear();
        // Entry 0 of these two boxes is relabelled with the Auto text before the settings are
        // shown.
        for (const char* name : {"cbAudioBitrate", "cbAudioSampling"})
            SetComboItem(combos_.at(QString::fromLatin1(name)), 0, autoText);
        WriteEncoderControls();
    }
    InitControls();
}

// Writes every table-driven field, then the volume, the extra parameters and the format tab, from
// *ctx_.Encoder into the controls. The scope stops each resulting signal from calling
// ReadEncoderControls midway, which would read half-written controls back into the settings.
void TFormMain::WriteEncoderControls() {
    UpdatingControlsScope updating(ctx_);
    EncoderSettings& s = *ctx_.Encoder;
    for (const IndexField& f : kIndexFields)
        combos_.at(QString::fromLatin1(f.control))->setCurrentIndex(f.field(s));
    for (const TextField& f : kTextFields)
        ShowText(combos_.at(QString::fromLatin1(f.control)), f.field(s));
    for (const BoolField& f : kBoolFields)
        checks_.at(QString::fromLatin1(f.control))->setChecked(f.field(s));
    for (const IntField& f : kIntFields)
        spins_.at(QString::fromLatin1(f.control))->setValue(f.field(s));
    tbAudioVolume_->setValue(s.AUDIO.Volume);
    // setValue emits nothing when the value is unchanged, so the label is refreshed directly.
    tbAudioVolumeChange();
    meParams_->setPlainText(QString::fromStdString(JoinMemoLines(s.ADVANCED.AdditionalParams)));
    // Tab 1 is the MPG page and tab 0 the AVI page, the order BuildVideoPanel adds them in.
    pcVideoFormat_->setCurrentIndex(IsMpg(s) ? 1 : 0);
}

void TFormMain::ReadEncoderControls() {
    EncoderSettings& s = *ctx_.Encoder;
    // A box showing what a preset decides, not its setting, keeps the setting for later.
    const ControlStates shown = InitControlStates(s, ctx_.Strings->Main.MpgUserSettings);
    // A box listed in ShownIndexes shows a preset's index rather than its setting. For example, if
    // the preset shows 2 and the setting is 5, the setting keeps 5; if the setting is already 2,
    // the box is read normally.
    for (const IndexField& f : kIndexFields) {
        const auto rule = shown.ShownIndexes.find(f.control);
        if (rule != shown.ShownIndexes.end() && rule->second != f.field(s))
            continue;
        f.field(s) = combos_.at(QString::fromLatin1(f.control))->currentIndex();
    }
    for (const TextField& f : kTextFields)
        f.field(s) = combos_.at(QString::fromLatin1(f.control))->currentText().toStdString();
    for (const BoolField& f : kBoolFields)
        f.field(s) = checks_.at(QString::fromLatin1(f.control))->isChecked();
    for (const IntField& f : kIntFields)
        f.field(s) = spins_.at(QString::fromLatin1(f.control))->value();
    s.AUDIO.Volume = tbAudioVolume_->value();
    // The memo's text is split into lines, the counterpart of the JoinMemoLines used when writing.
    s.ADVANCED.AdditionalParams = SplitMemoLines(meParams_->toPlainText().toStdString());
    // Any tab index other than 1 counts as AVI.
    s.MAIN.OutputFormat =
        pcVideoFormat_->currentIndex() == 1 ? OutputFormatKind::MPG : OutputFormatKind::AVI;
}

// Every control signal ends here. It does nothing while ctx_.UpdatingControls is set; otherwise it
// re-reads all settings. With refresh, InitControls then recomputes the states, whose index
// changes run under their own scope.
void TFormMain::EncoderControlChanged(bool refresh) {
    if (ctx_.UpdatingControls)
        return;
    ReadEncoderControls();
    if (refresh)
        InitControls();
}

// Must run after BuildLayout has created the controls, since every lookup needs its named widget.
// Refresh is copied out of the table entry so that the lambda captures a plain bool.
void TFormMain::ConnectEncoderControls() {
    for (const IndexField& f : kIndexFields) {
        const bool refresh = f.refresh;
        connect(combos_.at(QString::fromLatin1(f.control)), &QComboBox::currentIndexChanged, this,
                [this, refresh] { EncoderControlChanged(refresh); });
    }
    for (const TextField& f : kTextFields)
        connect(combos_.at(QString::fromLatin1(f.control)), &QComboBox::currentTextChanged, this,
                [this] { EncoderControlChanged(false); });
    for (const BoolField& f : kBoolFields)
        connect(checks_.at(QString::fromLatin1(f.control)), &QCheckBox::toggled, this,
                [this] { EncoderControlChanged(true); });
    for (const IntField& f : kIntFields)
        connect(spins_.at(QString::fromLatin1(f.control)), &QSpinBox::valueChanged, this,
                [this] { EncoderControlChanged(false); });
    // The volume label updates even while controls are being updated; only the settings read is
    // skipped then.
    connect(tbAudioVolume_, &QSlider::valueChanged, this, [this] {
        tbAudioVolumeChange();
        EncoderControlChanged(false);
    });
    connect(meParams_, &QPlainTextEdit::textChanged, this,
            [this] { EncoderControlChanged(false); });
    connect(pcVideoFormat_, &QTabWidget::currentChanged, this,
            [this] { EncoderControlChanged(true); });
    // activated is emitted only by a user's choice, so filling or relabelling cbProfile_ in code
    // does not load a profile.
    connect(cbProfile_, &QComboBox::activated, this, [this] { cbProfileChange(); });
}

void TFormMain::tbAudioVolumeChange() {
    lblAudioVolume_->setText(QString::fromStdString(AudioVolumeLabel(tbAudioVolume_->value())));
}

void TFormMain::btnInfoAudioBitratesClick() {
    const std::string& file = ctx_.Params->AudioBitratesFile;
    WriteAudioBitratesInfo(file); // a read-only data folder still shows an older file
    // The file is opened only if it exists after the write attempt.
    if (morvek::FileExists(file))
        OpenLink(file);
}

// Recomputes enabled, visible and caption states under a scope, because ApplyControlStates sets
// box indexes that would otherwise be read back as settings.
void TFormMain::InitControls() {
    UpdatingControlsScope updating(ctx_);
    ApplyControlStates();
    ApplyActionStates();
}

// Applies enabled, visible and caption states, then the indexes that presets decide.
// ReadEncoderControls skips those boxes, so the forced indexes do not overwrite the stored
// settings.
void TFormMain::ApplyControlStates() {
    const ControlStates states =
        InitControlStates(*ctx_.Encoder, ctx_.Strings->Main.MpgUserSettings);
    for (const auto& [name, state] : states.Controls) {
        auto* widget = LayoutWidget(QString::fromStdString(name));
        if (widget == nullptr)
            continue; // the up-downs are part of their spin boxes
        widget->setEnabled(state.Enabled);
        widget->setHidden(!state.Visible);
    }
    for (const auto& [name, caption] : states.Captions)
        if (auto* label = qobject_cast<QLabel*>(LayoutWidget(QString::fromStdString(name))))
            label->setText(QString::fromStdString(caption));
    for (const auto& [name, index] : states.ShownIndexes)
        combos_.at(QString::fromStdString(name))->setCurrentIndex(index);
}

void TFormMain::ApplyActionStates() {
    const InputListActionStates states = GetInputListActionStates(
        *ctx_.InputList, FirstSelectedRow(), ctx_.Strings->Main.actExploreDirectory);
    const std::pair<const char*, bool> enabled[] = {
        {"actConvert", states.Convert},
        {"actSaveBAT", states.SaveBAT},
        {"actRemoveChecked", states.RemoveChecked},
        {"actCheckAll", states.CheckAll},
        {"actInvertSelection", states.InvertSelection},
        {"actShowHideFileInfo", states.ShowHideFileInfo},
        {"actExploreDirectory", states.ExploreDirectory},
    };
    // While runDisabled_ is set, every list action is disabled, whatever GetInputListActionStates
    // allows.
    for (const auto& [name, on] : enabled)
        Action(QString::fromLatin1(name))->setEnabled(on && !runDisabled_);
    SetActionText("actExploreDirectory", states.ExploreDirectoryCaption);
    // The tray action's text matches the window's visibility only as of this call.
    SetActionText("actShowHideMainWindow", isVisible() ? ctx_.Strings->Main.actMinimizeToTray
                                                       : ctx_.Strings->Main.actShowMainWindow);
    // The folder edit and its two actions follow the own-folder radio button. The edit alone
    // ignores runDisabled_.
    const bool ownFolder = rbOutDir_->isChecked();
    edOutDir_->setEnabled(ownFolder);
    Action(QStringLiteral("actBrowseOutDir"))->setEnabled(ownFolder && !runDisabled_);
    Action(QStringLiteral("actExploreOutDir"))->setEnabled(ownFolder && !runDisabled_);
}

} // namespace rendomat
