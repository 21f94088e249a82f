#pragma once
// What the program asks of its process, on each system (process_posix.cpp, process_windows.cpp).

#include <QString>

class QObject;

namespace velmo::ui {

// The folder of the running executable, as QApplication::applicationDirPath() gives it once an
// application exists.
QString ExecutableDirectory();

// Makes the system's request to end the program (a logout, a shutdown, a closed terminal) end it
// as closing its window does, so that the settings are written.
void QuitOnTermination(QObject* owner);

}  // namespace velmo::ui
