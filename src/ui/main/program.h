#pragma once
// The program entry: one copy at a time, the main window and its dialogs, the message loop.

namespace velmo::ui {

// Returns: the program's exit status; 0 at once when another copy runs.
int RunVelmo(int argc, char* argv[]);

}  // namespace velmo::ui
