/*
 * Paints the whole strip with a horizontal gradient between its two colours. Each colour setter
 * schedules a repaint, and since every pixel is filled, the widget is marked opaque so Qt skips
 * erasing its background.
 */
#include "tolvix/GradientStrip.h"

#include <QLinearGradient>
#include <QPainter>

namespace tolvix {

GradientStrip::GradientStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientStrip::setStartColor(QColor value) {
    startColor_ = value;
    update();
}

void GradientStrip::setEndColor(QColor value) {
    endColor_ = value;
    update();
}

void GradientStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, startColor_);
    gradient.setColorAt(1, endColor_);
    painter.fillRect(rect(), gradient);
}

} // namespace tolvix
