/*
 * Runs a tool window that shows command-line preview text in a read-only monospace box. It
 * registers under the CmdLine id, sets itself as the context's CmdLine view and joins the language
 * observers. The destructor removes the observer and the registry entry. ShowPreviewText refreshes
 * the caption, replaces the text and shows the window through the registry.
 */
#include "rendomat/ui/cmdline/CmdLine.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace rendomat {

namespace {
const QColor kMemoBackground(0xFC, 0xF9, 0xD1);
} // namespace

TFormCmdLine::TFormCmdLine(AppContext& context, QWidget* mainWindow)
    : SideWindow(mainWindow, Frame::Tool), context_(context), me_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("FormCmdLine"));
    resize(660, 137);
    me_->setObjectName(QStringLiteral("me"));
    me_->setReadOnly(true);
    me_->setFont(MonospaceFont(12));
    // The scroll bar is always shown, so the text area's width stays the same as the text grows.
    me_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = me_->palette();
    palette.setColor(QPalette::Base, kMemoBackground);
    palette.setColor(QPalette::Text, Qt::black);
    me_->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(me_);
    AddCloseKey(QStringLiteral("actEsc"), QKeySequence(Qt::Key_Escape));

    context_.Windows.Register(AppWindowId::CmdLine, this);
    context_.Windows.CmdLine = this;
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Add(*this, TLangOrder::CmdLine);
    // The window may be shown (F2, the View menu) before anything is previewed in it.
    if (context_.Strings != nullptr)
        SetLang(*context_.Strings);
}

TFormCmdLine::~TFormCmdLine() {
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Remove(*this);
    context_.Windows.Unregister(AppWindowId::CmdLine);
}

void TFormCmdLine::SetLang(const TAppStrings& strings) {
    setWindowTitle(ToQt(strings.Main.CommandLineInfo));
}

void TFormCmdLine::ShowPreviewText(const std::string& text) {
    // The caption is applied again on every preview, so it follows the current strings even if
    // none were present at construction.
    if (context_.Strings != nullptr)
        SetLang(*context_.Strings);
    me_->setPlainText(ToQt(text));
    context_.Windows.Show(AppWindowId::CmdLine);
}

} // namespace rendomat
