#pragma once
// The converter's own icon, drawn: the toolbar's purple with a light "R".

#include <QIcon>
#include <QPixmap>

namespace rendomat {

// The icon drawn at `size` pixels square.
QPixmap ProgramIconPixmap(int size);
// The icon of the windows and the tray.
QIcon ProgramIcon();

} // namespace rendomat
