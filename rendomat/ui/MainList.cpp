// The input list in the main window: its commands, drops, reordering and the follow-up of a
// change of the selection (audio track choice, command-line preview, File information).

#include "platform/Shell.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/media/Procs.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/ProgramSettings.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/InputListModel.h"
#include "rendomat/ui/MainAudioTrack.h"
#include "rendomat/ui/MainBatchRunner.h"
#include "rendomat/ui/MainDialogs.h"
#include "rendomat/ui/MainDrops.h"
#include "rendomat/ui/MainListView.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/shared/DialogService.h"

#include "common/RB_FileSystem.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QItemSelectionModel>
#include <QMimeData>

#include <algorithm>

namespace rendomat {

// Reads the selection model's selected rows and sorts them ascending, because the model returns
// them in the order they were picked; selecting row 5 and then row 2 gives {2, 5}, so callers that
// take the front get the topmost row.
std::vector<int> TFormMain::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : lv_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returns -1 when nothing is selected, and every caller in this file checks for a negative row
// before using it.
int TFormMain::FirstSelectedRow() const {
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::string TFormMain::RowPath(int row) const {
    return ctx_.InputList->Entry(row).FullPath();
}

// ClearAndSelect with Rows replaces the whole selection with this one full row; the current index
// is then moved with NoUpdate so the focus follows without changing the selection again, keeping
// currentIndex, which the command-line preview reads, on the same row.
void TFormMain::SelectRow(int row) {
    lv_->selectionModel()->select(model_->index(row, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lv_->selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::NoUpdate);
}

void TFormMain::AddToList(const std::string& path) {
    ctx_.InputList->AddToList(path);
    ShowRefusedInputs();
}

// Runs after each kind of addition to the list, so the paths the list refused are reported
// together in one message, and only when there are any.
void TFormMain::ShowRefusedInputs() {
    const std::vector<std::string> refused = ctx_.InputList->TakeRefusedInputs();
    if (!refused.empty())
        ShowMessage(RefusedInputsText(ctx_.Strings->Main.InputNotAFile, refused));
}

void TFormMain::lvClick() {
    InitControls();
}

// The probes follow the selection without holding the window; a newer selection replaces them.
void TFormMain::lvSelectItem() {
    ctx_.Probes.Request(WindowProbes::Kind::Row, [this] { FollowSelectedRow(); });
}

// The audio track box is refreshed first on every selection change; the command-line preview and
// File information refresh only while their windows are shown, and nothing after the first probe
// runs once a newer request has superseded this one.
void TFormMain::FollowSelectedRow() {
    UpdateCbAudioTrackNo();
    if (ctx_.Probes.Superseded())
        return;
    if (ctx_.Windows.IsVisible(AppWindowId::CmdLine))
        actShowCmdLineExecute(true);
    if (!ctx_.Windows.IsVisible(AppWindowId::FileInfo) &&
        !ctx_.Windows.IsVisible(AppWindowId::CmdLine))
        return;
    const int row = FirstSelectedRow();
    if (row < 0)
        return;
    ApplyActionStates();
    RefreshFileInfo(row);
}

// The probe can take a while, so supersession and the File information window are checked again
// afterwards, and a stale result is dropped instead of shown.
void TFormMain::RefreshFileInfo(int row) {
    // A request that waited may find the list shorter.
    if (ctx_.Windows.FileInfo == nullptr || row >= ctx_.InputList->Count())
        return;
    const ProbeResult probe = ProbeMediaFile(RowPath(row), GetFFmpegPath(*ctx_.Params));
    if (ctx_.Probes.Superseded() || ctx_.Windows.FileInfo == nullptr)
        return;
    ctx_.Windows.FileInfo->UpdateList(probe, 1, 1);
}

// The first entry is always the localized automatic choice, and item 0 from AudioTrackItems is
// skipped in its place. The earlier index is kept when it still fits: with a remembered index of 3
// and a file giving three items, the box holds 3 entries, so it falls back to 0.
void TFormMain::UpdateCbAudioTrackNo() {
    const int row = FirstSelectedRow();
    if (row < 0)
        return;
    const ProbeResult probe = ProbeMediaFile(RowPath(row), GetFFmpegPath(*ctx_.Params));
    if (ctx_.Probes.Superseded())
        return;
    QComboBox* box = combos_.at(QStringLiteral("cbAudioTrackNo"));
    UpdatingControlsScope updating(ctx_);
    const int remembered = box->currentIndex();
    box->clear();
    box->addItem(
        QString::fromStdString(ctx_.Strings->Main.Auto + " " + ctx_.Strings->Main.FirstAudioTrack));
    const std::vector<std::string> items = AudioTrackItems(probe, *ctx_.Strings);
    for (std::size_t i = 1; i < items.size(); ++i)
        box->addItem(QString::fromStdString(items[i]));
    box->setCurrentIndex(remembered >= 0 && remembered < box->count() ? remembered : 0);
}

// The dragged row is taken as the topmost selected row, and a drop outside any row, or with no
// selection, does nothing.
void TFormMain::lvDragDrop(int targetRow) {
    const int source = FirstSelectedRow();
    if (source < 0 || targetRow < 0)
        return;
    ctx_.InputList->ReplaceLvItems(source, targetRow);
}

// An error from adding the files is shown as a message, but the refused inputs are still reported
// and the controls refreshed after it.
void TFormMain::DropFiles(const std::vector<std::string>& names) {
    // A dropped folder is never an input, whatever its name ends with.
    std::vector<std::string> files;
    for (const std::string& name : names)
        if (!morvek::IsDirectory(name))
            files.push_back(name);
    try {
        ctx_.InputList->AddDroppedFiles(files);
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    }
    ShowRefusedInputs();
    InitControls();
}

// A drag is accepted as a copy only while the window accepts drops and the data carries files;
// otherwise the event is left unaccepted.
void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptDrops() && HasDroppedFiles(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void TFormMain::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptDrops() && HasDroppedFiles(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

// The same test is repeated at the drop itself before the file names are handed to DropFiles.
void TFormMain::dropEvent(QDropEvent* event) {
    if (!acceptDrops() || !HasDroppedFiles(event->mimeData()))
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    DropFiles(DroppedFileNames(event->mimeData()));
}

// Falls back to the program folder until a directory has been remembered.
std::string TFormMain::AddFilesDir() const {
    return dlgOpenDir_.empty() ? ProgramFolder() : dlgOpenDir_;
}

// The filter string is split on Qt's ";;" separator, and the stored index picks the initial entry,
// with entries.value falling back to the first entry when the index is out of range. For "A
// (*.x);;B (*.y)", index 1 gives B and index 5 gives A. The chosen filter is remembered only when
// files were picked and it matches an entry.
void TFormMain::actAddFilesExecute() {
    const QString filter = filters_.at("dlgOpen");
    const QStringList entries = filter.split(QStringLiteral(";;"));
    FileDialogRequest request{QString(), QString::fromStdString(AddFilesDir()), filter,
                              entries.value(ctx_.Settings->AddFilesFilter, entries.value(0)),
                              QString::fromLatin1(InputFilesDefaultExtension)};
    QString chosen;
    const QStringList names = ctx_.Dialogs->getOpenFileNames(this, request, &chosen);
    if (!names.isEmpty() && entries.contains(chosen))
        ctx_.Settings->AddFilesFilter = static_cast<int>(entries.indexOf(chosen));
    std::vector<std::string> paths;
    for (const QString& name : names)
        paths.push_back(name.toStdString());
    if (!paths.empty())
        ctx_.InputList->AddFiles(paths);
    ShowRefusedInputs();
    InitControls();
}

void TFormMain::actRemoveCheckedExecute() {
    ctx_.InputList->RemoveChecked();
    InitControls();
}

// A load error is shown, then refused entries are reported and the controls refreshed, whatever
// the list holds afterwards.
void TFormMain::actLoadFileListExecute() {
    const QString filter = filters_.at("dlgOpenFileList");
    FileDialogRequest request{QString(), QString::fromStdString(dlgFileListDir_), filter,
                              FirstQtFilter(filter), QString::fromLatin1(ListFileDefaultExtension)};
    const QString name = ctx_.Dialogs->getOpenFileName(this, request);
    if (name.isEmpty())
        return;
    try {
        ctx_.InputList->LoadFileList(name.toStdString());
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    }
    ShowRefusedInputs();
    InitControls();
}

void TFormMain::actSaveFileListExecute() {
    const QString filter = filters_.at("dlgSaveFileList");
    FileDialogRequest request{QString(), QString::fromStdString(dlgFileListDir_), filter,
                              FirstQtFilter(filter), QString::fromLatin1(ListFileDefaultExtension)};
    const QString name = ctx_.Dialogs->getSaveFileName(this, request);
    if (name.isEmpty())
        return;
    try {
        // Names that could not be written to the list file come back and are listed in a single
        // message.
        const auto leftOut = ctx_.InputList->SaveFileList(name.toStdString());
        if (!leftOut.empty())
            ShowMessage(LeftOutOfListFileText(ctx_.Strings->Main.ListFileNamesLeftOut, leftOut));
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    }
}

// Opens the directory of the topmost selected row through OpenLink.
void TFormMain::actExploreDirectoryExecute() {
    const int row = FirstSelectedRow();
    if (row >= 0)
        OpenLink(ctx_.InputList->Entry(row).Texts.Directory);
}

// When fromList is true, which is the call from FollowSelectedRow, the window is only refreshed
// and never toggled; from the command, a toggle that hides it ends here. The path comes from the
// focused row rather than the selection, is empty without one, and is captured by value into the
// probe. A preview finished after a newer request is discarded.
void TFormMain::actShowCmdLineExecute(bool fromList) {
    if (!fromList) {
        ctx_.Windows.Toggle(AppWindowId::CmdLine);
        if (!ctx_.Windows.IsVisible(AppWindowId::CmdLine))
            return;
    }
    if (ctx_.Windows.CmdLine == nullptr)
        return;
    const QModelIndex focused = lv_->currentIndex();
    const std::string path = focused.isValid() ? RowPath(focused.row()) : std::string();
    ctx_.Probes.Request(WindowProbes::Kind::CmdLine, [this, path] {
        const std::string text = batch_->Preview(CurrentChoices(), path,
                                                 [this](const std::string& m) { ShowMessage(m); });
        if (ctx_.Probes.Superseded() || ctx_.Windows.CmdLine == nullptr)
            return;
        ctx_.Windows.CmdLine->ShowPreviewText(text);
        ctx_.Windows.Show(AppWindowId::CmdLine);
    });
}

// When the list has rows but none is selected, row 0 is selected so the window has a file to show.
// Without an FFmpeg path, a message replaces the probe, and RefreshFileInfo rechecks the row
// against the list length when the request runs.
void TFormMain::actShowHideFileInfoExecute() {
    ctx_.Windows.Toggle(AppWindowId::FileInfo);
    if (ctx_.InputList->Count() > 0 && FirstSelectedRow() < 0)
        SelectRow(0);
    const int row = FirstSelectedRow();
    if (!ctx_.Windows.IsVisible(AppWindowId::FileInfo) || row < 0)
        return;
    if (GetFFmpegPath(*ctx_.Params).empty()) {
        ShowMessage(FFmpegNotFoundText(ctx_.Strings->Main.FFmpegNotExists));
        return;
    }
    ctx_.Probes.Request(WindowProbes::Kind::FileInfo, [this, row] { RefreshFileInfo(row); });
}

} // namespace rendomat
