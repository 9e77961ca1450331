/*
 * Paints TButtonEx entirely by hand. DrawButton is the single painter: paintEvent feeds it the
 * live state from CurrentState, and Render feeds it any state into a transparent image. It draws
 * in a fixed order: filled border, focus rectangle, default-button frame, caption, glyph.
 * PlaceCaption positions the caption from the glyph layout, and DrawGlyph then places the glyph
 * relative to that caption. The enter and leave handlers keep bOver_ current, and CurrentState
 * reads it.
 */
#include "tolvix/ButtonEx.h"

#include "tolvix/BitmapFade.h"
#include "tolvix/WinColor.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

namespace tolvix {

namespace {

ButtonFont BoldFont(const QFont& base, QColor colour) {
    QFont font = base;
    font.setBold(true);
    return {font, colour};
}

// The border and the focus rectangle: a rectangle through the outermost pixels of `r`, with the
// corner ellipse RoundingX x RoundingY (square corners when either is 0).
void RoundRect(QPainter& painter, const QRect& r, int roundingX, int roundingY) {
    // Shrinking the width and height by one keeps the right and bottom edges on the last pixel
    // column and row of r.
    const QRect outline(r.left(), r.top(), r.width() - 1, r.height() - 1);
    if (roundingX <= 0 || roundingY <= 0) {
        painter.drawRect(outline);
        return;
    }
    // drawRoundedRect takes radii, so the ellipse sizes are halved; AbsoluteSize makes them pixels
    // rather than percentages.
    painter.drawRoundedRect(outline, roundingX / 2.0, roundingY / 2.0, Qt::AbsoluteSize);
}

QPen SolidPen(QColor colour, int width) {
    // Square caps and mitred joins keep the corners of square frames sharp.
    QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

} // namespace

TButtonEx::TButtonEx(QWidget* parent) : QPushButton(parent) {
    InitDefaults();
}

TButtonEx::TButtonEx(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    InitDefaults();
}

void TButtonEx::InitDefaults() {
    const QPalette pal = palette();
    const QColor windowText = pal.color(QPalette::Active, QPalette::WindowText);
    fontColor_ = windowText;
    // Every state font starts as a bold copy of the widget font as it is now; a later setFont on
    // the widget does not change them.
    fontOver_ = BoldFont(font(), windowText);
    fontDown_ = BoldFont(font(), windowText);
    fontFocus_ = BoldFont(font(), windowText);
    colorBorder_ = Qt::black;
    colorBorderOver_ = WinColor(5263440);
    colorBorderDown_ = WinColor(7895160);
    colorBorderInactive_ = GrayTextColor();
    colorFocusRect_ = WinColor(8421504);
    colorFocusRectOver_ = WinColor(5263440);
    colorFocusRectDown_ = WinColor(7895160);
    colorBg_ = pal.color(QPalette::Active, QPalette::Button);
    colorOver_ = WinColor(14675959);
    colorDown_ = WinColor(12053490);
    colorInactive_ = pal.color(QPalette::Active, QPalette::Button);
    glyphTransparentColor_ = WinColor(16711935);
    // Hover is tracked through enter and leave events; the widget needs them delivered.
    setAttribute(Qt::WA_Hover);
}

QColor TButtonEx::GrayTextColor() const {
    return palette().color(QPalette::Disabled, QPalette::WindowText);
}

ButtonState TButtonEx::CurrentState() const {
    return {isDown(), bOver_, isEnabled(), hasFocus(), isDefault()};
}

QImage TButtonEx::Render(const ButtonState& state) const {
    QImage image(size(), QImage::Format_ARGB32);
    // The transparent fill leaves the area outside rounded corners clear in the rendered image.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawButton(painter, state);
    return image;
}

void TButtonEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawButton(painter, CurrentState());
}

void TButtonEx::enterEvent(QEnterEvent* event) {
    // The flag is set before update() so the repaint already shows the hovered look.
    bOver_ = true;
    QPushButton::enterEvent(event);
    emit MouseEnter();
    update();
}

void TButtonEx::leaveEvent(QEvent* event) {
    bOver_ = false;
    QPushButton::leaveEvent(event);
    emit MouseLeave();
    update();
}

void TButtonEx::DrawFrame(QPainter& painter, const QRect& r, int width, QColor colour) const {
    painter.setPen(SolidPen(colour, width));
    RoundRect(painter, r, roundingX_, roundingY_);
}

void TButtonEx::DrawButton(QPainter& painter, const ButtonState& state) const {
    const QRect r = rect();
    painter.save();
    // Without antialiasing, frames land on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Later rules override earlier ones: hover, then pressed, then disabled.
    QColor pen = colorBorder_;
    QColor brush = colorBg_;
    if (state.over) {
        pen = colorBorderOver_;
        brush = colorOver_;
    }
    if (state.down) {
        pen = colorBorderDown_;
        brush = colorDown_;
    }
    if (!state.enabled) {
        pen = colorBorderInactive_;
        brush = colorInactive_;
    }
    // The brush is set before the frame is drawn, so drawing the border also fills the background.
    painter.setBrush(brush);
    DrawFrame(painter, r, penWidth_, pen);

    // With no brush, the focus rectangle and the default frame are outlines only and do not cover
    // the background.
    painter.setBrush(Qt::NoBrush);
    if (state.focused && showFocusRect_) {
        QColor focus = colorFocusRect_;
        if (state.over) {
            focus = colorFocusRectOver_;
        }
        if (state.down) {
            focus = colorFocusRectDown_;
        }
        // A width of zero gives a one-pixel cosmetic pen.
        painter.setPen(SolidPen(focus, 0));
        RoundRect(painter, r.adjusted(dxf_, dxf_, -dxf_, -dxf_), roundingX_, roundingY_);
    }
    if (state.isDefault) {
        // The default frame is drawn over the normal frame, with the same colour at the wider
        // penWidthDefault_.
        DrawFrame(painter, r, penWidthDefault_, pen);
    }

    const ButtonFont caption = CaptionFont(state);
    painter.setFont(caption.font);
    // A disabled caption always uses the gray text colour, whatever the state font's colour is.
    painter.setPen(state.enabled ? caption.color : GrayTextColor());
    const QFontMetrics metrics(caption.font);
    const CaptionPlace place = PlaceCaption(metrics, r);
    // Drawn as it is: an ampersand shows as itself, not as a mnemonic underline.
    painter.drawText(QPoint(place.x, place.y + metrics.ascent()), text());

    DrawGlyph(painter, place, r, state.enabled);
    painter.restore();
}

const ButtonFont TButtonEx::CaptionFont(const ButtonState& state) const {
    ButtonFont chosen{font(), fontColor_};
    // The focus font applies only while the button is neither pressed nor hovered; pressed wins
    // over hovered.
    if (state.focused && !state.down && !state.over) {
        chosen = fontFocus_;
    } else if (state.down) {
        chosen = fontDown_;
    } else if (state.over) {
        chosen = fontOver_;
    }
    return chosen;
}

TButtonEx::CaptionPlace TButtonEx::PlaceCaption(const QFontMetrics& metrics, const QRect& r) const {
    const int tw = metrics.horizontalAdvance(text());
    const int th = metrics.height();
    const int w = r.width();
    const int h = r.height();
    const int left = r.left();
    const int top = r.top();
    const int s = spacing_;
    // This centres the caption: with w 100, left 0 and tw 40, x = 50 - 20 = 30.
    int x = w / 2 + left - tw / 2;
    int y = h / 2 + top - th / 2;
    if (!glyph_.isNull()) {
        const int gw = glyph_.width();
        const int gh = glyph_.height();
        switch (glyphLayout_) {
        case GlyphLayout::Left:
            // With gw 16, w 100, s 4 and tw 40, x = (16 + 100 + 4 - 40) / 2 = 40. The glyph then
            // starts at 40 - 4 - 16 = 20, so glyph and caption together span 20 to 80, centred.
            x = (gw + w + s - tw) / 2 + left;
            break;
        case GlyphLayout::Right:
            // This shifts the caption left by half the glyph and spacing, so that caption, gap and
            // glyph together stay centred.
            x = w / 2 + left - (gw + s + tw) / 2;
            break;
        case GlyphLayout::Above:
            y = gh / 2 + h / 2 + top + s / 2 - th / 2;
            break;
        case GlyphLayout::Below:
            y = h / 2 + top - gh / 2 - s / 2 - th / 2;
            break;
        }
    }
    return {x, y, tw, th};
}

void TButtonEx::DrawGlyph(QPainter& painter, const CaptionPlace& caption, const QRect& r,
                          bool enabled) const {
    if (glyph_.isNull()) {
        return;
    }
    const int gw = glyph_.width();
    const int gh = glyph_.height();
    const int s = spacing_;
    const int ht = r.height();
    int gx = r.width() / 2 + r.left() - gw / 2;
    int gy = ht / 2 - gh / 2;
    switch (glyphLayout_) {
    case GlyphLayout::Left:
        gx = caption.x - s - gw;
        break;
    case GlyphLayout::Right:
        gx = caption.x + caption.tw + s;
        break;
    case GlyphLayout::Above:
        gy = caption.y - s - gh;
        break;
    case GlyphLayout::Below:
        gy = caption.y + caption.th + s;
        break;
    }
    // In Automatic mode the bottom-left pixel of the glyph defines the transparent colour.
    const QColor transparent = glyphTransparentMode_ == GlyphTransparentMode::Fixed
                                   ? glyphTransparentColor_
                                   : QColor(glyph_.pixel(0, gh - 1));
    if (enabled) {
        painter.drawImage(QPoint(gx, gy), MaskedGlyph(glyph_, transparent));
        return;
    }
    // The fade works on a copy so glyph_ itself is never altered. The channels are first scaled to
    // 30%, then 102 is added to each (40 * 255 / 100), which gives a pale glyph.
    QImage faded = glyph_.copy();
    ScaleBitmapColors(faded, transparent, 0.3);
    LightenBitmap(40, faded, transparent);
    painter.drawImage(QPoint(gx, gy), MaskedGlyph(faded, transparent));
}

} // namespace tolvix
