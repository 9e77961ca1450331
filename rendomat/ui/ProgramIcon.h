#pragma once
// The converter's own icon, the toolbar's purple with a light "R": the scalable drawing that is
// installed in the icon theme, built into the program.

#include <QIcon>
#include <QPixmap>

namespace rendomat {

// The icon drawn at `size` pixels square.
QPixmap ProgramIconPixmap(int size);
// The icon of the windows and the tray.
QIcon ProgramIcon();

} // namespace rendomat
