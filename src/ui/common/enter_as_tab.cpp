#include "ui/common/enter_as_tab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velmo::ui {
namespace {

// Watches the whole application, so that keys reach it before any control of the dialog
// (editable combo boxes and date fields forward keys to inner editors of their own).
class EnterAsTabFilter : public QObject {
public:
    explicit EnterAsTabFilter(QWidget* dialog) : QObject(dialog), dialog_(dialog)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != dialog_)
            return false;  // pop-up lists are windows of their own: Enter picks their item
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &tab);
        return true;
    }

private:
    QWidget* dialog_;
};

}  // namespace

void InstallEnterAsTab(QWidget* dialog)
{
    new EnterAsTabFilter(dialog);
}

}  // namespace velmo::ui
