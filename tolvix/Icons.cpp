/*
 * Draws the launcher's icons into transparent pixmaps with antialiased QPainter calls. ProgramIcon
 * draws one design at 16, 32 and 64 pixels so the platform can pick a size, with each coordinate a
 * fraction of the side s. The two title-bar glyphs are single 16-pixel pixmaps drawn with one
 * shared pen, in the title text's cream colour.
 */
#include "tolvix/Icons.h"

#include "tolvix/WinColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tolvix {

namespace {

QPixmap Canvas(int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPen GlyphPen() {
    return QPen(QColor(255, 251, 240), 2, Qt::SolidLine, Qt::RoundCap);
}

} // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pixmap = Canvas(size);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        p.setPen(Qt::NoPen);
        p.setBrush(WinColor(12013321));
        // Corner radius is a sixth of the side, about 5.3 pixels at 32.
        p.drawRoundedRect(QRectF(0, 0, s, s), s / 6, s / 6);
        // A play triangle over a film strip's edge.
        p.setBrush(WinColor(9259888));
        // The band covers the bottom 28 percent: at 32 pixels it starts at y 23.04 and is 8.96
        // high.
        p.drawRect(QRectF(0, s * 0.72, s, s * 0.28));
        p.setBrush(QColor(255, 251, 240));
        QPainterPath play;
        play.moveTo(s * 0.34, s * 0.18);
        play.lineTo(s * 0.78, s * 0.44);
        play.lineTo(s * 0.34, s * 0.70);
        play.closeSubpath();
        p.drawPath(play);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon MinimizeToTrayGlyph() {
    QPixmap pixmap = Canvas(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(GlyphPen());
    p.drawLine(QPointF(4, 12), QPointF(12, 12));
    p.drawLine(QPointF(8, 3), QPointF(8, 9));
    p.drawLine(QPointF(5, 6.5), QPointF(8, 9));
    p.drawLine(QPointF(11, 6.5), QPointF(8, 9));
    return QIcon(pixmap);
}

QIcon CloseGlyph() {
    QPixmap pixmap = Canvas(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(GlyphPen());
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return QIcon(pixmap);
}

} // namespace tolvix
