#pragma once
// Whether a window's texts show whole: each label beside its field, each button, check box,
// radio button and group title at its text's width.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace velmo::testing {

// Returns: "text / field" for each label of `window` that is cut or runs into a field.
inline QStringList CutLabels(QWidget* window)
{
    QStringList faults;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        if (label->width() < label->sizeHint().width())
            faults << label->text() + QStringLiteral(" / cut");
        for (const QWidget* field : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (field != label && field->isVisibleTo(window) && field->focusPolicy() != Qt::NoFocus &&
                label->geometry().intersects(field->geometry()))
                faults << label->text() + QStringLiteral(" / ") + field->objectName();
        }
    }
    return faults;
}

// Returns: "text / how" for each button, check box, radio button or group title of `window` whose
// text is wider than the control shows.
inline QStringList CutTexts(QWidget* window)
{
    QStringList faults;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        int needed = button->fontMetrics().horizontalAdvance(text);
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
            needed += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        if (button->width() < needed)
            faults << button->text() + QStringLiteral(" / %1 < %2").arg(button->width()).arg(needed);
    }
    for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (group->isVisibleTo(window) && group->width() < group->fontMetrics().horizontalAdvance(group->title()))
            faults << group->title() + QStringLiteral(" / group");
    }
    return faults;
}

}  // namespace velmo::testing
