#pragma once
// Colours that stay readable on whatever palette the desktop gives: the contrast ratio of two
// colours as the web's accessibility guidelines define it, and a colour moved just far enough in
// lightness, keeping its hue, to reach a ratio against a background.

#include <QColor>
#include <QPalette>

namespace velmo::ui {

// The ratio that text needs against its background.
inline constexpr double TextContrast = 4.5;
// The ratio that pictures on controls need against their ground.
inline constexpr double GraphicsContrast = 3.0;

// Returns: (L1 + 0.05) / (L2 + 0.05) of the relative luminances, lighter over darker; 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// Returns: `wanted` itself when it reaches `least` against `background`; else the colour of its
// hue and saturation nearest to it in lightness that does (black or white if none of them does).
QColor ReadableOn(const QColor& wanted, const QColor& background, double least = TextContrast);

// Returns: whether `palette`'s windows are dark, as under a dark desktop theme.
bool IsDark(const QPalette& palette);

}  // namespace velmo::ui
