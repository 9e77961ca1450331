#include "rendomat/ui/ProgramIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace rendomat {

// The drawing is the one the installed icon theme holds, so the desktop shortcut, the menu
// entry and the windows show the same image.
QPixmap ProgramIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/morvek-rendomat.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return pixmap;
}

QIcon ProgramIcon() {
    return QIcon(ProgramIconPixmap(32));
}

} // namespace rendomat
