#pragma once
// The general error report: a handler that touches files runs through RunReportingErrors, which
// shows a failed file step in a message box (caption: the application title, text: the system's
// text) and skips the rest of that handler.

#include <functional>

class QWidget;

namespace velmo::ui {

// Returns: true when `action` ran to its end, false when an error was reported.
bool RunReportingErrors(QWidget* parent, const std::function<void()>& action);

}  // namespace velmo::ui
