/*
 * AppWindows keeps one QWidget pointer per AppWindowId in a fixed array indexed by the enum's
 * value, next to typed view pointers that the windows set themselves. Register fills only the
 * widget slot. Unregister empties the slot and, for the four ids that have a typed view, that view
 * too, so a destroyed window leaves no view behind. Show, Hide, Toggle and IsVisible look up the
 * slot and do nothing, or report false, when it is empty.
 */
#include "rendomat/ui/shared/AppContext.h"

#include <QWidget>

namespace rendomat {

namespace {
// The enum's order gives the index: About is 0 and CmdLine is 5, which fits the AppWindowCount
// entries of windows_.
std::size_t Slot(AppWindowId id) {
    return static_cast<std::size_t>(id);
}
} // namespace

void AppWindows::Register(AppWindowId id, QWidget* window) {
    windows_[Slot(id)] = window;
}

void AppWindows::Unregister(AppWindowId id) {
    windows_[Slot(id)] = nullptr;
    // About and Options have no typed view, so only their widget slot is emptied.
    switch (id) {
    case AppWindowId::Progress:
        Progress = nullptr;
        break;
    case AppWindowId::FileInfo:
        FileInfo = nullptr;
        break;
    case AppWindowId::Errors:
        Errors = nullptr;
        break;
    case AppWindowId::CmdLine:
        CmdLine = nullptr;
        break;
    default:
        break;
    }
}

QWidget* AppWindows::Window(AppWindowId id) const {
    return windows_[Slot(id)];
}

bool AppWindows::IsVisible(AppWindowId id) const {
    QWidget* window = Window(id);
    return window != nullptr && window->isVisible();
}

void AppWindows::Show(AppWindowId id) {
    QWidget* window = Window(id);
    if (window == nullptr)
        return;
    window->show();
    // raise and activateWindow bring a window that was already visible forward and give it the
    // focus, not just an unhidden one.
    window->raise();
    window->activateWindow();
}

void AppWindows::Hide(AppWindowId id) {
    if (QWidget* window = Window(id))
        window->hide();
}

void AppWindows::Toggle(AppWindowId id) {
    if (IsVisible(id))
        Hide(id);
    else
        Show(id);
}

} // namespace rendomat
