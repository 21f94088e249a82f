#pragma once
// The windows are laid out in "ＭＳ Ｐゴシック", which Linux lacks. IPAPGothic shares its metrics,
// so the layouts fixed in pixels still fit; Noto Sans CJK JP is the next best.

namespace velmo::ui {

// Maps the design font's family to its stand-ins; call before the first window is made.
void InstallFontSubstitutions();

}  // namespace velmo::ui
