#pragma once
// Moving a frameless window by dragging its background with the left button.
//
// A drag starts with a press of the left button on one of the window's handles and never
// outlives that press: it ends when the button is released, wherever that happens, when the
// window loses the mouse grab or the focus, at the next press, and when a mouse move arrives
// without the button.
// While it lasts, the window follows the mouse.

#include <QObject>
#include <QPoint>

#include <functional>
#include <set>

class QMouseEvent;
class QWidget;

namespace tolvix {

class WindowDrag : public QObject {
public:
    // Whether a press at `local` (in `handle`'s coordinates) starts a drag; every point of a
    // handle does when not given.
    using HandleTest = std::function<bool(QWidget* handle, const QPoint& local)>;

    explicit WindowDrag(QWidget& window, HandleTest startsDrag = {});
    ~WindowDrag() override;

    // Presses of the left button on `handle` itself (not on its children that take mouse
    // presses of their own) start a drag.
    void AddHandle(QWidget& handle);
    bool Dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Start(QWidget* handle, const QMouseEvent& press);
    bool Follow(const QMouseEvent& move);
    void End();

    QWidget& window_;
    HandleTest startsDrag_;
    std::set<const QObject*> handles_;
    QPoint offset_; // from the window's corner to the mouse
    bool dragging_ = false;
};

} // namespace tolvix
