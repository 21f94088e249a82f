#include "ui/dialogs/velmo_dialog.h"

#include <QKeyEvent>

#include "ui/common/design_font.h"

namespace velmo::ui {

VelmoDialog::VelmoDialog(Session& session, QWidget* parent, const QString& caption, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session)
{
    setWindowTitle(caption);
    setFont(DesignFont());
    setFixedSize(clientSize);
    setModal(false);
}

void VelmoDialog::ShowOrRaise()
{
    if (isVisible())
        raise();
    show();
    activateWindow();
}

void VelmoDialog::PlaceFromParent(QPoint offset)
{
    move((parentWidget() ? parentWidget()->pos() : QPoint()) + offset);
}

void VelmoDialog::UseEnterAsTab()
{
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool VelmoDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextPrevChild(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velmo::ui
