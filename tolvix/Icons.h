#pragma once
// The launcher's images, drawn at run time so the program needs no image files beside it.

#include <QIcon>

namespace tolvix {

// The program and tray icon.
QIcon ProgramIcon();
// The title-bar buttons: a bar over a tray for "minimise to tray", a cross for "close".
QIcon MinimizeToTrayGlyph();
QIcon CloseGlyph();

} // namespace tolvix
