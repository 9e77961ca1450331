/*
 * SideWindow derives the toolkit window flags from its Frame kind and attaches a placer that keeps
 * its frame on screen. On each show the program makes, it centres itself on its owner's top-level
 * window and takes over the owner's shortcut actions. The free helpers convert strings, build
 * pixel-sized fonts, unpack 0x00BBGGRR colours and make labels underline while hovered.
 */
#include "rendomat/ui/shared/SideWindow.h"

#include "rendomat/ui/shared/WindowPlacement.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QShowEvent>

#include <set>

namespace rendomat {

namespace {

// Installed by MakeHoverLink and parented to the label, so it is deleted with the label.
class HoverUnderline : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label != nullptr &&
            (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
            QFont font = label->font();
            font.setUnderline(event->type() == QEvent::Enter);
            label->setFont(font);
        }
        // Always false: the event still reaches the label; the filter only changes its font.
        return false;
    }
};

} // namespace

namespace {
Qt::WindowFlags FrameFlags(SideWindow::Frame frame) {
    switch (frame) {
    case SideWindow::Frame::Tool:
        return Qt::Tool;
    case SideWindow::Frame::Dialog:
        return Qt::Dialog;
    case SideWindow::Frame::Sizeable:
        break;
    }
    // Sizeable, and any other value, gives an ordinary window.
    return Qt::Window;
}
} // namespace

SideWindow::SideWindow(QWidget* owner, Frame frame) : QWidget(owner, FrameFlags(frame)) {
    if (frame == Frame::Dialog) {
        // A dialog frame gets a fixed-size hint and loses its minimise and maximise buttons.
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
        setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    }
    KeepFrameOnScreen(*this);
}

void SideWindow::SetDesignSize(const QSize& size) {
    // The area used is that of the screen at the size's centre, or the primary screen if none is
    // there. A 900x700 design on an 800x600 area becomes the window's least size and opening size
    // of 800x600.
    const QSize fits = size.boundedTo(AvailableAreaFor(QRect(QPoint(0, 0), size)).size());
    setMinimumSize(fits);
    resize(fits);
}

QAction* SideWindow::AddCloseKey(const QString& name, const QKeySequence& keys) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(keys);
    // Fires only while this window is the active one. close() hides the window unless it is set to
    // delete on close.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, &QWidget::close);
    addAction(action);
    return action;
}

void SideWindow::showEvent(QShowEvent* event) {
    // Shows the system makes on its own, such as a restore from minimised, keep the window where
    // it is.
    if (!event->spontaneous()) {
        CenterOnOwner();
        // Runs on every show, so actions the owner gained since the last show are picked up; the
        // `present` check keeps an action from being added twice.
        PassOwnerShortcuts();
    }
    QWidget::showEvent(event);
}

// The owner's actions become this window's too, so that their keys work while it is active:
// the toolkit does that by itself only for tool windows. Esc stays every window's own key, and
// a key this window gives an action of its own is not passed on either.
void SideWindow::PassOwnerShortcuts() {
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return;
    std::set<QKeySequence> ownKeys{QKeySequence(Qt::Key_Escape)};
    const QList<QAction*> present = actions();
    for (const QAction* action : present) {
        // Only actions this window created itself reserve their keys; owner actions passed on
        // earlier are parented elsewhere.
        if (action->parent() == this)
            ownKeys.insert(action->shortcut());
    }
    for (QAction* action : owner->actions()) {
        if (!action->shortcut().isEmpty() && !ownKeys.contains(action->shortcut()) &&
            !present.contains(action))
            addAction(action);
    }
}

void SideWindow::CenterOnOwner() {
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return;
    QRect frame = FrameGeometry(*this);
    const QPoint centre = FrameGeometry(*owner).center();
    // An owner centre of (500,400) and a 200x100 frame give a top-left of (400,350); PlaceFrame
    // then shifts it inside the available area.
    frame.moveTopLeft(QPoint(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2));
    PlaceFrame(*this, frame);
}

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

std::string FromQt(const QString& text) {
    return text.toStdString();
}

QFont PixelFont(const QString& family, int pixelSize, QFont::StyleHint hint) {
    QFont font(family);
    // The style hint picks the kind of font used when the family is missing.
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    return font;
}

QFont MonospaceFont(int pixelSize) {
    QFont font = PixelFont(QStringLiteral("Courier New"), pixelSize, QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QColor ColourFromBgr(std::uint32_t colour) {
    // The low byte is red, the next green, the third blue; the top byte is ignored. For example,
    // 0x000000FF gives pure red.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void MakeHoverLink(QLabel* label) {
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(new HoverUnderline(label));
}

} // namespace rendomat
