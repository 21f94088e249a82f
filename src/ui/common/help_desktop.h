#pragma once
// The help's desktop on each system (help_desktop_posix.cpp, help_desktop_windows.cpp).

#include <QString>

#include "ui/common/help_launcher.h"

namespace velmo::ui {

// The desktop's opener of files by their kind, as HelpDesktop names it: xdg-open, or the shell's
// "open" on Windows.
inline const QString Opener = QStringLiteral("xdg-open");

}  // namespace velmo::ui
