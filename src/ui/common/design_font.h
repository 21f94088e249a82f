#pragma once
// The font every window is laid out in: "ＭＳ Ｐゴシック", 12 pixels. Linux has no such font;
// IPAPGothic shares its metrics, so the layouts fixed in pixels still fit.

#include <QFont>

namespace velmo::ui {

inline constexpr char DesignFontFamily[] = "ＭＳ Ｐゴシック";
inline constexpr int DesignFontPixels = 12;

// Returns: the design font; maps the family to IPAPGothic, then Noto Sans CJK JP, on first use.
QFont DesignFont();

}  // namespace velmo::ui
