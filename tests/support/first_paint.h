#pragma once
// For tests and benchmarks that start the program: it ends with FirstPaintStatus as soon as its
// first window is painted, and the starter tells a window that opened from every other way out.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <cstdlib>

namespace velmo::testing {

// The exit status once the window is painted, which no other way out of the program gives.
inline constexpr int FirstPaintStatus = 42;

class ExitAtFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Queued behind the paint pass that this event starts: the window is painted and
        // flushed by the time it runs.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fflush(stderr);
                    std::_Exit(FirstPaintStatus);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

// Call from a Q_COREAPP_STARTUP_FUNCTION, once the application exists.
inline void WatchForFirstPaint()
{
    qApp->installEventFilter(new ExitAtFirstPaint);
}

}  // namespace velmo::testing
