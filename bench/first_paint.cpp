// A program start that ends as soon as its first window is painted: the program itself
// (VELMO_PROGRAM), or a bare Qt window of the main window's first size.

#include <QApplication>
#include <QWidget>

#include "support/first_paint.h"

#ifdef VELMO_PROGRAM
#include "ui/main/program.h"
#endif

namespace {

void WatchForFirstPaint()
{
    velmo::testing::WatchForFirstPaint();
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
