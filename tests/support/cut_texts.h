#pragma once
// Whether a window's texts show whole: each label beside its field, each button, check box,
// radio button and group title at its text's width.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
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
