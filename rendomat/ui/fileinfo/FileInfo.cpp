/*
 * Runs the media-information window for one probed file. It shows the file's name and folder, a
 * general group, one chosen video stream, one chosen audio stream, a table of all streams, and a
 * note when the file could not be fully read. AddValue records each caption/value label pair in
 * values_ under the value's object name, with a pointer to the caption's member of
 * TFileInfoModuleStrings. SetLang walks that map to translate captions, and the Show methods find
 * value labels by the same names. UpdateList takes a probe result: it clears everything, refills
 * the stream choosers while updating is flagged, and fills each group. Changing a chooser
 * re-probes the shown path through the context's probe queue, and Save probes it again to write a
 * text report.
 */
#include "rendomat/ui/fileinfo/FileInfo.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "platform/Shell.h"
#include "rendomat/media/Procs.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/shared/DialogFilters.h"
#include "rendomat/ui/shared/DialogService.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSizePolicy>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>

namespace rendomat {

namespace {

using S = TFileInfoModuleStrings;

const QColor kPurple(128, 0, 128);
const QColor kGreen(0, 128, 0);

// Writes the text byte for byte and replaces any existing file. The stream's state after close
// reports whether opening, writing and flushing all succeeded.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

TFormFileInfo::TFormFileInfo(AppContext& context, QWidget* mainWindow)
    : SideWindow(mainWindow, Frame::Tool), context_(context) {
    setObjectName(QStringLiteral("FormFileInfo"));
    auto* layout = new QVBoxLayout(this);

    auto* pnTop = new QFrame(this);
    pnTop->setObjectName(QStringLiteral("pnTop"));
    auto* top = new QGridLayout(pnTop);
    top->setContentsMargins(4, 4, 4, 4);
    AddValue(top, 0, "lblFileName", &S::lblFileName);
    AddValue(top, 1, "lblDirectory", &S::lblDirectory);
    lblUnreadable_ = new QLabel(pnTop);
    lblUnreadable_->setObjectName(QStringLiteral("lblUnreadable"));
    lblUnreadable_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblUnreadable_->setWordWrap(true);
    lblUnreadable_->setVisible(false);
    // The unreadable note sits in row 2 below the name and folder rows, spanning both columns, and
    // stays hidden until there is text.
    top->addWidget(lblUnreadable_, 2, 0, 1, 2);
    // Column 1 holds the values, so it takes the spare width.
    top->setColumnStretch(1, 1);
    layout->addWidget(pnTop);

    auto* groups = new QHBoxLayout;
    QGridLayout* grid = nullptr;
    // AddGroup returns the group's new grid through the reference, and the AddValue calls that
    // follow fill it.
    gbGeneralInfo_ = AddGroup("gbGeneralInfo", grid);
    int row = 0;
    AddValue(grid, row++, "lblFileSize", &S::lblFileSize);
    AddValue(grid, row++, "lblDuration", &S::lblDuration);
    AddValue(grid, row++, "lblOverallBitrate", &S::lblOverallBitrate);
    AddValue(grid, row++, "lblFormat", &S::lblFormat);
    AddValue(grid, row++, "lblEncodedApplication", &S::lblEncodedApplication);
    AddValue(grid, row++, "lblNumberOfDataStreams", &S::lblNumberOfDataStreams);
    AddValue(grid, row++, "lblNumberOfVideoStreams", &S::lblNumberOfVideoStreams);
    AddValue(grid, row++, "lblNumberOfAudioStreams", &S::lblNumberOfAudioStreams);
    // An empty stretch row after the last value keeps the rows packed at the top of the group.
    grid->setRowStretch(row, 1);
    groups->addWidget(gbGeneralInfo_);

    gbVideoStream_ = AddGroup("gbVideoStream", grid);
    cbVideoStreamNo_ = new QComboBox(gbVideoStream_);
    cbVideoStreamNo_->setObjectName(QStringLiteral("cbVideoStreamNo"));
    // The chooser takes row 0, column 1, so the stream values start at row 1.
    grid->addWidget(cbVideoStreamNo_, 0, 1, Qt::AlignRight);
    row = 1;
    AddValue(grid, row++, "lblVideoCodec", &S::lblVideoCodec);
    // Registered as lblProfile, not lblVideoProfile; ShowVideo sets it by this name.
    AddValue(grid, row++, "lblProfile", &S::lblVideoProfile);
    AddValue(grid, row++, "lblVideoBitrate", &S::lblVideoBitrate);
    AddValue(grid, row++, "lblResolution", &S::lblResolution);
    AddValue(grid, row++, "lblDisplayAspectRatio", &S::lblDisplayAspectRatio);
    AddValue(grid, row++, "lblFPS", &S::lblFPS);
    AddValue(grid, row++, "lblScanType", &S::lblScanType);
    AddValue(grid, row++, "lblPixelFormat", &S::lblPixelFormat);
    AddValue(grid, row++, "lblBitsPerPixel", &S::lblBitsPerPixel);
    AddValue(grid, row++, "lblVideoFrames", &S::lblVideoFrames);
    AddValue(grid, row++, "lblVideoStreamSize", &S::lblVideoStreamSize);
    AddValue(grid, row++, "lblVideoEncodedLibrary", &S::lblVideoEncodedLibrary);
    AddValue(grid, row++, "lblVideoStreamIndex", &S::lblVideoStreamIndex);
    grid->setRowStretch(row, 1);
    groups->addWidget(gbVideoStream_);

    gbAudioStream_ = AddGroup("gbAudioStream", grid);
    cbAudioStreamNo_ = new QComboBox(gbAudioStream_);
    cbAudioStreamNo_->setObjectName(QStringLiteral("cbAudioStreamNo"));
    grid->addWidget(cbAudioStreamNo_, 0, 1, Qt::AlignRight);
    row = 1;
    AddValue(grid, row++, "lblAudioCodec", &S::lblAudioCodec);
    AddValue(grid, row++, "lblAudioProfile", &S::lblAudioProfile);
    AddValue(grid, row++, "lblAudioBitrate", &S::lblAudioBitrate);
    AddValue(grid, row++, "lblChannels", &S::lblChannels);
    AddValue(grid, row++, "lblSamplingRate", &S::lblSamplingRate);
    AddValue(grid, row++, "lblBitsPerSample", &S::lblBitsPerSample);
    AddValue(grid, row++, "lblAudioFrames", &S::lblAudioFrames);
    // This row is in the audio group, and ShowAudio fills it from the audio values.
    AddValue(grid, row++, "lblVideoDelay", &S::lblVideoDelay);
    AddValue(grid, row++, "lblAudioLanguage", &S::lblAudioLanguage);
    AddValue(grid, row++, "lblAudioStreamSize", &S::lblAudioStreamSize);
    AddValue(grid, row++, "lblAudioEncodedLibrary", &S::lblAudioEncodedLibrary);
    AddValue(grid, row++, "lblAudioStreamIndex", &S::lblAudioStreamIndex);
    grid->setRowStretch(row, 1);
    groups->addWidget(gbAudioStream_);
    layout->addLayout(groups);

    // StyleValue looks labels up by name, so it must run after the AddValue calls above. An
    // invalid QColor leaves the palette colour alone and changes only the weight.
    StyleValue("lblFileName", true, Qt::blue);
    StyleValue("lblDirectory", false, Qt::blue);
    StyleValue("lblFormat", true, QColor());
    StyleValue("lblVideoCodec", false, Qt::red);
    StyleValue("lblVideoBitrate", true, QColor());
    StyleValue("lblBitsPerPixel", true, kPurple);
    StyleValue("lblAudioCodec", false, kGreen);
    StyleValue("lblAudioBitrate", true, QColor());
    StyleValue("lblAudioLanguage", false, Qt::blue);
    // The name and folder labels act as links: eventFilter turns left-button releases on them into
    // opening the file or folder.
    for (const char* link : {"lblFileName", "lblDirectory"}) {
        MakeHoverLink(Value(link));
        Value(link)->installEventFilter(this);
    }

    lblDataStreams_ = new QLabel(this);
    lblDataStreams_->setObjectName(QStringLiteral("lblDataStreams"));
    layout->addWidget(lblDataStreams_);
    // Two-column read-only table, filled by ShowGrid and read back by GridRows for the report.
    val_ = new QTableWidget(0, 2, this);
    val_->setObjectName(QStringLiteral("val"));
    val_->verticalHeader()->hide();
    val_->horizontalHeader()->setStretchLastSection(true);
    val_->setColumnWidth(0, 150);
    val_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    val_->setMinimumHeight(110);
    layout->addWidget(val_, 1);

    auto* pnDown = new QHBoxLayout;
    pnDown->addStretch(1);
    btnSave_ = new QPushButton(this);
    btnSave_->setObjectName(QStringLiteral("btnSave"));
    btnClose_ = new QPushButton(this);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    pnDown->addWidget(btnSave_);
    pnDown->addWidget(btnClose_);
    layout->addLayout(pnDown);

    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(btnSave_, &QPushButton::clicked, this, [this] { actSaveExecute(); });
    connect(cbVideoStreamNo_, &QComboBox::currentIndexChanged, this,
            [this] { StreamChoiceChanged(); });
    connect(cbAudioStreamNo_, &QComboBox::currentIndexChanged, this,
            [this] { StreamChoiceChanged(); });
    AddCloseKey(QStringLiteral("actEsc"), QKeySequence(Qt::Key_Escape));

    // Probe calls prober_. Without parameters it probes with the bare "ffmpeg" command name; with
    // them it uses the configured FFmpeg path and the parameters.
    prober_ = [this](const std::string& path) {
        if (context_.Params == nullptr)
            return ProbeMediaFile(path, "ffmpeg");
        return ProbeMediaFile(path, GetFFmpegPath(*context_.Params), *context_.Params);
    };

    context_.Windows.Register(AppWindowId::FileInfo, this);
    context_.Windows.FileInfo = this;
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Add(*this, TLangOrder::FileInfo);
    if (context_.Strings != nullptr)
        SetLang(*context_.Strings);
    // Starts empty; ClearAll also hides the unreadable note.
    ClearAll();
    // Passes SetDesignSize the larger of the layout's size hint and 900 by 580 in each dimension.
    SetDesignSize(sizeHint().expandedTo(QSize(900, 580)));
}

TFormFileInfo::~TFormFileInfo() {
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Remove(*this);
    context_.Windows.Unregister(AppWindowId::FileInfo);
}

// Makes a group whose grid uses tight 2-pixel row spacing and gives column 1, the values, the
// spare width.
QGroupBox* TFormFileInfo::AddGroup(const char* name, QGridLayout*& grid) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(name));
    grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    return group;
}

// Creates a caption label named name + "Desc" and a value label named name in the grid's owning
// widget, at column and column + 1, and stores both with the strings member key in values_. Adding
// a name again overwrites its entry, so only the newest pair can be found by name.
QLabel* TFormFileInfo::AddValue(QGridLayout* grid, int row, const char* name,
                                std::string TFileInfoModuleStrings::*key, int column) {
    const QString valueName = QString::fromLatin1(name);
    auto* desc = new QLabel(grid->parentWidget());
    desc->setObjectName(valueName + QStringLiteral("Desc"));
    auto* value = new QLabel(grid->parentWidget());
    value->setObjectName(valueName);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Long values are cut at the window's edge instead of widening it; captions never are.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A 120-pixel minimum keeps the Ignored policy from shrinking a value to nothing.
    value->setMinimumWidth(120);
    desc->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    grid->addWidget(desc, row, column);
    grid->addWidget(value, row, column + 1);
    values_[valueName] = {desc, value, key};
    return value;
}

// Precondition: name must be registered by AddValue, as the looked-up label is used unchecked.
void TFormFileInfo::StyleValue(const char* name, bool bold, const QColor& colour) {
    QLabel* label = Value(name);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
}

// Returns null for a name never added.
QLabel* TFormFileInfo::Value(const QString& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : found->second.value;
}

void TFormFileInfo::SetLang(const TAppStrings& strings) {
    const TFileInfoModuleStrings& s = strings.FileInfo;
    setWindowTitle(ToQt(s.Caption));
    val_->setHorizontalHeaderLabels({ToQt(s.ColumnTitle_Stream), ToQt(s.ColumnTitle_Details)});
    lblDataStreams_->setText(ToQt(s.lblDataStreams));
    gbGeneralInfo_->setTitle(ToQt(s.gbGeneralInfo));
    gbVideoStream_->setTitle(ToQt(s.gbVideoStream));
    gbAudioStream_->setTitle(ToQt(s.gbAudioStream));
    // Each caption is read through its stored member pointer; a key of &S::lblFPS yields s.lblFPS.
    for (auto& [name, label] : values_)
        label.desc->setText(ToQt(s.*label.key));
    btnClose_->setText(ToQt(s.actClose));
    btnClose_->setToolTip(btnClose_->text());
    btnSave_->setText(ToQt(s.actSave));
    btnSave_->setToolTip(btnSave_->text());
    // The save filter offers text files only.
    saveFilter_ = QtFileFilter({{s.dlgSaveFilter, "*.txt"}});
    // Redraws the unreadable note in the new language from the stored readError_.
    ShowUnreadable(s);
    // Only repaints the table; the stream rows themselves are not retranslated here.
    val_->viewport()->update();
}

void TFormFileInfo::ClearAll() {
    for (auto& [name, label] : values_)
        label.value->clear();
    readError_.clear();
    lblUnreadable_->clear();
    lblUnreadable_->setVisible(false);
    val_->setRowCount(0);
    update();
}

// Lists 1 to count and selects the 1-based number. With count 3 and number 2, index 1 ("2") is
// selected. A number above count selects nothing (index -1), and count 0 leaves the box empty. The
// box is enabled only when there are at least two streams to choose from.
void TFormFileInfo::FillChoice(QComboBox* box, int count, int number) {
    box->clear();
    for (int i = 1; i <= count; ++i)
        box->addItem(QString::number(i));
    box->setCurrentIndex(number - 1 < count ? number - 1 : -1);
    box->setEnabled(count > 1);
}

void TFormFileInfo::UpdateList(const ProbeResult& probe, int audioNo, int videoNo) {
    // Stream numbers are 1-based. A chooser with no selection gives -1 + 1 = 0, which falls back
    // to the first stream.
    audioNo = std::max(audioNo, 1);
    videoNo = std::max(videoNo, 1);
    ClearAll();
    {
        // Refilling the choosers emits currentIndexChanged; the updating scope keeps
        // StreamChoiceChanged from starting another probe in response.
        UpdatingControlsScope updating(context_);
        FillChoice(cbAudioStreamNo_, probe.AudioCount, audioNo);
        FillChoice(cbVideoStreamNo_, probe.VideoCount, videoNo);
    }
    ShowGeneral(probe);
    // The read error is kept so SetLang can redraw the note in another language.
    readError_ = probe.ReadError.str();
    // Uses default-constructed strings when the context has none.
    const TAppStrings defaults;
    ShowUnreadable(context_.Strings != nullptr ? context_.Strings->FileInfo : defaults.FileInfo);
    const std::size_t v = static_cast<std::size_t>(videoNo - 1);
    // The chosen stream is shown only if the probe has it and it fits the fixed stream array;
    // otherwise the group stays empty after ClearAll. The number is at least 1, so the index cast
    // cannot wrap.
    if (v < probe.VideoCount && v < kProbeMaxVideoStreams)
        ShowVideo(probe.VideoStreams[v]);
    const std::size_t a = static_cast<std::size_t>(audioNo - 1);
    if (a < probe.AudioCount && a < kProbeMaxAudioStreams)
        ShowAudio(probe.AudioStreams[a]);
    ShowGrid(probe);
}

void TFormFileInfo::SetValue(const char* name, const std::string& text) {
    // Precondition: name must be a label registered by AddValue; a null lookup is not checked.
    Value(QString::fromLatin1(name))->setText(ToQt(text));
}

void TFormFileInfo::ShowGeneral(const ProbeResult& probe) {
    const FileInfoGeneralValues g = GeneralValues(probe);
    SetValue("lblFileName", g.FileName);
    SetValue("lblDirectory", g.Directory);
    SetValue("lblFileSize", g.FileSize);
    SetValue("lblDuration", g.Duration);
    SetValue("lblOverallBitrate", g.OverallBitrate);
    SetValue("lblFormat", g.Format);
    SetValue("lblEncodedApplication", g.EncodedApplication);
    SetValue("lblNumberOfDataStreams", g.StreamCount);
    SetValue("lblNumberOfVideoStreams", g.VideoCount);
    SetValue("lblNumberOfAudioStreams", g.AudioCount);
}

void TFormFileInfo::ShowVideo(const ProbeVideoStream& stream) {
    const TAppStrings defaults;
    const TAppStrings& strings = context_.Strings != nullptr ? *context_.Strings : defaults;
    const FileInfoVideoValues v = VideoValues(stream, strings.FileInfo);
    SetValue("lblVideoCodec", v.Codec);
    SetValue("lblProfile", v.Profile);
    SetValue("lblVideoBitrate", v.Bitrate);
    SetValue("lblResolution", v.Resolution);
    SetValue("lblDisplayAspectRatio", v.DisplayAspect);
    SetValue("lblFPS", v.Fps);
    SetValue("lblScanType", v.ScanType);
    SetValue("lblPixelFormat", v.PixelFormat);
    SetValue("lblBitsPerPixel", v.BitsPerPixel);
    SetValue("lblVideoFrames", v.Frames);
    SetValue("lblVideoStreamSize", v.StreamSize);
    SetValue("lblVideoEncodedLibrary", v.EncodedLibrary);
    SetValue("lblVideoStreamIndex", v.StreamIndex);
}

void TFormFileInfo::ShowAudio(const ProbeAudioStream& stream) {
    const FileInfoAudioValues a = AudioValues(stream);
    SetValue("lblAudioCodec", a.Codec);
    SetValue("lblAudioProfile", a.Profile);
    SetValue("lblAudioBitrate", a.Bitrate);
    SetValue("lblChannels", a.Channels);
    SetValue("lblSamplingRate", a.SamplingRate);
    SetValue("lblBitsPerSample", a.BitsPerSample);
    SetValue("lblAudioFrames", a.Samples);
    SetValue("lblVideoDelay", a.VideoDelay);
    SetValue("lblAudioLanguage", a.Language);
    SetValue("lblAudioStreamSize", a.StreamSize);
    SetValue("lblAudioEncodedLibrary", a.EncodedLibrary);
    SetValue("lblAudioStreamIndex", a.StreamIndex);
}

void TFormFileInfo::ShowGrid(const ProbeResult& probe) {
    const std::vector<FileInfoGridRow> rows = StreamGridRows(probe);
    val_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        val_->setItem(r, 0, new QTableWidgetItem(ToQt(rows[r].Key)));
        val_->setItem(r, 1, new QTableWidgetItem(ToQt(rows[r].Value)));
    }
}

void TFormFileInfo::ShowUnreadable(const TFileInfoModuleStrings& strings) {
    // Empty text hides the note; otherwise UnreadableText's message for the stored error is shown.
    const std::string text = UnreadableText(readError_, strings);
    lblUnreadable_->setText(ToQt(text));
    lblUnreadable_->setVisible(!text.empty());
}

// Rebuilds the path from what the labels display, so later actions work on the file shown on
// screen. The folder text goes through CleanDir before the join.
std::string TFormFileInfo::ShownPath() const {
    return morvek::JoinPath(morvek::CleanDir(FromQt(Value("lblDirectory")->text())),
                            FromQt(Value("lblFileName")->text()));
}

DialogService& TFormFileInfo::Dialogs() const {
    return context_.Dialogs != nullptr ? *context_.Dialogs : DialogService::instance();
}

std::optional<ProbeResult> TFormFileInfo::Probe(const std::string& path) {
    try {
        return prober_(path);
    } catch (const std::exception& error) {
        // Thrown on through the toolkit, the error would end the program.
        Dialogs().warning(this, ToQt(error.what()));
        // An empty result tells callers to stop without updating anything.
        return std::nullopt;
    }
}

void TFormFileInfo::StreamChoiceChanged() {
    // Ignores chooser changes made by UpdateList itself.
    if (context_.UpdatingControls)
        return;
    // Both indices are captured now, so the queued probe uses the choice as it was when made.
    const int audio = cbAudioStreamNo_->currentIndex();
    const int video = cbVideoStreamNo_->currentIndex();
    // Queues a probe of the shown path under the FileInfo kind. The result is applied only if
    // probing succeeded and Superseded reports no newer request.
    context_.Probes.Request(WindowProbes::Kind::FileInfo, [this, audio, video, path = ShownPath()] {
        const auto probe = Probe(path);
        if (probe && !context_.Probes.Superseded())
            UpdateList(*probe, audio + 1, video + 1);
    });
}

// Reads the general values back from the labels, so the report holds exactly what is on screen.
FileInfoGeneralValues TFormFileInfo::ShownGeneral() const {
    auto text = [this](const char* name) { return FromQt(Value(name)->text()); };
    FileInfoGeneralValues g;
    g.FileName = text("lblFileName");
    g.Directory = text("lblDirectory");
    g.FileSize = text("lblFileSize");
    g.Duration = text("lblDuration");
    g.OverallBitrate = text("lblOverallBitrate");
    g.Format = text("lblFormat");
    g.EncodedApplication = text("lblEncodedApplication");
    g.StreamCount = text("lblNumberOfDataStreams");
    g.VideoCount = text("lblNumberOfVideoStreams");
    g.AudioCount = text("lblNumberOfAudioStreams");
    return g;
}

// Expects every row to have items in both columns, as ShowGrid creates them.
std::vector<FileInfoGridRow> TFormFileInfo::GridRows() const {
    std::vector<FileInfoGridRow> rows;
    for (int r = 0; r < val_->rowCount(); ++r)
        rows.push_back({FromQt(val_->item(r, 0)->text()), FromQt(val_->item(r, 1)->text())});
    return rows;
}

// The target file is asked for before probing, so a cancelled dialog costs no probe. The stream
// data is probed anew, while the general values and the table come from the screen.
void TFormFileInfo::actSaveExecute() {
    const std::string path = ShownPath();
    FileDialogRequest request;
    // Prefills the dialog with the report name FileInfoReportName derives from the shown file's
    // path.
    request.directory = ToQt(FileInfoReportName(path));
    request.filter = saveFilter_;
    request.selectedFilter = saveFilter_;
    request.defaultSuffix = QStringLiteral("txt");
    const QString chosen = Dialogs().getSaveFileName(this, request);
    if (chosen.isEmpty())
        return;
    const auto probe = Probe(path);
    if (!probe)
        return;
    const TAppStrings defaults;
    const TAppStrings& strings = context_.Strings != nullptr ? *context_.Strings : defaults;
    const std::vector<std::string> lines =
        FileInfoReportLines(path, ShownGeneral(), *probe, GridRows(), strings.FileInfo);
    // A failed write shows CannotCreateFile formatted with the chosen path.
    if (!WriteText(FromQt(chosen), JoinReportLines(lines)))
        Dialogs().warning(this,
                          ToQt(morvek::FmtMsg(strings.FileInfo.CannotCreateFile, FromQt(chosen))));
}

void TFormFileInfo::lblFileNameClick() {
    const std::string path = ShownPath();
    // Opens the file with the system's handler only if it still exists.
    if (morvek::FileExists(path))
        morvek::platform::ShellOpen(path);
}

void TFormFileInfo::lblDirectoryClick() {
    const std::string folder = FromQt(Value("lblDirectory")->text());
    // Opens the folder only if it still exists.
    if (morvek::IsDirectory(folder))
        morvek::platform::ShellOpen(folder);
}

// Acts only on left-button releases over the two link labels. The event is then always passed to
// SideWindow::eventFilter, whose result is returned.
bool TFormFileInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Value("lblFileName"))
            lblFileNameClick();
        else if (watched == Value("lblDirectory"))
            lblDirectoryClick();
    }
    return SideWindow::eventFilter(watched, event);
}

} // namespace rendomat
