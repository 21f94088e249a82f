#pragma once
// What a screen reader finds in a window: its accessible tree walked as assistive technology walks
// it, with the controls in it that it could not name.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QMap>
#include <QStringList>
#include <QWidget>

namespace velmo::testing {

// The roles a user acts on; the parts inside one of them (a spin box's text, a combo box's list)
// are named by it.
inline bool IsControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTabList:
    case QAccessible::Chart:
        return true;
    default:
        return false;
    }
}

// A name says something: it holds a letter, so "", "－", "6" and "×" do not count.
inline bool IsUsableName(const QString& name)
{
    for (const QChar character : name)
        if (character.isLetter())
            return true;
    return false;
}

// Returns: what a reader says for `control`. Under Linux a combo box's name is its value, so a
// reader names it by the label that leads to it, and by nothing else.
inline QString SpokenName(QAccessibleInterface* control)
{
    if (control->role() != QAccessible::ComboBox)
        return control->text(QAccessible::Name);
    const auto labels = control->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

struct AccessibleControl {
    QString name;
    QString what;  // role and object name, to say which one it is
};

// Collects the visible controls under `node`, and the controls that other widgets show as charts
// or pictures but that take the focus.
inline void CollectControls(QAccessibleInterface* node, QList<AccessibleControl>& controls)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        const auto* widget = qobject_cast<QWidget*>(child->object());
        const bool focusable = widget && (widget->focusPolicy() & Qt::TabFocus);
        if (IsControl(child->role()) || (focusable && child->role() != QAccessible::ScrollBar)) {
            const QString name = child->object() ? child->object()->objectName() : QString();
            controls.append(
                {SpokenName(child), QStringLiteral("%1 (role %2)").arg(name).arg(int(child->role()), 0, 16)});
            continue;  // its parts are named by it
        }
        CollectControls(child, controls);
    }
}

// Returns: every visible control of `window`, with the name a screen reader says for it.
inline QList<AccessibleControl> AccessibleControls(QWidget* window)
{
    QList<AccessibleControl> controls;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
        CollectControls(root, controls);
    return controls;
}

// Returns: the controls of `window` that a reader cannot tell apart: no usable name, or a name
// that another control of the window has too.
inline QStringList UnnamedControls(QWidget* window)
{
    const QList<AccessibleControl> controls = AccessibleControls(window);
    QMap<QString, int> uses;
    for (const AccessibleControl& control : controls)
        ++uses[control.name];
    QStringList unnamed;
    for (const AccessibleControl& control : controls)
        if (!IsUsableName(control.name) || uses[control.name] > 1)
            unnamed << control.what + QStringLiteral(": \"") + control.name + QLatin1Char('"');
    return unnamed;
}

}  // namespace velmo::testing
