#pragma once
// How far two colours stand apart to the eye, as WCAG 2.1 measures it: the program picks colours
// by it that stay legible in light and dark palettes alike.

class QColor;

namespace qlv {

// Relative luminance, 0 for black to 1 for white.
double RelativeLuminance(const QColor &color);

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);

} // namespace qlv
