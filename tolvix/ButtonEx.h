#pragma once
// The launcher's flat, coloured push button. It paints itself completely: every state (normal,
// hovered, pressed, focused, disabled) has its own background, border and caption font, the
// border is a rounded rectangle, and a disabled glyph is shown faded.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPushButton>

#include <cstdint>

class QPainter;

namespace tolvix {

// A caption font with its colour (the toolkit keeps text colours in the palette, the button keeps
// one colour per state font).
struct ButtonFont {
    QFont font;
    QColor color;
};

enum class GlyphLayout { Left, Right, Above, Below };

// Fixed: the glyph colour GlyphTransparentColor is transparent. Automatic: the colour of the
// glyph's bottom-left pixel is.
enum class GlyphTransparentMode { Automatic, Fixed };

// What one paint depends on besides the properties.
struct ButtonState {
    bool down = false;
    bool over = false;
    bool enabled = true;
    bool focused = false;
    bool isDefault = false;
};

class TButtonEx : public QPushButton {
    Q_OBJECT

public:
    explicit TButtonEx(QWidget* parent = nullptr);
    explicit TButtonEx(const QString& caption, QWidget* parent = nullptr);

    bool ShowFocusRect() const { return showFocusRect_; }
    void setShowFocusRect(bool value) { Store(showFocusRect_, value); }
    int PenWidth() const { return penWidth_; }
    void setPenWidth(int value) { Store(penWidth_, value); }
    int PenWidthDefault() const { return penWidthDefault_; }
    void setPenWidthDefault(int value) { Store(penWidthDefault_, value); }
    int RoundingX() const { return roundingX_; }
    void setRoundingX(int value) { Store(roundingX_, value); }
    int RoundingY() const { return roundingY_; }
    void setRoundingY(int value) { Store(roundingY_, value); }

    // The button's own caption colour (the font property of the widget holds the rest).
    QColor FontColor() const { return fontColor_; }
    void setFontColor(QColor value) { Store(fontColor_, value); }
    const ButtonFont& FontOver() const { return fontOver_; }
    void setFontOver(const ButtonFont& value) { Store(fontOver_, value); }
    const ButtonFont& FontDown() const { return fontDown_; }
    void setFontDown(const ButtonFont& value) { Store(fontDown_, value); }
    const ButtonFont& FontFocus() const { return fontFocus_; }
    void setFontFocus(const ButtonFont& value) { Store(fontFocus_, value); }

    QColor ColorBorder() const { return colorBorder_; }
    void setColorBorder(QColor value) { Store(colorBorder_, value); }
    QColor ColorBorderOver() const { return colorBorderOver_; }
    void setColorBorderOver(QColor value) { Store(colorBorderOver_, value); }
    QColor ColorBorderDown() const { return colorBorderDown_; }
    void setColorBorderDown(QColor value) { Store(colorBorderDown_, value); }
    QColor ColorBorderInactive() const { return colorBorderInactive_; }
    void setColorBorderInactive(QColor value) { Store(colorBorderInactive_, value); }
    QColor ColorFocusRect() const { return colorFocusRect_; }
    void setColorFocusRect(QColor value) { Store(colorFocusRect_, value); }
    QColor ColorFocusRectOver() const { return colorFocusRectOver_; }
    void setColorFocusRectOver(QColor value) { Store(colorFocusRectOver_, value); }
    QColor ColorFocusRectDown() const { return colorFocusRectDown_; }
    void setColorFocusRectDown(QColor value) { Store(colorFocusRectDown_, value); }
    QColor ColorBg() const { return colorBg_; }
    void setColorBg(QColor value) { Store(colorBg_, value); }
    QColor ColorOver() const { return colorOver_; }
    void setColorOver(QColor value) { Store(colorOver_, value); }
    QColor ColorDown() const { return colorDown_; }
    void setColorDown(QColor value) { Store(colorDown_, value); }
    QColor ColorInactive() const { return colorInactive_; }
    void setColorInactive(QColor value) { Store(colorInactive_, value); }

    // Take effect at the next paint; storing them does not repaint.
    QColor GlyphTransparentColor() const { return glyphTransparentColor_; }
    void setGlyphTransparentColor(QColor value) { glyphTransparentColor_ = value; }
    GlyphTransparentMode TransparentMode() const { return glyphTransparentMode_; }
    void setGlyphTransparentMode(GlyphTransparentMode value) { glyphTransparentMode_ = value; }

    const QImage& Glyph() const { return glyph_; }
    void setGlyph(const QImage& value) { Store(glyph_, value); }
    GlyphLayout Layout() const { return glyphLayout_; }
    void setGlyphLayout(GlyphLayout value) { Store(glyphLayout_, value); }
    // Pixels between glyph and caption.
    int Spacing() const { return spacing_; }
    void setSpacing(int value) { Store(spacing_, value); }

    // The colour a disabled caption takes.
    QColor GrayTextColor() const;

    // Paints the whole button for the given state into the painter (the button's rectangle at
    // 0,0). The widget paints through this; tests paint into an image.
    void DrawButton(QPainter& painter, const ButtonState& state) const;
    ButtonState CurrentState() const;
    // The button as it would be painted in `state`, on a transparent background.
    QImage Render(const ButtonState& state) const;

signals:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct CaptionPlace {
        int x, y, tw, th;
    };

    template <class T> void Store(T& field, const T& value) {
        field = value;
        update();
    }
    void InitDefaults();
    const ButtonFont CaptionFont(const ButtonState& state) const;
    CaptionPlace PlaceCaption(const QFontMetrics& metrics, const QRect& r) const;
    void DrawFrame(QPainter& painter, const QRect& r, int width, QColor colour) const;
    void DrawGlyph(QPainter& painter, const CaptionPlace& caption, const QRect& r,
                   bool enabled) const;

    bool bOver_ = false;
    static constexpr int dxf_ = 5; // inset of the focus rectangle

    bool showFocusRect_ = false;
    int penWidth_ = 2;
    int penWidthDefault_ = 3;
    int roundingX_ = 0;
    int roundingY_ = 0;
    QColor fontColor_;
    ButtonFont fontOver_, fontDown_, fontFocus_;
    QColor colorBorder_, colorBorderOver_, colorBorderDown_, colorBorderInactive_;
    QColor colorFocusRect_, colorFocusRectOver_, colorFocusRectDown_;
    QColor colorBg_, colorOver_, colorDown_, colorInactive_;
    QColor glyphTransparentColor_;
    GlyphTransparentMode glyphTransparentMode_ = GlyphTransparentMode::Fixed;
    QImage glyph_;
    GlyphLayout glyphLayout_ = GlyphLayout::Left;
    int spacing_ = 4;
};

} // namespace tolvix
