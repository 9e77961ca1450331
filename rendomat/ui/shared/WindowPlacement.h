#pragma once
// Where the converter's windows may open: with their whole frame (title bar included) inside
// the available area of a screen, the part that panels and docks leave free.
//
// A window's frame is known only once the window manager has framed it, after the window was
// shown; until then the frame is taken to be the window itself. A window that keeps its frame
// on screen is therefore placed twice: when it is shown, and once more when its frame is known.

#include <QRect>
#include <QSize>

class QWidget;

namespace rendomat {

// The available area of the screen that holds the centre of `frame`, else of the primary one.
QRect AvailableAreaFor(const QRect& frame);

// `frame` moved, never resized, so that it lies inside `area`. A frame larger than the area
// keeps its top-left corner inside it, so that the title bar can always be reached.
QRect KeptInside(const QRect& frame, const QRect& area);

// A stored window size as it may open: no larger than the available area of the primary screen
// (a settings file may hold any number, and the size is written back at close), never smaller
// than `least`.
QSize SizeOnScreen(QSize stored, QSize least);

// The size of a window that opens with no stored size: `wanted`, reduced so that the window's
// frame (as the window system will add it, estimated before the window is framed) fits in the
// available area of the primary screen, never smaller than `least`.
QSize FirstStartSize(QSize wanted, QSize least, const QWidget& window);

// Keeps `window`'s frame inside the available area whenever the window opens (see above).
// Maximized and full-screen windows are left to the window manager.
void KeepFrameOnScreen(QWidget& window);

// The window's frame as the window system knows it now.
QRect FrameGeometry(const QWidget& window);

// Moves `window`'s frame to `frame`'s corner, or as near to it as the available area allows.
void PlaceFrame(QWidget& window, const QRect& frame);

// Moves `window`'s frame inside the available area now.
void MoveFrameOnScreen(QWidget& window);

} // namespace rendomat
