#pragma once
// The font every window is laid out in: "ＭＳ Ｐゴシック", 12 pixels. Linux lacks it; IPAPGothic
// shares its metrics, so the layouts fixed in pixels still fit, and Noto Sans CJK JP comes next.

#include <QFont>

namespace velmo::ui {

// Maps the design font's family to its stand-ins; call before the first window is made.
void InstallFontSubstitutions();

// Returns: the design font (installs the substitutions on first use).
QFont DesignFont();

}  // namespace velmo::ui
