/*
 * Builds named child widgets at fixed places and chains their tab order; the parent, when given,
 * owns and deletes them.
 */
#include "ui/common/controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmo::ui {

QLabel* PlainTextLabel(QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(parent), name);
    // Without this QLabel guesses the format, and a text such as "<b>" could be taken as markup
    // instead of being shown as it is.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft)
{
    auto* label = Named(new QLabel(text, parent), name);
    label->move(topLeft);
    // Sizes the label to the text it has now; a longer text set later needs another call.
    label->adjustSize();
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& bounds)
{
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setGeometry(bounds);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(bounds);
    return button;
}

QGroupBox* AddGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    auto* box = Named(new QGroupBox(caption, parent), name);
    box->setGeometry(bounds);
    return box;
}

void SetTabOrder(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    // Links neighbours in pairs: {a, b, c} gives a to b, then b to c. An empty or one-widget chain
    // changes nothing.
    for (QWidget* widget : chain) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

}  // namespace velmo::ui
