#include "rendomat/ui/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace rendomat {

// The letter is drawn as strokes: a font drawn at this size only for the icon would cost a font
// load at every start. The design is on a 32-pixel grid and scaled to the size asked for.
QPixmap ProgramIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    QLinearGradient gradient(0, 0, 32, 0);
    gradient.setColorAt(0, QColor(0x51, 0x2C, 0x69));
    gradient.setColorAt(1, QColor(0x7E, 0x14, 0xA7));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QPainterPath letter;
    letter.moveTo(11, 24);
    letter.lineTo(11, 8);
    letter.lineTo(16.5, 8);
    letter.arcTo(QRectF(12.5, 8, 8, 8), 90, -180);
    letter.lineTo(11, 16);
    letter.moveTo(15.5, 16);
    letter.lineTo(21, 24);
    painter.setPen(QPen(QColor(0xFF, 0xFD, 0xE8), 3.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letter);
    painter.end();
    return pixmap;
}

QIcon ProgramIcon() {
    return QIcon(ProgramIconPixmap(32));
}

} // namespace rendomat
