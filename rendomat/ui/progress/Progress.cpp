/*
 * Builds the progress window and carries out what the batch engine and the encoder-output monitor
 * ask of it through its view methods. The constructor lays out a top row, a stacked output area
 * that shows either the lines or a placeholder, and a grid panel with status, file names, bar,
 * Abort and times. It then loads the saved size and the hide-output choice, and registers with the
 * window registry and the language observers, which the destructor undoes. Abort and closing
 * during a run both go through abortHandler_, which the constructor sets and SetAbortHandler can
 * replace.
 */
#include "rendomat/ui/progress/Progress.h"

#include "rendomat/core/ConversionState.h"
#include "rendomat/core/ProgressTexts.h"
#include "rendomat/encoder/ConRun.h"
#include "rendomat/persistence/ProgramSettings.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/progress/ProgressOutput.h"
#include "rendomat/ui/progress/ProgressTimes.h"
#include "rendomat/ui/shared/WindowPlacement.h"

#include "rendomat/core/BatchRun.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rendomat {

namespace {

const QColor kOutputBackground(Qt::black);
const QColor kOutputText(218, 215, 205);

// Both output pages get the same look, so switching between lines and placeholder changes only the
// text.
void StyleOutput(QPlainTextEdit* area) {
    area->setReadOnly(true);
    area->setFont(MonospaceFont(13));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = area->palette();
    // Every colour group gets the colours, so the area keeps black on grey when the window is
    // inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, kOutputBackground);
        palette.setColor(group, QPalette::Text, kOutputText);
    }
    area->setPalette(palette);
}

} // namespace

TFormProgress::TFormProgress(AppContext& context, QWidget* mainWindow)
    : SideWindow(mainWindow, Frame::Sizeable), context_(context) {
    setObjectName(QStringLiteral("FormProgress"));
    setMinimumSize(ProgressWindowMinWidth, ProgressWindowMinHeight);
    // This size is only a default: the constructor hands it to the settings loader as the starting
    // width and height.
    resize(720, 460);

    auto* pnTop = new QWidget(this);
    pnTop->setObjectName(QStringLiteral("pnTop"));
    auto* top = new QHBoxLayout(pnTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblEncoderOutput_ = new QLabel(pnTop);
    lblEncoderOutput_->setObjectName(QStringLiteral("lblEncoderOutput"));
    chHideEncoderOutput_ = new QCheckBox(pnTop);
    chHideEncoderOutput_->setObjectName(QStringLiteral("chHideEncoderOutput"));
    top->addWidget(lblEncoderOutput_);
    top->addStretch(1);
    top->addWidget(chHideEncoderOutput_);

    outputPages_ = new QStackedWidget(this);
    me_ = new ProgressOutput(outputPages_);
    me_->setObjectName(QStringLiteral("me"));
    StyleOutput(me_);
    // "Please wait..." stands in for the lines while they are hidden; the lines stay current.
    placeholder_ = new QPlainTextEdit(outputPages_);
    placeholder_->setObjectName(QStringLiteral("mePlaceholder"));
    StyleOutput(placeholder_);
    // me_ is added first, so the lines are the page shown until a placeholder is asked for.
    outputPages_->addWidget(me_);
    outputPages_->addWidget(placeholder_);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    lblStatusDesc_ = AddLabel("lblStatusDesc");
    lblStatus_ = AddLabel("lblStatus");
    lblInputFileDesc_ = AddLabel("lblInputFileDesc");
    lblInputFile_ = AddLabel("lblInputFile");
    lblOutputFileDesc_ = AddLabel("lblOutputFileDesc");
    lblOutputFile_ = AddLabel("lblOutputFile");
    lblProgress_ = AddLabel("lblProgress");
    QFont bold = lblStatus_->font();
    bold.setBold(true);
    lblStatus_->setFont(bold);
    pbFile_ = new QProgressBar(panel);
    pbFile_->setObjectName(QStringLiteral("pbFile"));
    // A 0..100 range means the bar is determinate; SetProgressIndeterminate switches it to 0..0
    // and back.
    pbFile_->setRange(0, 100);
    pbFile_->setTextVisible(false);
    btnAbort_ = new QPushButton(panel);
    btnAbort_->setObjectName(QStringLiteral("btnAbort"));
    btnAbort_->setMinimumWidth(90);
    grid->addWidget(lblStatusDesc_, 0, 0);
    // The status and file names span columns 1 and 2, so they may run under the Abort button; only
    // column 1 stretches.
    grid->addWidget(lblStatus_, 0, 1, 1, 2);
    grid->addWidget(lblInputFileDesc_, 1, 0);
    grid->addWidget(lblInputFile_, 1, 1, 1, 2);
    grid->addWidget(lblOutputFileDesc_, 2, 0);
    grid->addWidget(lblOutputFile_, 2, 1, 1, 2);
    grid->addWidget(lblProgress_, 3, 0);
    grid->addWidget(pbFile_, 3, 1);
    grid->addWidget(btnAbort_, 3, 2);
    times_ = new ProgressTimes(panel);
    // The time rows start at grid row 4, below the bar.
    times_->AddTo(*grid, 4);
    grid->setColumnStretch(1, 1);

    // Diagnostic keys for the encoder's input; never shown.
    for (const char* key : {"q", "?"}) {
        // These buttons are hidden and have no shortcut here, so the user cannot press them. The
        // key points into a string literal, so the lambda's copy stays valid for the button's
        // life.
        auto* button = new QPushButton(QString::fromLatin1(key), panel);
        button->setObjectName(key[0] == 'q' ? QStringLiteral("Button1")
                                            : QStringLiteral("Button2"));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, key] { WriteDiagnostic(key); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnTop);
    layout->addWidget(outputPages_, 1);
    layout->addWidget(panel);

    connect(btnAbort_, &QPushButton::clicked, this, [this] { actAbortExecute(); });
    // With a batch engine the window closes only when Abort answers CloseWindow. Without one it
    // closes when no conversion is running, for example when State is null.
    abortHandler_ = [this] {
        if (context_.Batch != nullptr)
            return context_.Batch->Abort() == BatchRun::AbortResult::CloseWindow;
        return !Converting();
    };

    // Without Params the window keeps its default size, the default bar colour and an unchecked
    // box.
    if (context_.Params != nullptr) {
        SetProgressBarColour(context_.Params->ProgressColour);
        ProgressWindowSettings settings;
        // The saved values start from an unchecked box and the current size.
        settings.DontShowEncoderOutput = false;
        settings.Width = width();
        settings.Height = height();
        LoadProgressSettings(context_.Params->IniFile, settings);
        chHideEncoderOutput_->setChecked(settings.DontShowEncoderOutput);
        resize(SizeOnScreen(QSize(settings.Width, settings.Height), minimumSize()));
    }

    context_.Windows.Register(AppWindowId::Progress, this);
    context_.Windows.Progress = this;
    // The language observer and Strings may be absent; then the texts stay empty until SetLang is
    // called.
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Add(*this, TLangOrder::Progress);
    if (context_.Strings != nullptr)
        SetLang(*context_.Strings);
}

TFormProgress::~TFormProgress() {
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Remove(*this);
    context_.Windows.Unregister(AppWindowId::Progress);
}

QLabel* TFormProgress::AddLabel(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void TFormProgress::SetLang(const TAppStrings& strings) {
    const TProgressModuleStrings& s = strings.Progress;
    setWindowTitle(ToQt(s.Caption));
    lblEncoderOutput_->setText(ToQt(s.lblEncoderOutput));
    lblProgress_->setText(ToQt(s.lblProgress));
    lblStatusDesc_->setText(ToQt(s.lblStatus));
    lblInputFileDesc_->setText(ToQt(s.lblInputFile));
    lblOutputFileDesc_->setText(ToQt(s.lblOutputFile));
    btnAbort_->setText(ToQt(s.btnAbort));
    chHideEncoderOutput_->setText(ToQt(s.chHideEncoderOutput));
    times_->SetLang(strings);
    // Sizing for the longest status of the new language means no later status can widen the window
    // during a run.
    MakeRoomForStatus(LongestProgressStatus(ProgressTextsFor(strings)));
}

// The status line has no room to wrap; the window keeps it whole by never being narrower.
void TFormProgress::MakeRoomForStatus(const std::string& status) {
    // The minimum is the pixel width of that text in the label's own font; the bold font set in
    // the constructor counts.
    lblStatus_->setMinimumWidth(lblStatus_->fontMetrics().horizontalAdvance(ToQt(status)));
    // The panel's size as its parent layout knows it is cached until the panel says it changed.
    QWidget* panel = lblStatus_->parentWidget();
    panel->layout()->invalidate();
    panel->updateGeometry();
    layout()->invalidate();
    // The window minimum is the larger of the fixed minimum and what the whole layout needs. For
    // example, if the layout needs 830 and ProgressWindowMinWidth is smaller, the minimum becomes
    // 830.
    setMinimumWidth(std::max(ProgressWindowMinWidth, layout()->totalMinimumSize().width()));
    // The window only grows here, never shrinks, so a user's wider window is kept.
    if (width() < minimumWidth())
        resize(minimumWidth(), height());
}

bool TFormProgress::Converting() const {
    return context_.State != nullptr && context_.State->Converting;
}

void TFormProgress::ShowProgressWindow() {
    // The times are cleared before every show, so a new run does not start with the last run's
    // times.
    times_->Clear();
    context_.Windows.Show(AppWindowId::Progress);
}

void TFormProgress::SetInputFileText(const std::string& path) {
    lblInputFile_->setText(ToQt(path));
}

void TFormProgress::SetOutputFileText(const std::string& path) {
    lblOutputFile_->setText(ToQt(path));
}

void TFormProgress::SetStatusColour(std::uint32_t colour) {
    QPalette palette = lblStatus_->palette();
    // kWindowTextColour means the window's normal text colour; any other value is a BGR colour
    // converted for Qt.
    palette.setColor(QPalette::WindowText, colour == kWindowTextColour
                                               ? this->palette().color(QPalette::WindowText)
                                               : ColourFromBgr(colour));
    lblStatus_->setPalette(palette);
}

void TFormProgress::SetProgressBarColour(std::uint32_t colour) {
    QPalette palette = pbFile_->palette();
    // Highlight is the colour the bar fills with; it is set in every group so an inactive window
    // keeps it.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Highlight, ColourFromBgr(colour));
    pbFile_->setPalette(palette);
}

void TFormProgress::SetProgressVisible(bool visible) {
    pbFile_->setVisible(visible);
    lblProgress_->setVisible(visible);
}

void TFormProgress::SetAbortCaption(const std::string& caption) {
    btnAbort_->setText(ToQt(caption));
}

bool TFormProgress::HideEncoderOutput() const {
    return chHideEncoderOutput_->isChecked();
}

void TFormProgress::StoreSettings(ProgressWindowSettings& settings) const {
    settings.DontShowEncoderOutput = chHideEncoderOutput_->isChecked();
    settings.Left = geometry().left();
    settings.Top = geometry().top();
    settings.Width = width();
    settings.Height = height();
}

void TFormProgress::SetStatusText(const std::string& text) {
    lblStatus_->setText(ToQt(text));
}

void TFormProgress::RepaintStatus() {
    // Painted now at most once per interval; a faster status waits for the next message pump,
    // which comes within the same interval while the encoder writes.
    if (statusPainted_.isValid() && statusPainted_.elapsed() < kStatusRepaintMs) {
        lblStatus_->update();
        return;
    }
    statusPainted_.start();
    lblStatus_->repaint();
}

void TFormProgress::SetProgressPosition(int percent) {
    // A position only means something on the 0..100 range, so the bar leaves indeterminate mode
    // first.
    SetProgressIndeterminate(false);
    pbFile_->setValue(percent);
}

// A bar whose range is empty moves to and fro: the encode goes on, how far is unknown.
void TFormProgress::SetProgressIndeterminate(bool indeterminate) {
    // The range changes only when the mode differs from the current one; maximum 0 marks
    // indeterminate.
    if ((pbFile_->maximum() == 0) != indeterminate)
        pbFile_->setRange(0, indeterminate ? 0 : 100);
}

void TFormProgress::SetFileTimeText(const std::string& text) {
    times_->SetFileTime(text);
}

void TFormProgress::SetBatchProgress(int percent, const std::string& text) {
    times_->SetBatch(percent, text);
    // The main window is told the same percent for its own display, if one is registered.
    if (context_.Windows.Main != nullptr)
        context_.Windows.Main->BatchProgressShown(percent);
}

void TFormProgress::SetProgressCaption(const std::string& text) {
    setWindowTitle(ToQt(text));
}

// The task bar shows the main window's title.
void TFormProgress::SetApplicationTitle(const std::string& text) {
    // The title goes to the top-level window of the parent, which is the one the task bar shows.
    if (QWidget* owner = parentWidget())
        owner->window()->setWindowTitle(ToQt(text));
    if (context_.Windows.Main != nullptr)
        context_.Windows.Main->ApplicationTitleShown(text);
}

void TFormProgress::OutputAreaTruncate(std::size_t lineCount) {
    me_->Truncate(lineCount);
}

void TFormProgress::OutputAreaAppend(const std::string& line) {
    me_->Append(line);
}

void TFormProgress::ShowOutputPlaceholder(const std::string& text) {
    const QString shown = ToQt(text);
    // The same text arriving again does not rebuild the placeholder's document.
    if (placeholder_->toPlainText() != shown)
        placeholder_->setPlainText(shown);
    outputPages_->setCurrentWidget(placeholder_);
}

void TFormProgress::ShowOutputLines() {
    outputPages_->setCurrentWidget(me_);
}

QString TFormProgress::ShownOutput() const {
    // This is the text of whichever page is current, so it reflects what the user sees.
    return outputPages_->currentWidget() == placeholder_ ? placeholder_->toPlainText()
                                                         : me_->toPlainText();
}

void TFormProgress::actAbortExecute() {
    // A true answer hides the window; it is not destroyed, and ShowProgressWindow shows it again.
    if (abortHandler_())
        hide();
}

void TFormProgress::closeEvent(QCloseEvent* event) {
    // A closed window cannot be pressed again: the engine kills the encoder itself once the
    // grace time is over.
    if (Converting()) {
        // With a batch engine the close is passed on as a Close abort; otherwise the handler runs
        // and its answer is not used.
        if (context_.Batch != nullptr)
            context_.Batch->Abort(BatchRun::AbortMode::Close);
        else
            abortHandler_();
    }
    // The close is always accepted, even while a conversion is running.
    event->accept();
}

void TFormProgress::WriteDiagnostic(const char* key) {
    // The Progress label briefly shows whether the key reached the encoder; the next SetLang puts
    // its caption back.
    lblProgress_->setText(WriteChildInput(key) ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace rendomat
