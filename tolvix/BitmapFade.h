#pragma once
// Fading of a glyph for the disabled look. Both routines leave pixels of the transparent colour
// untouched so that the faded copy keeps its transparent areas.

#include <QColor>
#include <QImage>

namespace tolvix {

// Multiplies every channel of every non-transparent pixel by `factor` (at least 0.05), capped at
// 255 and rounded half to even. The image becomes 32-bit RGB without alpha.
void ScaleBitmapColors(QImage& bitmap, QColor transparentColor, double factor);

// Adds percent * 255 div 100 to every channel of every non-transparent pixel, capped at 255.
void LightenBitmap(int percent, QImage& bitmap, QColor transparentColor);

// The glyph with every pixel of `transparentColor` made fully transparent.
QImage MaskedGlyph(const QImage& bitmap, QColor transparentColor);

} // namespace tolvix
