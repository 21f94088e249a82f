#pragma once
// The font every window is laid out in: "ＭＳ Ｐゴシック", 12 pixels, or on Windows the system's
// Japanese UI font at that size; the stand-ins where it is missing are in design_font_family.h.
// A desktop font larger than the design's grows the design font and the designed bounds together,
// in steps of a quarter, so that nothing clips; at the design's size nothing changes.

#include <QFont>

class QWidget;

namespace velmo::ui {

// Maps the design font's family to its stand-ins; call before the first window is made.
void InstallFontSubstitutions();

// Returns: the design font at the design's size (installs the substitutions on first use).
QFont DesignFont();

// Returns: 1, or the application font's pixel size over the design's, rounded down to a quarter.
double DesignScale();

// Returns: `designPixels` grown by DesignScale().
int Scaled(int designPixels);

// Makes the design font, grown to the desktop's size, the application's: the font of menus and
// message boxes, which are windows of their own. Its size keeps DesignScale() where the desktop
// put it, also when a platform theme sets the desktop's font again once the event loop runs.
void UseDesignFontAtDesktopSize();

// Grows `window`'s font, the designed bounds of its controls, and its own fixed or least size by
// DesignScale(); controls that a layout places are left to it. Under a translation, then widens
// each button and one-line label to its whole text, and the window with them (FitTranslatedTexts).
// Call once, after the controls are made at the design's size.
void ScaleDesignBounds(QWidget* window);
// Returns: the least width that shows `control`'s one line of text whole.
int WidthForText(const QWidget& control);
// Widens, under any language but Japanese, each text control that is narrower than its text,
// the groups that hold them, and `window`.
void FitTranslatedTexts(QWidget* window);

}  // namespace velmo::ui
