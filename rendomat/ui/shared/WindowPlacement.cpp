#include "rendomat/ui/shared/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace rendomat {

namespace {

QRect FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameGeometry() : window.frameGeometry();
}

bool FrameKnown(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && !handle->frameMargins().isNull();
}

// The frame's corner goes to `corner`. Once the window manager's frame is known, the inside is
// placed by its margins. Before, the toolkit takes a move as the frame's only while the window
// does not exist yet; afterwards it places the inside there, and the window is placed again once
// its frame is known.
void MoveFrameTo(QWidget& window, const QPoint& corner) {
    if (FrameKnown(window)) {
        const QMargins margins = window.windowHandle()->frameMargins();
        window.setGeometry(QRect(corner + QPoint(margins.left(), margins.top()), window.size()));
    } else {
        window.move(corner);
    }
}

// Places the window when it is shown, and again on the events that follow, until the window
// manager has framed it and the frame lies inside the available area. A window that never gets
// a frame (no window manager, or none that frames it) is placed once: its later moves are the
// user's to make; so are all moves once the window has opened. A window manager that keeps
// refusing the place is given up on after a few tries.
class FramePlacer : public QObject {
public:
    explicit FramePlacer(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            MoveFrameOnScreen(window_);
            triesLeft_ = kTries;
            placedFrom_ = QRect();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (triesLeft_ > 0 && FrameKnown(window_))
                PlaceFramed();
            break;
        case QEvent::Hide:
            triesLeft_ = 0;
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kTries = 3;

    void PlaceFramed() {
        const QRect frame = FrameOf(window_);
        if (AvailableAreaFor(frame).contains(frame) || window_.isMaximized() ||
            window_.isFullScreen()) {
            triesLeft_ = 0;
            return;
        }
        // Until the window manager has answered the last placement, the events that follow
        // still report the frame that placement started from; placing again on each of them
        // would spend the tries before the answer, and a loaded machine delivers several.
        if (frame == placedFrom_)
            return;
        placedFrom_ = frame;
        --triesLeft_;
        MoveFrameOnScreen(window_);
    }

    QWidget& window_;
    int triesLeft_ = 0;
    QRect placedFrom_; // the frame the last placement started from
};

} // namespace

QRect AvailableAreaFor(const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : frame;
}

QSize SizeOnScreen(QSize stored, QSize least) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        stored = stored.boundedTo(screen->availableGeometry().size());
    return stored.expandedTo(least);
}

QSize FirstStartSize(QSize wanted, QSize least, const QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return wanted.expandedTo(least);
    QSize frame(0, 0);
    if (FrameKnown(window)) {
        const QMargins m = window.windowHandle()->frameMargins();
        frame = QSize(m.left() + m.right(), m.top() + m.bottom());
    } else {
        // A title bar and thin borders, as window managers draw them.
        const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame =
            QSize(2 * border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    return wanted.boundedTo(screen->availableGeometry().size() - frame).expandedTo(least);
}

QRect KeptInside(const QRect& frame, const QRect& area) {
    QRect kept = frame;
    kept.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    kept.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    return kept;
}

void KeepFrameOnScreen(QWidget& window) {
    new FramePlacer(window);
}

void PlaceFrame(QWidget& window, const QRect& frame) {
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect kept = KeptInside(frame, AvailableAreaFor(frame));
    if (kept.topLeft() != FrameOf(window).topLeft())
        MoveFrameTo(window, kept.topLeft());
}

void MoveFrameOnScreen(QWidget& window) {
    PlaceFrame(window, FrameOf(window));
}

QRect FrameGeometry(const QWidget& window) {
    return FrameOf(window);
}

} // namespace rendomat
