#pragma once
// The family of the design font on each system, and the families that stand in for it where it
// is missing (design_font_family_posix.cpp, design_font_family_windows.cpp).

#include <QString>
#include <QStringList>

namespace velmo::ui {

QString DesignFontFamily();
QStringList DesignFontStandIns();

}  // namespace velmo::ui
