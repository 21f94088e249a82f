/*
 * Gives dialogs a common window setup and helpers for placing controls by pixel. A dialog's
 * constructor passes its caption and size here, adds its controls, and then may place itself or
 * turn on Enter as Tab. The main window is both the Qt parent and the reference for the position.
 */
#include "ui/dialogs/dialog_base.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/design_font.h"
#include "ui/main/mainform.h"

namespace velmo::ui {

// CustomizeWindowHint drops the default title bar buttons, so only the title and the close button
// remain. The font is set before a derived class adds controls; they inherit it, and AddLabel
// measures its text with it.
VelmoDialog::VelmoDialog(TMainform& mainform, const QString& caption, QSize clientSize)
    : QDialog(&mainform, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mainform_(mainform)
{
    setWindowTitle(caption);
    setFont(DesignFont());
    setFixedSize(clientSize);
    setModal(false);
}

void VelmoDialog::Open()
{
    if (isVisible())
        raise();
    show();
    activateWindow();
}

// Both positions include the window frame: a main window at (200, 150) and an offset of (100, 50)
// give (300, 200). The position is taken once and does not follow later moves.
void VelmoDialog::PlaceFromMainform(QPoint offset)
{
    move(mainform_.pos() + offset);
}

// Reaches only the children that exist now, at any depth, so it must be called after the controls
// are made.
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
            // Consuming the key keeps it from QDialog, which would press the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(topLeft);
    label->adjustSize();
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& bounds)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(bounds);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(bounds);
    return button;
}

QGroupBox* AddGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(bounds);
    return box;
}

// Links neighbours in pairs: A, B, C gives A to B and B to C. A chain of fewer than two widgets
// changes nothing.
void SetTabOrder(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

}  // namespace velmo::ui
