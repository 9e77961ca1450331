/*
 * Runs the error window, which shows the context's error log in a read-only, non-wrapping
 * monospace box with buttons to save, clear or close. The constructor hands the log a change
 * handler that calls ShowLog, and the destructor replaces it with an empty one. SetLang sets the
 * captions, builds the save filter from the translated label and the log's pattern, and passes
 * translated headings to the log. Clearing only asks the log to drop its lines; the box changes
 * when the log calls its handler.
 */
#include "rendomat/ui/errors/Errors.h"

#include "common/RB_FileSystem.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/shared/DialogService.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace rendomat {

TFormErrors::TFormErrors(AppContext& context, QWidget* mainWindow)
    : SideWindow(mainWindow, Frame::Tool), context_(context), me_(new QPlainTextEdit(this)),
      btnClose_(new QPushButton(this)), btnClearLog_(new QPushButton(this)),
      btnSaveLog_(new QPushButton(this)) {
    setObjectName(QStringLiteral("FormErrors"));
    resize(640, 400);
    me_->setObjectName(QStringLiteral("me"));
    me_->setReadOnly(true);
    me_->setFont(MonospaceFont(13));
    me_->setLineWrapMode(QPlainTextEdit::NoWrap);
    me_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection stays visible when the window loses the focus.
    QPalette palette = me_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    me_->setPalette(palette);

    btnClose_->setObjectName(QStringLiteral("btnClose"));
    btnClearLog_->setObjectName(QStringLiteral("btnClearLog"));
    btnSaveLog_->setObjectName(QStringLiteral("btnSaveLog"));
    // Save and Clear sit at the left, and the stretch pushes Close to the right edge.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSaveLog_);
    buttons->addWidget(btnClearLog_);
    buttons->addStretch(1);
    buttons->addWidget(btnClose_);
    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the text box all the extra height.
    layout->addWidget(me_, 1);
    layout->addLayout(buttons);

    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(btnClearLog_, &QPushButton::clicked, this, [this] { actClearLogExecute(); });
    connect(btnSaveLog_, &QPushButton::clicked, this, [this] { actSaveLogExecute(); });
    AddCloseKey(QStringLiteral("actEsc"), QKeySequence(Qt::Key_Escape));

    // The handler is installed before the first ShowLog so that later changes to the log reach
    // this window.
    if (context_.Errors != nullptr)
        context_.Errors->SetChangedHandler([this] { ShowLog(); });
    context_.Windows.Register(AppWindowId::Errors, this);
    context_.Windows.Errors = this;
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Add(*this, TLangOrder::Errors);
    if (context_.Strings != nullptr)
        SetLang(*context_.Strings);
    // Fills the box with whatever the log already holds.
    ShowLog();
}

TFormErrors::~TFormErrors() {
    // An empty handler stops the log from calling into this window once it is gone.
    if (context_.Errors != nullptr)
        context_.Errors->SetChangedHandler({});
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Remove(*this);
    context_.Windows.Unregister(AppWindowId::Errors);
}

void TFormErrors::SetLang(const TAppStrings& strings) {
    setWindowTitle(ToQt(strings.Errors.Caption));
    btnClose_->setText(ToQt(strings.Errors.actClose));
    btnClose_->setToolTip(btnClose_->text());
    btnClearLog_->setText(ToQt(strings.Errors.actClearLog));
    btnClearLog_->setToolTip(btnClearLog_->text());
    btnSaveLog_->setText(ToQt(strings.Errors.actSaveLog));
    btnSaveLog_->setToolTip(btnSaveLog_->text());
    // Forms the filter text "label (pattern)" and stores it for actSaveLogExecute, which reads no
    // strings itself.
    saveFilter_ = ToQt(strings.Errors.dlgSaveLogFilter) + QStringLiteral(" (") +
                  QString::fromLatin1(ErrorLogFilterPattern) + QStringLiteral(")");
    if (context_.Errors != nullptr)
        context_.Errors->SetHeadings({strings.Errors.LogErrorNumber, strings.Errors.LogDateTime});
}

void TFormErrors::SetErrorWindowCaption(const std::string& caption) {
    setWindowTitle(ToQt(caption));
}

void TFormErrors::ShowErrorWindow() {
    context_.Windows.Show(AppWindowId::Errors);
}

void TFormErrors::ShowLog() {
    // Each log line becomes one line of the box. With no log the box is emptied.
    QStringList lines;
    if (context_.Errors != nullptr) {
        for (const std::string& line : context_.Errors->Lines())
            lines << ToQt(line);
    }
    me_->setPlainText(lines.join(QLatin1Char('\n')));
    // The newest entry is in view, from the start of its lines: a cursor at the end of a long
    // last line would scroll the unwrapped text sideways.
    me_->moveCursor(QTextCursor::End);
    me_->moveCursor(QTextCursor::StartOfBlock);
    me_->horizontalScrollBar()->setValue(0);
}

void TFormErrors::actClearLogExecute() {
    if (context_.Errors != nullptr)
        context_.Errors->ClearLines();
}

void TFormErrors::actSaveLogExecute() {
    if (context_.Errors == nullptr)
        return;
    // The dialog opens in the program folder from the parameters, or the executable's folder when
    // there are none, with the default log file name prefilled.
    const std::string folder =
        context_.Params != nullptr ? context_.Params->AppDir : morvek::GetExeDir();
    FileDialogRequest request;
    request.directory = ToQt(morvek::JoinPath(folder, ErrorLogDefaultFileName));
    request.filter = saveFilter_;
    request.selectedFilter = saveFilter_;
    request.defaultSuffix = QString::fromLatin1(ErrorLogDefaultExtension);
    // Uses the context's dialog service when one is set, else the shared instance.
    DialogService& dialogs =
        context_.Dialogs != nullptr ? *context_.Dialogs : DialogService::instance();
    const QString chosen = dialogs.getSaveFileName(this, request);
    // An empty name means the user cancelled.
    if (chosen.isEmpty())
        return;
    // SaveToFile failures arrive as exceptions and are shown as a warning, so they do not
    // propagate out of the button's slot.
    try {
        context_.Errors->SaveToFile(FromQt(chosen));
    } catch (const std::exception& error) {
        dialogs.warning(this, ToQt(error.what()));
    }
}

} // namespace rendomat
