#pragma once
// Whether a window's texts show whole: each label beside its field, each button, check box,
// radio button and group title at its text's width.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include "support/window_test.h"
#include "ui/common/language.h"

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

// Whether a person reads text in `control`: a caption, a field, a list, or a group's title.
inline bool CarriesText(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return !button->text().isEmpty();  // not the arrows of a spin control
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return !label->text().isEmpty();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return !group->title().isEmpty();
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control) ||
           qobject_cast<const QComboBox*>(&control) || qobject_cast<const QAbstractItemView*>(&control);
}

// Returns: where `control` paints, in its own coordinates. A check box, a radio button or a label
// paints no background: only its mark and text, as its alignment puts them, show.
inline QRect PaintedBounds(const QWidget& control)
{
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->wordWrap())
            return control.rect();
        alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    } else if (!qobject_cast<const QCheckBox*>(&control) && !qobject_cast<const QRadioButton*>(&control)) {
        return control.rect();
    }
    QSize painted = control.sizeHint().boundedTo(control.size());
    return QStyle::alignedRect(control.layoutDirection(), alignment, painted, control.rect());
}

// Returns: where `control` paints, in `window`'s coordinates, as far as its parents show it.
inline QRect ShownBounds(const QWidget& control, const QWidget& window)
{
    QRect shown = PaintedBounds(control).translated(control.mapTo(&window, QPoint(0, 0)));
    for (const QWidget* parent = control.parentWidget(); parent && parent != &window; parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
    return shown & window.rect();
}

inline QString Describe(const QWidget& control)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(&control))
        text = label->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        text = group->title();
    text.remove(QLatin1Char('&'));
    const QString name =
        control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className()) : control.objectName();
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text.left(24) + QLatin1Char('"');
}

// Returns: "a / b" for each two visible controls of `window` that carry text and cover each other
// (a group and what it holds aside), and "a / outside" for each that its parents or the window
// cut off, as a person sees them on the screen.
inline QStringList OverlappingTexts(const QWidget& window)
{
    QList<const QWidget*> controls;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() == &window && control->isVisibleTo(&window) && CarriesText(*control))
            controls << control;
    }
    QStringList faults;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget& a = *controls[i];
        const QRect boundsA = ShownBounds(a, window);
        if (boundsA.size() != PaintedBounds(a).size())
            faults << Describe(a) + QStringLiteral(" / outside");
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget& b = *controls[j];
            if (a.isAncestorOf(&b) || b.isAncestorOf(&a))
                continue;
            if (boundsA.intersects(ShownBounds(b, window)))
                faults << Describe(a) + QStringLiteral(" / ") + Describe(b);
        }
    }
    return faults;
}

// Runs `check` in Japanese and in English, each at the application's font and at a desktop font of
// 18 pixels, then puts the font and the language back.
template <typename Check>
void InEitherLanguageAndSize(Check check)
{
    const QFont desktop = QApplication::font();
    for (const ui::Language language : {ui::Language::Japanese, ui::Language::English}) {
        for (const int pixels : {0, 18}) {
            SCOPED_TRACE(language == ui::Language::English ? "English" : "Japanese");
            SCOPED_TRACE(pixels);
            ui::UseLanguage(TestApplication(), language);
            QFont font = desktop;
            if (pixels)
                font.setPixelSize(pixels);
            QApplication::setFont(font);
            check();
        }
    }
    QApplication::setFont(desktop);
    ui::UseLanguage(TestApplication(), ui::Language::Japanese);
}

}  // namespace velmo::testing
