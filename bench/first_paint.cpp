// A program start that ends as soon as its first window is painted: the program itself
// (VELMO_PROGRAM), or a bare Qt window of the main window's first size.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <unistd.h>

#ifdef VELMO_PROGRAM
#include "ui/main/program.h"
#endif

namespace {

// The exit status once the window is painted, which no other way out of the program gives.
constexpr int Painted = 42;

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Queued behind the paint pass that this event starts: the window is painted and
        // flushed by the time it runs.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                qApp, [] { ::_exit(Painted); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void WatchForFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstPaint)

int main(int argc, char* argv[])
{
#ifdef VELMO_PROGRAM
    return velmo::ui::RunVelmo(argc, argv);
#else
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 460);
    window.show();
    return QApplication::exec();
#endif
}
