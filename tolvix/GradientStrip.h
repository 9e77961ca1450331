#pragma once
// A strip painted with a horizontal linear gradient from a start colour at the left edge to an
// end colour at the right edge.

#include <QColor>
#include <QWidget>

namespace tolvix {

class GradientStrip : public QWidget {
    Q_OBJECT

public:
    explicit GradientStrip(QWidget* parent = nullptr);

    QColor StartColor() const { return startColor_; }
    void setStartColor(QColor value);
    QColor EndColor() const { return endColor_; }
    void setEndColor(QColor value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor startColor_ = Qt::black;
    QColor endColor_ = Qt::white;
};

} // namespace tolvix
