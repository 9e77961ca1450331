// Painting of the launcher's button, checked on the pixels its drawing rules fix.

#include "tolvix/BitmapFade.h"
#include "tolvix/ButtonEx.h"
#include "tolvix/WinColor.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Readable colours in failure messages.
void PrintTo(const QColor& colour, std::ostream* os) {
    *os << colour.name().toStdString();
}

using tolvix::ButtonFont;
using tolvix::ButtonState;
using tolvix::GlyphLayout;
using tolvix::TButtonEx;

namespace {

// Every colour distinct, so a pixel names the rule that painted it.
void Colourise(TButtonEx& b) {
    // Every pixel coordinate below assumes this 160 x 60 size. Borders vary only in red,
    // backgrounds only in green and focus rectangles only in blue, so the channel names the role
    // and its value names the state.
    b.resize(160, 60);
    b.setColorBorder(QColor(10, 0, 0));
    b.setColorBorderOver(QColor(20, 0, 0));
    b.setColorBorderDown(QColor(30, 0, 0));
    b.setColorBorderInactive(QColor(40, 0, 0));
    b.setColorBg(QColor(0, 10, 0));
    b.setColorOver(QColor(0, 20, 0));
    b.setColorDown(QColor(0, 30, 0));
    b.setColorInactive(QColor(0, 40, 0));
    b.setColorFocusRect(QColor(0, 0, 10));
    b.setColorFocusRectOver(QColor(0, 0, 20));
    b.setColorFocusRectDown(QColor(0, 0, 30));
}

QColor At(const QImage& image, int x, int y) {
    // QColor built from a QRgb ignores alpha, which is why the rounding test reads qAlpha from the
    // raw pixel instead.
    return QColor(image.pixel(x, y));
}

ButtonState State(const std::string& flags) {
    ButtonState s;
    s.over = flags.find('o') != std::string::npos;
    s.down = flags.find('d') != std::string::npos;
    s.focused = flags.find('f') != std::string::npos;
    // Letters: o hover, d pressed, f focused, D default, and x clears enabled; an empty string
    // gives an enabled button in no other state.
    s.enabled = flags.find('x') == std::string::npos;
    s.isDefault = flags.find('D') != std::string::npos;
    return s;
}

// Bounding box of the pixels that are neither background nor border: the caption's ink.
QRect InkBox(const QImage& image, QColor background) {
    QRect box;
    // The 6-pixel margin skips the border and the focus rectangle at inset 5; when no pixel
    // differs the result is a null QRect, since the union of null rectangles stays null.
    for (int y = 6; y < image.height() - 6; ++y) {
        for (int x = 6; x < image.width() - 6; ++x) {
            if (At(image, x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace

TEST(ButtonEx, DefaultsConvertWindowsColours) {
    TButtonEx b;
    EXPECT_EQ(b.PenWidth(), 2);
    EXPECT_EQ(b.PenWidthDefault(), 3);
    EXPECT_FALSE(b.ShowFocusRect());
    EXPECT_EQ(b.ColorBorder(), QColor(Qt::black));
    EXPECT_EQ(b.ColorBorderOver(), QColor(80, 80, 80));
    EXPECT_EQ(b.ColorBorderDown(), QColor(120, 120, 120));
    EXPECT_EQ(b.ColorFocusRect(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(b.ColorOver(), QColor(0xF7, 0xEF, 0xDF));
    EXPECT_EQ(b.ColorDown(), QColor(0xF2, 0xEB, 0xB7));
    EXPECT_EQ(b.GlyphTransparentColor(), QColor(0xFF, 0x00, 0xFF));
    // The integer is read with its low byte as red: 9259888 is 0x8D4B70, which gives red 0x70,
    // green 0x4B and blue 0x8D.
    EXPECT_EQ(tolvix::WinColor(9259888), QColor(0x70, 0x4B, 0x8D));
    EXPECT_TRUE(b.FontOver().font.bold());
}

TEST(ButtonEx, BackgroundAndBorderFollowTheStateRules) {
    struct Case {
        const char* flags;
        QColor border, background;
    };
    const std::vector<Case> cases = {
        {"", QColor(10, 0, 0), QColor(0, 10, 0)},   {"o", QColor(20, 0, 0), QColor(0, 20, 0)},
        {"d", QColor(30, 0, 0), QColor(0, 30, 0)},  {"od", QColor(30, 0, 0), QColor(0, 30, 0)},
        {"ox", QColor(40, 0, 0), QColor(0, 40, 0)}, {"odx", QColor(40, 0, 0), QColor(0, 40, 0)},
    };
    TButtonEx b;
    Colourise(b);
    b.setPenWidth(3);
    // Pressed wins over hover, and disabled wins over both. With pen width 3, columns 0 and 1,
    // column 159 and row 59 carry the border, while column 2 is already background.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const QImage image = b.Render(State(c.flags));
        EXPECT_EQ(At(image, 0, 30), c.border);
        EXPECT_EQ(At(image, 1, 30), c.border);
        EXPECT_EQ(At(image, 159, 30), c.border);
        EXPECT_EQ(At(image, 80, 59), c.border);
        EXPECT_EQ(At(image, 2, 30), c.background);
        EXPECT_EQ(At(image, 80, 10), c.background);
    }
}

TEST(ButtonEx, FocusRectangleIsInsetAndFollowsHoverAndPress) {
    struct Case {
        const char* flags;
        bool show;
        QColor atInset;
    };
    const std::vector<Case> cases = {
        {"f", true, QColor(0, 0, 10)},  {"fo", true, QColor(0, 0, 20)},
        {"fd", true, QColor(0, 0, 30)}, {"fod", true, QColor(0, 0, 30)},
        {"f", false, QColor(0, 10, 0)}, {"", true, QColor(0, 10, 0)},
    };
    TButtonEx b;
    Colourise(b);
    // The focus colour appears at inset 5 only when the button is focused and ShowFocusRect is
    // set; pressed wins over hover, and otherwise the background shows there.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + (c.show ? " shown" : " hidden"));
        b.setShowFocusRect(c.show);
        const QImage image = b.Render(State(c.flags));
        EXPECT_EQ(At(image, 5, 30), c.atInset);
        EXPECT_EQ(At(image, 154, 30), c.atInset);
        EXPECT_EQ(At(image, 80, 5), c.atInset);
        // A nonzero blue marks the cases where a rectangle is expected; column 6 then must differ,
        // proving a width of one pixel.
        if (c.atInset.blue() != 0) { // one pixel wide
            EXPECT_NE(At(image, 6, 30), c.atInset);
        }
    }
}

TEST(ButtonEx, DefaultButtonGetsAnExtraBorderInTheStateColour) {
    TButtonEx b;
    Colourise(b);
    b.setPenWidth(1);
    b.setPenWidthDefault(5);
    // With pen width 1, column 2 is background on a plain button, but a default one with width 5
    // covers it in the current state's border colour: normal, hover or inactive.
    EXPECT_EQ(At(b.Render(State("")), 2, 30), QColor(0, 10, 0));
    EXPECT_EQ(At(b.Render(State("D")), 2, 30), QColor(10, 0, 0));
    EXPECT_EQ(At(b.Render(State("Do")), 2, 30), QColor(20, 0, 0));
    EXPECT_EQ(At(b.Render(State("Dox")), 2, 30), QColor(40, 0, 0));
}

TEST(ButtonEx, SquareCornersUnlessRoundingIsSet) {
    TButtonEx b;
    Colourise(b);
    b.setPenWidth(1);
    const QImage square = b.Render(State(""));
    EXPECT_EQ(At(square, 0, 0), QColor(10, 0, 0));
    EXPECT_EQ(At(square, 159, 59), QColor(10, 0, 0));
    b.setRoundingX(20);
    b.setRoundingY(20);
    const QImage round = b.Render(State(""));
    // Rounding of 20 leaves the corner pixels fully transparent, while the middle of the top edge
    // keeps the border colour.
    EXPECT_EQ(qAlpha(round.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(round.pixel(159, 59)), 0);
    EXPECT_EQ(At(round, 80, 0), QColor(10, 0, 0));
}

// Each state font differs in size, so the caption's ink box tells which font was used; the
// reference is the same caption painted in the normal state with that font as the own font.
TEST(ButtonEx, CaptionFontFollowsThePriorityOfFocusPressAndHover) {
    auto sized = [](int px, QColor colour) {
        QFont f;
        f.setPixelSize(px);
        // Without antialiasing the ink pixels are exactly the font colour, so the colour search
        // below can match them; sizes 12 to 30 make every ink box distinct.
        f.setStyleStrategy(QFont::NoAntialias);
        return ButtonFont{f, colour};
    };
    const ButtonFont own = sized(12, QColor(200, 0, 0));
    const ButtonFont over = sized(18, QColor(0, 200, 0));
    const ButtonFont down = sized(24, QColor(0, 0, 200));
    const ButtonFont focus = sized(30, QColor(200, 200, 0));
    TButtonEx b("HH");
    Colourise(b);
    b.setFontOver(over);
    b.setFontDown(down);
    b.setFontFocus(focus);

    auto reference = [&](const ButtonFont& f, QColor bg) {
        TButtonEx r("HH");
        Colourise(r);
        r.setColorBg(bg);
        r.setFont(f.font);
        r.setFontColor(f.color);
        return InkBox(r.Render(State("")), bg);
    };
    struct Case {
        const char* flags;
        ButtonFont expected;
        QColor background;
    };
    // Pressing wins over focus and hover, and hover wins over focus; the focus font is used only
    // when neither applies. A disabled hovered button keeps the hover font but draws grey ink.
    const std::vector<Case> cases = {
        {"", own, QColor(0, 10, 0)},    {"f", focus, QColor(0, 10, 0)},
        {"fo", over, QColor(0, 20, 0)}, {"fd", down, QColor(0, 30, 0)},
        {"od", down, QColor(0, 30, 0)}, {"o", over, QColor(0, 20, 0)},
        {"ox", over, QColor(0, 40, 0)},
    };
    b.setFont(own.font);
    b.setFontColor(own.color);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const QImage image = b.Render(State(c.flags));
        EXPECT_EQ(InkBox(image, c.background), reference(c.expected, c.background));
        // A disabled button draws its caption in GrayTextColor, not in the font's colour.
        const QColor ink = State(c.flags).enabled ? c.expected.color : b.GrayTextColor();
        const QRect box = InkBox(image, c.background);
        bool found = false;
        for (int y = box.top(); y <= box.bottom() && !found; ++y) {
            for (int x = box.left(); x <= box.right() && !found; ++x) {
                found = At(image, x, y) == ink;
            }
        }
        EXPECT_TRUE(found) << "caption colour " << ink.name().toStdString();
    }
}

TEST(ButtonEx, AmpersandIsDrawnNotUnderlined) {
    TButtonEx plain("AB");
    TButtonEx amp("A&B");
    for (TButtonEx* b : {&plain, &amp}) {
        Colourise(*b);
    }
    const QRect a = InkBox(plain.Render(State("")), QColor(0, 10, 0));
    const QRect b = InkBox(amp.Render(State("")), QColor(0, 10, 0));
    // The ampersand is painted as a character, so "A&B" inks a wider box than "AB".
    EXPECT_GT(b.width(), a.width());
}

// A 10 x 8 glyph of one colour with a fuchsia column at its left edge.
QImage TestGlyph(QColor colour) {
    // RGB32 keeps the fill opaque; column 0 is fuchsia, the glyph's default transparent colour.
    QImage glyph(10, 8, QImage::Format_RGB32);
    glyph.fill(colour);
    for (int y = 0; y < glyph.height(); ++y) {
        glyph.setPixel(0, y, qRgb(255, 0, 255));
    }
    return glyph;
}

TEST(ButtonEx, GlyphSitsWhereTheLayoutTablePutsIt) {
    const QColor ink(1, 2, 3);
    TButtonEx b("Caption");
    Colourise(b);
    b.resize(161, 61);
    b.setGlyph(TestGlyph(ink));
    b.setSpacing(6);
    const QFontMetrics m(b.font());
    const int tw = m.horizontalAdvance("Caption");
    const int th = m.height();
    const int W = 161, H = 61, gw = 10, gh = 8, S = 6;
    struct Case {
        GlyphLayout layout;
        int gx, gy;
    };
    // Integer division throughout: for example, with tw = 50 the left layout gives (10 + 161 + 6 -
    // 50) / 2 = 63 for the caption and 63 - 6 - 10 = 47 for the glyph.
    const int xLeft = (gw + W + S - tw) / 2;
    const int xRight = W / 2 - (gw + S + tw) / 2;
    const int yAbove = gh / 2 + H / 2 + S / 2 - th / 2;
    const int yBelow = H / 2 - gh / 2 - S / 2 - th / 2;
    const std::vector<Case> cases = {
        {GlyphLayout::Left, xLeft - S - gw, H / 2 - gh / 2},
        {GlyphLayout::Right, xRight + tw + S, H / 2 - gh / 2},
        {GlyphLayout::Above, W / 2 - gw / 2, yAbove - S - gh},
        {GlyphLayout::Below, W / 2 - gw / 2, yBelow + th + S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.layout));
        b.setGlyphLayout(c.layout);
        const QImage image = b.Render(State(""));
        QRect box;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (At(image, x, y) == ink) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        // The fuchsia column is transparent: the ink starts one pixel right of the glyph.
        EXPECT_EQ(box, QRect(c.gx + 1, c.gy, gw - 1, gh));
        // The glyph's own leftmost column shows the normal background.
        EXPECT_EQ(At(image, c.gx, c.gy), QColor(0, 10, 0));
    }
}

TEST(ButtonEx, DisabledGlyphIsFadedAndKeepsItsTransparentColour) {
    TButtonEx b;
    Colourise(b);
    b.setGlyph(TestGlyph(QColor(200, 100, 0)));
    const int gy = 60 / 2 - 8 / 2;
    const QImage enabled = b.Render(State(""));
    const QImage disabled = b.Render(State("x"));
    // No caption: x = (gw + W + S) div 2, glyph at x - S - gw.
    const int x = (10 + 160 + 4) / 2 - 4 - 10;
    EXPECT_EQ(At(enabled, x + 3, gy + 3), QColor(200, 100, 0));
    EXPECT_EQ(At(disabled, x + 3, gy + 3), QColor(162, 132, 102));
    EXPECT_EQ(At(enabled, x, gy + 3), QColor(0, 10, 0));
    // Disabled fades the glyph's colour, and its transparent column shows the inactive background
    // instead of the normal one.
    EXPECT_EQ(At(disabled, x, gy + 3), QColor(0, 40, 0));
}

TEST(ButtonEx, AutomaticTransparencyUsesTheBottomLeftPixel) {
    TButtonEx b;
    Colourise(b);
    QImage glyph = TestGlyph(QColor(200, 100, 0));
    glyph.setPixel(0, 7, qRgb(200, 100, 0)); // bottom-left now the glyph colour itself
    b.setGlyph(glyph);
    b.setGlyphTransparentMode(tolvix::GlyphTransparentMode::Automatic);
    const QImage image = b.Render(State(""));
    const int x = (10 + 160 + 4) / 2 - 4 - 10;
    EXPECT_EQ(At(image, x + 3, 30), QColor(0, 10, 0));
    // In automatic mode the bottom-left pixel's colour becomes transparent: here that is the glyph
    // colour, so the body shows background and the fuchsia column is drawn as it is.
    EXPECT_EQ(At(image, x, 30), QColor(255, 0, 255));
}

TEST(ButtonEx, FadingRoutines) {
    struct Case {
        const char* what;
        double factor; // < 0: lighten by -factor percent instead
        int in, out;
    };
    // Scaling multiplies each channel and rounds half to even (2.5 gives 2, 3.5 gives 4); factors
    // below 0.05 act as 0.05 (255 x 0.05 = 12.75 gives 13) and results stop at 255. Lightening
    // adds that percent of 255: 100 + 102 = 202, and 200 + 102 is capped at 255.
    const std::vector<Case> cases = {
        {"scale 0.3", 0.3, 200, 60},    {"half to even down", 0.5, 5, 2},
        {"half to even up", 0.5, 7, 4}, {"factor floor 0.05", 0.01, 255, 13},
        {"scale cap", 2.0, 200, 255},   {"lighten 40", -40, 100, 202},
        {"lighten cap", -40, 200, 255}, {"lighten 0", -0.0, 17, 17},
    };
    const QColor fuchsia(255, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(c.in, c.in, c.in, 255));
        image.setPixel(1, 0, fuchsia.rgb());
        // -0.0 is not greater than zero, so that case takes the lighten branch with 0 percent and
        // must leave 17 unchanged.
        if (c.factor > 0) {
            tolvix::ScaleBitmapColors(image, fuchsia, c.factor);
        } else {
            tolvix::LightenBitmap(int(-c.factor), image, fuchsia);
        }
        EXPECT_EQ(At(image, 0, 0), QColor(c.out, c.out, c.out));
        EXPECT_EQ(At(image, 1, 0), fuchsia);
    }
    QImage empty;
    tolvix::ScaleBitmapColors(empty, fuchsia, 0.3);
    tolvix::LightenBitmap(40, empty, fuchsia);
    // Both routines accept a null image and leave it null.
    EXPECT_TRUE(empty.isNull());
}

TEST(ButtonEx, EnterAndLeaveTrackHoverAndNotify) {
    TButtonEx b;
    int entered = 0, left = 0;
    QObject::connect(&b, &TButtonEx::MouseEnter, [&] { ++entered; });
    QObject::connect(&b, &TButtonEx::MouseLeave, [&] { ++left; });
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // The events are sent directly, so hover tracking and the signals are checked without a real
    // pointer; each signal fires exactly once.
    QCoreApplication::sendEvent(&b, &enter);
    EXPECT_TRUE(b.CurrentState().over);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&b, &leave);
    EXPECT_FALSE(b.CurrentState().over);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}
