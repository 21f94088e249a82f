#pragma once
// Controls placed at their designed pixel bounds, each with its designed name as objectName, so
// that tests and tools find it by that name.

#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmo::ui {

// Returns: `widget`, named `name`.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label for texts that may come from a file or the clipboard (names, lines read): shown as they
// stand, never taken as markup that could make Qt load a file.
QLabel* PlainTextLabel(QWidget* parent, const char* name);
// A label as wide as its text; `name` may be null for a caption no one looks up.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft);
QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& bounds);
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds);
QGroupBox* AddGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& bounds);
void SetTabOrder(std::initializer_list<QWidget*> chain);

}  // namespace velmo::ui
