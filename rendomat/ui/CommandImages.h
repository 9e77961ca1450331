#pragma once
// The images of the main window's commands in its menus. The commands that have one are
// those the toolbar's image list served; the toolbar itself shows captions only.

#include <QIcon>

#include <span>

class QStyle;

namespace rendomat {

// The names of the commands that carry an image.
std::span<const char* const> CommandsWithImages();

// The image of a command: the desktop icon theme's image of the fitting name where the theme
// has one, else the window style's own; a null icon for a command without an image.
QIcon CommandImage(const char* actionName, const QStyle& style);

} // namespace rendomat
