// The captions of the main window from the strings table. Choice lists are relabelled in place
// and keep their selection.

#include "common/RB_Conversion.h"
#include "common/RB_Strings.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/InputFileTypes.h"
#include "rendomat/persistence/ProfileCatalogue.h"
#include "rendomat/ui/InputListModel.h"
#include "rendomat/ui/MainDialogs.h"
#include "rendomat/ui/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace rendomat {

namespace {

// Short form for the many std::string to QString conversions in this file.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// True when the trimmed text parses as a 64-bit integer: " 128 " counts, while "128k" and an Auto
// word do not.
bool IsWholeNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

// Accepts a decimal with either separator, so "29,97" is read as 29.97 and counts. A value of
// exactly -1 is treated here as not a number.
bool ReadsAsNumber(const QString& text) {
    QString value = text.trimmed();
    value.replace(',', '.');
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number != -1.0;
}

} // namespace

// Sets the text and the tooltip together. The action is used without a null check, so the name
// must exist.
void TFormMain::SetActionText(const char* name, const std::string& text) {
    QAction* action = Action(QString::fromLatin1(name));
    action->setText(Q(text));
    action->setToolTip(Q(text));
}

// Relabels one entry without moving the selection. An index past the end is ignored, and the
// current index is restored after setItemText before the edit text is chosen.
void TFormMain::SetComboItem(QComboBox* box, int index, const std::string& text) {
    if (index >= box->count())
        return;
    const int selected = box->currentIndex();
    const QString shown = box->currentText();
    // Whether the box showed this entry is taken before relabelling, since afterwards the old text
    // is gone. For example, a box showing Auto whose entry 0 becomes Automatisch then shows
    // Automatisch, while a box showing 192 keeps 192.
    const bool showsEntry = box->itemText(index) == shown;
    box->setItemText(index, Q(text));
    box->setCurrentIndex(selected);
    // What the user typed into an editable box stays; only the entry's own text is replaced.
    if (box->isEditable())
        box->setEditText(showsEntry ? Q(text) : shown);
}

void TFormMain::SetLang() {
    SetLang(*ctx_.Strings);
}

// Runs under UpdatingControlsScope, so relabelling triggers no settings reads. The single
// ReadEncoderControls at the end then stores what the boxes show.
void TFormMain::SetLang(const TAppStrings& strings) {
    UpdatingControlsScope updating(ctx_);
    const TMainModuleStrings& s = strings.Main;
    TranslateAutoEntries(s);
    TranslateInterlacing(s);
    SetActionText("actShowCmdLine", s.actShowCmdLine);
    TranslateProfileChooser(s);
    UpdateDialogFilters();
    TranslateMenusAndColumns(s);
    TranslateActions(s);
    TranslateOutputOptions(s);
    TranslateEncoderPanels(s);
    TranslateToolBar(s);
    TranslateListEntries(s);
    // The editable boxes may now show other words; the settings follow what they show.
    ReadEncoderControls();
    ctx_.InputList->TranslateStatuses(s);
}

// The name must be that of a box created by Combo, since the lookup uses combos_.at().
QComboBox* TFormMain::NamedCombo(const char* name) const {
    return combos_.at(QString::fromLatin1(name));
}

// Picks the setter by widget kind. A name that is not found, or that belongs to a widget of
// another kind, is left as it is.
void TFormMain::SetCaption(const char* name, const std::string& text) {
    QWidget* widget = LayoutWidget(QString::fromLatin1(name));
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(Q(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(Q(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(Q(text));
}

// The Auto entries, and what the editable boxes show: a box that shows no value of its own
// shows the new Auto word.
void TFormMain::TranslateAutoEntries(const TMainModuleStrings& s) {
    // Entry 0 of each of these boxes is its Auto entry. Relabelling it does not replace a value
    // typed by the user; see SetComboItem.
    for (const char* name :
         {"cbAviVideoThreads", "cbAudioChannels", "cbAudioBitrate", "cbAudioSampling",
          "cbAviVideoBitrate", "cbAviVideoFPS", "cbMpgVideoBitrate", "cbMpgVideoFPS"})
        SetComboItem(NamedCombo(name), 0, s.Auto);
    // The track box's entry 0 joins the Auto word and the first-track word with one space.
    SetComboItem(NamedCombo("cbAudioTrackNo"), 0, s.Auto + " " + s.FirstAudioTrack);
    // "192" passes IsWholeNumber and stays, while an Auto word from the previous language fails
    // and is replaced by the new one.
    for (const char* name : {"cbAudioBitrate", "cbAudioSampling", "cbAviVideoBitrate"})
        if (!IsWholeNumber(NamedCombo(name)->currentText()))
            NamedCombo(name)->setEditText(Q(s.Auto));
    // The frame rate allows decimals, so ReadsAsNumber is used: "25" and "29,97" are kept.
    if (!ReadsAsNumber(NamedCombo("cbAviVideoFPS")->currentText()))
        NamedCombo("cbAviVideoFPS")->setEditText(Q(s.Auto));
    // The thread box is judged by its selected index rather than by its text.
    if (NamedCombo("cbAviVideoThreads")->currentIndex() == 0)
        NamedCombo("cbAviVideoThreads")->setEditText(Q(s.Auto));
}

void TFormMain::TranslateInterlacing(const TMainModuleStrings& s) {
    SetCaption("gbInterlacing", s.gbInterlacing);
    SetComboItem(NamedCombo("cbInterlacing"), 0, s.Auto);
    SetComboItem(NamedCombo("cbInterlacing"), 1, s.cbInterlacing_Deinterlace);
    SetComboItem(NamedCombo("cbInterlacing"), 2, s.cbInterlacing_KeepOriginal);
}

// The chooser's two fixed rows exist once it is filled; before that there is nothing to name.
void TFormMain::TranslateProfileChooser(const TMainModuleStrings& s) {
    if (cbProfile_->count() > 1) {
        // profiles_ receives the same two texts that rows 0 and 1 get just below.
        profiles_->SetFixedTexts(s.cbProfile_TheLastSessionSettings, s.cbProfile_DefaultSettings);
        SetComboItem(cbProfile_, 0, s.cbProfile_TheLastSessionSettings);
        SetComboItem(cbProfile_, 1, s.cbProfile_DefaultSettings);
        // If relabelling left the chooser with no selection, row 0 is selected.
        if (cbProfile_->currentIndex() < 0)
            cbProfile_->setCurrentIndex(0);
    }
    SetCaption("lblProfile", s.lblProfile);
    SetActionText("actLoadSelectedProfile", s.actLoadSelectedProfile);
}

void TFormMain::TranslateMenusAndColumns(const TMainModuleStrings& s) {
    const std::pair<const char*, const std::string*> menus[] = {{"mnuFile", &s.mnuFile},
                                                                {"mnuView", &s.mnuView},
                                                                {"mnuFileList", &s.mnuFileList},
                                                                {"mnuEncoder", &s.mnuEncoder},
                                                                {"mnuHelp", &s.mnuHelp}};
    // Menus are found by object name under the menu bar, and a menu that is not found is skipped.
    for (const auto& [name, text] : menus)
        if (auto* menu = menuBar()->findChild<QMenu*>(QString::fromLatin1(name)))
            menu->setTitle(Q(*text));
    // Five titles, given in the model's column order.
    model_->SetColumnTitles({Q(s.lvColumn_No), Q(s.lvColumn_File), Q(s.lvColumn_Directory),
                             Q(s.lvColumn_Size), Q(s.lvColumn_Status)});
}

void TFormMain::TranslateActions(const TMainModuleStrings& s) {
    const std::pair<const char*, const std::string*> actions[] = {
        {"actConvert", &s.actConvert},
        {"actMinimizeToTray", &s.actMinimizeToTray},
        {"actExit", &s.actExit},
        {"actLoadProfile", &s.actLoadProfile},
        {"actSaveProfile", &s.actSaveProfile},
        {"actAddFiles", &s.actAddFiles},
        {"actRemoveChecked", &s.actRemoveChecked},
        {"actLoadFileList", &s.actLoadFileList},
        {"actSaveFileList", &s.actSaveFileList},
        {"actCheckAll", &s.actCheckAll},
        {"actInvertSelection", &s.actInvertSelection},
        {"actGoToHomePage", &s.actGoToHomePage},
        {"actAbout", &s.actAbout},
        {"actShowOptions", &s.actShowOptions},
        {"actBrowseOutDir", &s.actBrowseOutDir},
        {"actExploreOutDir", &s.actExploreOutDir},
        {"actSaveBAT", &s.actSaveBAT},
        {"actSetDefaultEncoderSettings", &s.actSetDefaultEncoderSettings},
        {"actShowHideFormErrors", &s.actShowHideFormErrors},
        {"actShowHideFileInfo", &s.actShowHideFileInfo},
        {"actShowHideBottomPanel", &s.actShowHideBottomPanel},
        {"actShowProgressWindow", &s.actShowProgressWindow},
    };
    // Each name must be an existing action, because SetActionText does not check for null.
    for (const auto& [name, text] : actions)
        SetActionText(name, *text);
}

// Entries are relabelled by position, so this order must match the lists PrepareControlLists gives
// for these two boxes. An index past the end is skipped.
void TFormMain::TranslateOutputOptions(const TMainModuleStrings& s) {
    SetCaption("lblIfOutputExists", s.lblIfOutputExists);
    SetCaption("lblAfterConversion", s.lblAfterConversion);
    SetCaption("gbOutputDir", s.gbOutputDir);
    SetCaption("rbOutDirIsInDir", s.rbOutDirIsInDir);
    SetComboItem(cbAfterConversion_, 0, s.cbAfterConversion_DoNothing);
    SetComboItem(cbAfterConversion_, 1, s.cbAfterConversion_CloseApplication);
    SetComboItem(cbAfterConversion_, 2, s.cbAfterConversion_CloseWindows);
    SetComboItem(cbOutputExists_, 0, s.cbOutputExists_Rename);
    SetComboItem(cbOutputExists_, 1, s.cbOutputExists_Overwrite);
    SetComboItem(cbOutputExists_, 2, s.cbOutputExists_Skip);
}

// SetCaption skips any name that is missing or is not a label, button or group box. The labels
// beside the spin boxes carry a lbl prefix, while their strings keep the spin boxes' names.
void TFormMain::TranslateEncoderPanels(const TMainModuleStrings& s) {
    const std::pair<const char*, const std::string*> captions[] = {
        {"lblOutputFormatVideoSettings", &s.lblOutputFormatVideoSettings},
        {"lblAudioSettings", &s.lblAudioSettings},
        {"lblAdvancedSettings", &s.lblAdvancedSettings},
        {"gbAviVideoOptions", &s.gbAviVideoOptions},
        {"lblAviVideoThreads", &s.lblAviVideoThreads},
        {"lblAviVideoCodec", &s.lblAviVideoCodec},
        {"lblAviVideoBitrate", &s.lblAviVideoBitrate},
        {"lblAviVideoFPS", &s.lblAviVideoFPS},
        {"chAviVideo2Pass", &s.chAviVideo2Pass},
        {"chAviVideoDontCopy", &s.chAviVideoDontCopy},
        {"gbMPEGSettings", &s.gbMPEGSettings},
        {"lblMpgVideo", &s.lblMpgVideo},
        {"lblMpegVersion", &s.lblMpegVersion},
        {"lblMpgVideoBitrate", &s.lblMpgVideoBitrate},
        {"lblMpgVideoFPS", &s.lblMpgVideoFPS},
        {"chMpgVideo2Pass", &s.chMpgVideo2Pass},
        {"chMpgVideoDontCopy", &s.chMpgVideoDontCopy},
        {"gbAudioOptions", &s.gbAudioOptions},
        {"lblAudioCodec", &s.lblAudioCodec},
        {"lblAudioBitrate", &s.lblAudioBitrate},
        {"lblAudioSampling", &s.lblAudioSampling},
        {"lblAudioChannels", &s.lblAudioChannels},
        {"chAudioDontCopy", &s.chAudioDontCopy},
        {"gbResolution", &s.gbResolution},
        {"chVideoFourcc", &s.chVideoFourcc},
        {"gbCropping", &s.gbCropping},
        {"gbFFmpegParams", &s.gbFFmpegParams},
        {"gbAudioTrackNo", &s.gbAudioTrackNo},
        {"lblEdResWidth", &s.edResWidth},
        {"lblEdResHeight", &s.edResHeight},
        {"lblEdCropTop", &s.edCropTop},
        {"lblEdCropBottom", &s.edCropBottom},
        {"lblEdCropLeft", &s.edCropLeft},
        {"lblEdCropRight", &s.edCropRight},
        {"lblAudioVolumeInfo", &s.lblAudioVolume},
    };
    for (const auto& [name, text] : captions)
        SetCaption(name, *text);
}

void TFormMain::TranslateToolBar(const TMainModuleStrings& s) {
    const std::pair<const char*, const std::string*> buttons[] = {
        {"btnAdd", &s.btnAdd},           {"btnRemove", &s.btnRemove},
        {"btnConvert", &s.btnConvert},   {"btnOptions", &s.btnOptions},
        {"btnHomePage", &s.btnHomePage}, {"btnAbout", &s.btnAbout},
        {"btnFileInfo", &s.btnFileInfo}};
    // Buttons are found among tbMain_'s children, so a hidden toolbar button still gets its text.
    for (const auto& [name, text] : buttons)
        if (auto* button = tbMain_->findChild<QToolButton*>(QString::fromLatin1(name)))
            button->setText(Q(*text));
}

// Only entries at these fixed positions are translated, and the rest keep their list text. Entry 7
// of the audio codec list gets a fixed text that is the same in every language.
void TFormMain::TranslateListEntries(const TMainModuleStrings& s) {
    SetComboItem(NamedCombo("cbAviVideoCodec"), 8, s.cbAviVideoCodec_HuffYUV);
    SetComboItem(NamedCombo("cbAviVideoCodec"), 9, s.cbAviVideoCodec_Copy);
    SetComboItem(NamedCombo("cbAudioCodec"), 0, s.Auto);
    SetComboItem(NamedCombo("cbAudioCodec"), 7, "PCM 16-bit");
    SetComboItem(NamedCombo("cbAudioCodec"), 8, s.cbAudioCodec_Copy);
    SetComboItem(NamedCombo("cbMpgVideo"), 6, s.Custom);
    SetComboItem(NamedCombo("cbResolution"), 0, s.Auto);
    SetComboItem(NamedCombo("cbResolution"), 1, s.Custom);
}

// Rebuilds every file dialog filter in the toolkit's form from the current strings. SetLang calls
// it, so the filters follow a language change.
void TFormMain::UpdateDialogFilters() {
    const TMainModuleStrings& s = ctx_.Strings->Main;
    auto one = [](const std::string& description, const char* pattern) {
        return QtFileFilter({FileDialogFilter{description, pattern}});
    };
    // Profiles use *.ini and file lists use *.lst, each with a single filter.
    filters_["dlgSaveProfile"] = one(s.dlgSaveProfile_Filter, "*.ini");
    filters_["dlgOpenProfile"] = one(s.dlgOpenProfile_Filter, "*.ini");
    filters_["dlgOpenFileList"] = one(s.dlgOpenFileList_Filter, "*.lst");
    filters_["dlgSaveFileList"] = one(s.dlgSaveFileList_Filter, "*.lst");
    // The shell script comes first: it is what runs on this system.
    filters_["dlgSaveBAT"] = QtFileFilter(
        {FileDialogFilter{s.dlgSaveSH_Filter, "*.sh"}, {s.dlgSaveBAT_Filter, "*.bat"}});
    // Only the four descriptions come from the strings; InputFilesDialogFilters builds the input
    // dialog's filter list from them.
    filters_["dlgOpen"] = QtFileFilter(InputFilesDialogFilters(
        s.dlgOpen_Filter1, s.dlgOpen_Filter2, s.dlgOpen_Filter3, s.dlgOpen_FilterAll));
}

} // namespace rendomat
