#pragma once
// The program entry: one copy at a time, the main window and its dialogs, the message loop.

#include <QString>

namespace velmo::ui {

// The application's name: the per-user data folder's name and, on X11, the window class that the
// desktop file names as StartupWMClass, so that task bars tie the window to its menu entry.
inline const QString ProgramName = QStringLiteral("Velmo");

// Returns: the program's exit status; 0 at once when another copy runs.
int RunVelmo(int argc, char* argv[]);

}  // namespace velmo::ui
