#include "tolvix/WindowDrag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tolvix {

namespace {
bool CanPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
} // namespace

WindowDrag::WindowDrag(QWidget& window, HandleTest startsDrag)
    : QObject(&window), window_(window), startsDrag_(std::move(startsDrag)) {}

WindowDrag::~WindowDrag() {
    End();
}

void WindowDrag::AddHandle(QWidget& handle) {
    handles_.insert(&handle);
    handle.installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A new press means the one that started a drag is over, even if its release was lost.
        End();
        return handles_.contains(watched) &&
               Start(static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return dragging_ && Follow(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
    case QEvent::UngrabMouse:
        End();
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
    case QEvent::Hide:
        if (watched == &window_)
            End();
        return false;
    default:
        return false;
    }
}

bool WindowDrag::Start(QWidget* handle, const QMouseEvent& press) {
    if (press.button() != Qt::LeftButton)
        return false;
    if (startsDrag_ && !startsDrag_(handle, press.position().toPoint()))
        return false;
    // Where a program cannot place its own windows (Wayland), only the compositor can move the
    // window, and its move ends at its own release. Elsewhere the window moves itself: a move
    // handed to an X window manager can miss a release that comes before the manager's grab
    // and then stay stuck to the mouse.
    if (!CanPlaceWindows()) {
        if (QWindow* handleWindow = window_.windowHandle())
            handleWindow->startSystemMove();
        return true;
    }
    dragging_ = true;
    offset_ = press.globalPosition().toPoint() - window_.pos();
    // The release may reach any widget (or none of ours, when the button goes up over another
    // window after a grab was lost), so the whole application is watched until the drag ends.
    qApp->installEventFilter(this);
    return true;
}

bool WindowDrag::Follow(const QMouseEvent& move) {
    if (!(move.buttons() & Qt::LeftButton)) {
        End();
        return false;
    }
    window_.move(move.globalPosition().toPoint() - offset_);
    return true;
}

void WindowDrag::End() {
    if (!dragging_)
        return;
    dragging_ = false;
    qApp->removeEventFilter(this);
}

} // namespace tolvix
