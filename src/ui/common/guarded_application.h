#pragma once
// The application object of the program: the last guard of every event handler. An exception
// that leaves a handler would end the program (and lose the session's settings); here it is shown
// in the general error box instead, and the program goes on.

#include <QApplication>

namespace velmo::ui {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace velmo::ui
