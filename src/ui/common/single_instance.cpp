/*
 * Brings a window to the front, clearing only the minimised flag so that a maximised window stays
 * maximised.
 */
#include "ui/common/single_instance.h"

namespace velmo::ui {

void BringForward(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace velmo::ui
