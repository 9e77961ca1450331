/*
 * Implements the glyph fading and masking used for the button's disabled look. ScaleBitmapColors
 * and LightenBitmap both first force the image to 32-bit RGB, then hand a per-channel mapping to
 * MapChannels, which rewrites every pixel except those matching the transparent colour.
 * MaskedGlyph runs last, turning the matching pixels into real alpha so the faded or plain glyph
 * can be drawn over any background.
 */
#include "tolvix/BitmapFade.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvix {

namespace {

// Drops any alpha channel, like a conversion to 24 bits per pixel would.
void ToOpaqueRgb(QImage& bitmap) {
    if (bitmap.format() != QImage::Format_RGB32) {
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    }
}

template <class ChannelMap>
void MapChannels(QImage& bitmap, QColor transparentColor, ChannelMap map) {
    // Only the RGB bits are compared, on both sides, so a pixel matches whatever its alpha byte
    // holds.
    const QRgb transparent = transparentColor.rgb() & 0xFFFFFF;
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb pixel = line[x];
            if ((pixel & 0xFFFFFF) == transparent) {
                continue;
            }
            // qRgb writes alpha 255, so every mapped pixel stays opaque.
            line[x] = qRgb(map(qRed(pixel)), map(qGreen(pixel)), map(qBlue(pixel)));
        }
    }
}

} // namespace

void ScaleBitmapColors(QImage& bitmap, QColor transparentColor, double factor) {
    if (bitmap.isNull()) {
        return;
    }
    ToOpaqueRgb(bitmap);
    factor = std::max(factor, 0.05);
    // Each channel value maps the same way, so the 256 results are computed once instead of per
    // pixel.
    std::array<int, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // nearbyint rounds halves to the even neighbour, as every rounding in the suite does.
        table[i] = int(std::nearbyint(std::min(i * factor, 255.0)));
    }
    MapChannels(bitmap, transparentColor, [&](int v) { return table[v]; });
}

void LightenBitmap(int percent, QImage& bitmap, QColor transparentColor) {
    if (bitmap.isNull()) {
        return;
    }
    ToOpaqueRgb(bitmap);
    // Integer division: percent 40 gives 10200 / 100 = 102. A zero or negative amount leaves the
    // pixels as they are, although the format conversion above has already happened.
    const int amount = percent * 255 / 100;
    if (amount <= 0) {
        return;
    }
    MapChannels(bitmap, transparentColor, [&](int v) { return std::min(v + amount, 255); });
}

QImage MaskedGlyph(const QImage& bitmap, QColor transparentColor) {
    // Works on a converted copy; the caller's image is left unchanged.
    QImage masked = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = transparentColor.rgb() & 0xFFFFFF;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == transparent) {
                // Zero is transparent black, so these pixels vanish when drawn.
                line[x] = 0;
            }
        }
    }
    return masked;
}

} // namespace tolvix
