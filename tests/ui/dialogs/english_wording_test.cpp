// English words in their own order beside the fields, where Japanese keeps its own.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "dialogs_fixture.h"
#include "support/cut_texts.h"
#include "ui/common/language.h"

namespace velmo::ui::test {
namespace {

// Checks that the labels and fields of a form row read in the right order in Japanese and in
// English. Each test sets the application's language before it makes a dialog or looks up a text,
// and RowText flattens the row around one field into a string to compare. The language belongs to
// the application, not to a test, so the destructor puts Japanese back for whatever test runs
// next.
class EnglishWordingTest : public DialogsTest {
protected:
    ~EnglishWordingTest() override { UseLanguage(TestApplication(), Language::Japanese); }
};

// Returns: the row of `anchor`'s group or window through its middle, left to right: each label's
// text and "[ ]" for each field.
QString RowText(QWidget* anchor)
{
    QWidget* window = anchor->parentWidget();
    const int middle = anchor->mapTo(window, anchor->rect().center()).y();
    QList<QWidget*> row;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool field =
            qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) || qobject_cast<QDateEdit*>(control);
        const auto* label = qobject_cast<QLabel*>(control);
        // Visibility is asked relative to `window`, so a control hidden in the present mode stays
        // out of the row; blank labels would only add stray spaces.
        if (!control->isVisibleTo(window) || !(field || (label && !label->text().isEmpty())))
            continue;
        if (qobject_cast<QComboBox*>(control->parentWidget()) || qobject_cast<QDateEdit*>(control->parentWidget()))
            continue;  // the line edit inside a combo box or a date field
        const QRect bounds(control->mapTo(window, QPoint(0, 0)), control->size());
        // QRect::bottom() is the last row inside, top + height - 1, so both ends count: a control
        // 20 high at y 8 covers 8 to 27.
        if (bounds.top() <= middle && middle <= bounds.bottom())
            row << control;
    }
    // findChildren follows the object tree, not the screen. Left edges are mapped to `window`
    // first, so that controls nested in different parents compare.
    std::sort(row.begin(), row.end(), [&](QWidget* a, QWidget* b) {
        return a->mapTo(window, QPoint(0, 0)).x() < b->mapTo(window, QPoint(0, 0)).x();
    });
    QStringList words;
    for (QWidget* control : row) {
        const auto* label = qobject_cast<QLabel*>(control);
        words << (label ? label->text() : QStringLiteral("[ ]"));
    }
    return words.join(QLatin1Char(' '));
}

TEST_F(EnglishWordingTest, TheRouteFormsRebateRowsReadInEitherLanguage)
{
    struct Case {
        Language language;
        const char* band;
        const char* rebateFrom;
        // Compared with the raw button text, so the mnemonic's ampersand is part of it.
        const char* cancel;
    };
    const Case cases[] = {
        {Language::Japanese, "帯1 [ ] 回目から [ ] 0.1%", "IC運賃 [ ] 円 還元開始 [ ] 回/月", "&CANCEL"},
        {Language::English,
         "Band 1: from ride [ ] , rate [ ] × 0.1 %",
         "IC fare [ ] yen Rebate from ride [ ] of the month",
         "&Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        UseLanguage(TestApplication(), c.language);
        RouteDialog& form = Make<RouteDialog>();
        form.OpenForAdd();
        EXPECT_EQ(RowText(Find<QLineEdit>(&form, "IcBand1FromEdit")), QString::fromUtf8(c.band));
        EXPECT_EQ(RowText(Find<QLineEdit>(&form, "IcRebateFromEdit")), QString::fromUtf8(c.rebateFrom));
        EXPECT_EQ(Find<QPushButton>(&form, "Button2")->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(OverlappingTexts(form), QStringList());
        delete &form;
    }
}

TEST_F(EnglishWordingTest, TheHeldPassIsValidUntilItsDateInEnglish)
{
    const std::pair<Language, const char*> cases[] = {
        {Language::Japanese, "手持ちの定期 [ ] [ ] まで"},
        {Language::English, "Pass you hold [ ] valid until [ ]"},
    };
    for (const auto& [language, expected] : cases) {
        SCOPED_TRACE(expected);
        UseLanguage(TestApplication(), language);
        PlanWindow& plan = Make<PlanWindow>();
        plan.show();
        QComboBox* held = Find<QComboBox>(&plan, "HeldPassBox");
        EXPECT_EQ(RowText(held), QString::fromUtf8(expected));
        delete &plan;
    }
}

// The monthly record's present month is counted through its last day, as an ordinal.
TEST_F(EnglishWordingTest, TheLastDayCountedIsAnOrdinal)
{
    UseLanguage(TestApplication(), Language::English);
    EXPECT_EQ(QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日まで").arg(DayOfMonthText(18)),
              QStringLiteral("through the 18th"));
    // 18 and 22 take different endings, so an ending fixed in the translation would fail one of
    // the two.
    EXPECT_EQ(QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日まで").arg(DayOfMonthText(22)),
              QStringLiteral("through the 22nd"));
}

}  // namespace
}  // namespace velmo::ui::test
