#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "faults/child_process.h"
#include "support/window_test.h"
#include "ui/common/date_field.h"

namespace velmo::ui {
namespace {

class DateFieldTest : public testing::WindowTest {};

std::optional<QDate> Parse(const char* typed, QDate reference, DateField::Yearless rule = DateField::Yearless::Nearest)
{
    return DateField::ParseTyped(QString::fromUtf8(typed), {reference, rule, reference}).date;
}

// A window that counts the keys that reach it.
class KeyCountingWindow : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        QWidget::keyPressEvent(event);
    }
};

// A date without a year is the nearest such day to the field's date, within six months.
TEST_F(DateFieldTest, ParsesWhatPeopleType)
{
    const QDate reference(2026, 12, 15);
    const struct {
        const char* typed;
        QDate expected;
    } cases[] = {
        {"20270104", QDate(2027, 1, 4)},
        {"2027/1/4", QDate(2027, 1, 4)},
        {"2027/01/04", QDate(2027, 1, 4)},
        {"２０２７／１／４", QDate(2027, 1, 4)},
        {"２０２７０１０４", QDate(2027, 1, 4)},
        {"2027年1月4日", QDate(2027, 1, 4)},
        {"２０２７年　１月　４日", QDate(2027, 1, 4)},
        {"令和9年1月4日", QDate(2027, 1, 4)},
        {"R9.1.4", QDate(2027, 1, 4)},
        {"r9/1/4", QDate(2027, 1, 4)},
        {"Ｒ９．１．４", QDate(2027, 1, 4)},
        {"令和元年5月1日", QDate(2019, 5, 1)},
        {"平成31年4月30日", QDate(2019, 4, 30)},
        {"H8.2.29", QDate(1996, 2, 29)},
        {"令和0年1月1日", QDate()},
        {"R9.2.29", QDate()},
        {"1/4", QDate(2027, 1, 4)},
        {"1月4日", QDate(2027, 1, 4)},
        {"１／４", QDate(2027, 1, 4)},
        {" 12/31 ", QDate(2026, 12, 31)},
        {"6/14", QDate(2027, 6, 14)},  // 181 days on, not 184 back
        {"6/16", QDate(2026, 6, 16)},  // 182 days back, not 183 on
        {"2/29", QDate()},             // none within six months
        {"2024/2/29", QDate(2024, 2, 29)},
        {"2199/12/31", QDate(2199, 12, 31)},
        {"1900/1/1", QDate(1900, 1, 1)},
        {"2026/2/29", QDate()},
        {"13/1", QDate()},
        {"0/4", QDate()},
        {"20271304", QDate()},
        {"0/1/1", QDate()},
        {"2027/1", QDate()},
        {"abc", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.typed, reference).value_or(QDate()), c.expected) << c.typed;
    }
}

// 1 April 2019 and 1 April 2020 are both 183 days from 1 October 2019: the later is taken.
TEST_F(DateFieldTest, OfTwoDaysAsNearTheLaterIsTaken)
{
    EXPECT_EQ(Parse("4/1", QDate(2019, 10, 1)), QDate(2020, 4, 1));
    EXPECT_EQ(Parse("4/2", QDate(2019, 10, 2)), QDate(2020, 4, 2));
}

// A year of one or two digits is the 令和 year (2018 + n) when that lands within 20 years of
// today, here 2026/12/17, so through 2046/12/17; any other year must lie in 1900-2199.
TEST_F(DateFieldTest, ShortYearsAreReiwaYearsNearToday)
{
    const QDate today(2026, 12, 17);
    const struct {
        const char* typed;
        QDate expected;
        bool yearUnclear;
    } cases[] = {
        {"8年3月14日", QDate(2026, 3, 14), false},
        {"8.3.14", QDate(2026, 3, 14), false},
        {"０８／３／１４", QDate(2026, 3, 14), false},
        {"28/12/17", QDate(2046, 12, 17), false},
        {"28/12/18", QDate(), true},
        {"1/1/1", QDate(2019, 1, 1), false},
        {"0/1/1", QDate(), true},
        {"99.1.1", QDate(), true},
        {"208/3/14", QDate(), true},
        {"0008/3/14", QDate(), true},
        {"00080314", QDate(), true},
        {"1899/12/31", QDate(), true},
        {"2200/1/1", QDate(), true},
        {"8/2/30", QDate(), false},  // no such day: the year is not to blame
        {"令和8年3月14日", QDate(2026, 3, 14), false},
        {"R99.1.1", QDate(2117, 1, 1), false},  // an era names its year outright
    };
    for (const auto& c : cases) {
        const auto parsed = DateField::ParseTyped(QString::fromUtf8(c.typed), {today, {}, today});
        EXPECT_EQ(parsed.date.value_or(QDate()), c.expected) << c.typed;
        EXPECT_EQ(parsed.yearUnclear, c.yearUnclear) << c.typed;
    }
}

// In a field whose range holds a month and day once, a date without a year takes that year:
// 5/31 in 2026/05/01-2027/04/30 is 2026/05/31, though 2027/05/31 lies nearer the field's date.
TEST_F(DateFieldTest, ADateWithoutAYearTakesTheYearInsideTheFieldsRange)
{
    DateField::Typing typing{QDate(2027, 4, 30), {}, QDate(2026, 5, 1), QDate(2026, 5, 1), QDate(2027, 4, 30)};
    EXPECT_EQ(DateField::ParseTyped(QStringLiteral("5/31"), typing).date, QDate(2026, 5, 31));
    EXPECT_EQ(DateField::ParseTyped(QStringLiteral("4/30"), typing).date, QDate(2027, 4, 30));
    typing.latest = QDate(2027, 5, 31);  // two such days: the rule decides
    EXPECT_EQ(DateField::ParseTyped(QStringLiteral("5/31"), typing).date, QDate(2027, 5, 31));
}

// In the second field of a range, a date without a year is the first such day on or after the
// first field's date.
TEST_F(DateFieldTest, ParsesTheEndOfARangeOnOrAfterItsStart)
{
    using Yearless = DateField::Yearless;
    const struct {
        QDate first;
        const char* typed;
        QDate expected;
    } cases[] = {
        {QDate(2027, 8, 9), "8/20", QDate(2027, 8, 20)},
        {QDate(2027, 8, 9), "8/9", QDate(2027, 8, 9)},
        {QDate(2027, 8, 9), "8/8", QDate(2028, 8, 8)},
        {QDate(2026, 12, 15), "1/4", QDate(2027, 1, 4)},
        {QDate(2097, 3, 1), "2/29", QDate(2104, 2, 29)},  // 2100 is no leap year
        {QDate(2027, 8, 9), "2026/8/20", QDate(2026, 8, 20)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.typed, c.first, Yearless::OnOrAfter).value_or(QDate()), c.expected) << c.typed;
    }
}

// Clicking into the field and typing digits replaces the date; Tab (or Enter) takes it.
TEST_F(DateFieldTest, TypingDigitsAndLeavingTakesTheDate)
{
    QWidget window;
    auto* field = AddDateField(&window, "Picker", {8, 8, 169, 20});
    auto* next = new QLineEdit(&window);
    next->move(8, 40);
    field->setDate(QDate(2026, 12, 15));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (const char* typed : {"20270104", "2027/1/4"}) {
        field->setDate(QDate(2026, 12, 15));
        field->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        EXPECT_TRUE(field->IsTyping());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(field->IsTyping());
        EXPECT_EQ(field->date(), QDate(2027, 1, 4)) << typed;
    }

    field->setDate(QDate(2026, 12, 15));
    field->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1/4"));
    next->setFocus();
    EXPECT_EQ(field->date(), QDate(2027, 1, 4));
}

// Tab and Shift+Tab take the date typed and go on from the field's place in the tab order, as
// the window sets it, whatever the order in which the controls were made.
TEST_F(DateFieldTest, TabWhileTypingTakesTheDateAndFollowsTheTabOrder)
{
    QWidget window;
    auto* after = new QLineEdit(&window);
    auto* field = AddDateField(&window, "Picker", {8, 8, 169, 20});
    auto* before = new QLineEdit(&window);
    auto* last = new QLineEdit(&window);
    after->move(8, 40);
    before->move(8, 72);
    last->move(8, 104);
    QWidget::setTabOrder(before, field);
    QWidget::setTabOrder(field, after);
    QWidget::setTabOrder(after, last);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* reached;
    } cases[] = {{Qt::Key_Tab, Qt::NoModifier, after}, {Qt::Key_Backtab, Qt::ShiftModifier, before}};
    for (const auto& c : cases) {
        field->setDate(QDate(2026, 12, 15));
        field->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20270401"));
        ASSERT_TRUE(field->IsTyping());
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_FALSE(field->IsTyping());
        EXPECT_EQ(field->date(), QDate(2027, 4, 1));
        EXPECT_EQ(QApplication::focusWidget(), c.reached) << c.key;
    }
}

// QTest's key clicks carry Latin-1 text only.
void TypeKeys(const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}

// An input method without conversion sends 「令」 and 「和」 as keys; a date may be pasted whole.
// A short year far from today is refused with a word on how to write it.
TEST_F(DateFieldTest, AnyTextStartsATypedDateAndCtrlVPastesOne)
{
    testing::MessageRecorder messages;
    QWidget window;
    auto* field = AddDateField(&window, "Picker", {8, 8, 169, 20});
    field->SetToday(QDate(2026, 12, 17));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setDate(QDate(2026, 12, 15));
    field->setFocus();
    TypeKeys(QStringLiteral("令"));
    ASSERT_TRUE(field->IsTyping());
    TypeKeys(QStringLiteral("和8年3月14日"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(field->date(), QDate(2026, 3, 14));

    QGuiApplication::clipboard()->setText(QStringLiteral("令和8年9月30日"));
    field->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(field->IsTyping());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(field->date(), QDate(2026, 9, 30));

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50.1.1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->date(), QDate(2026, 9, 30));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              QStringLiteral("年は2026のように4桁か、令和8年のように元号を付けて入力して下さい"));
}

// With the input method on, digits reach the field as text that the input method commits, not as keys.
TEST_F(DateFieldTest, TextCommittedByTheInputMethodIsTyped)
{
    QWidget window;
    auto* field = AddDateField(&window, "Picker", {8, 8, 169, 20});
    field->setDate(QDate(2026, 12, 15));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto commit = [](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
    };

    field->setFocus();
    QInputMethodEvent composing(QStringLiteral("２０"), {});
    QCoreApplication::sendEvent(QApplication::focusWidget(), &composing);
    EXPECT_EQ(field->date(), QDate(2026, 12, 15)) << "text still being composed changes nothing";
    commit(QStringLiteral("２０２７"));
    EXPECT_TRUE(field->IsTyping());
    commit(QStringLiteral("／１／４"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(field->IsTyping());
    EXPECT_EQ(field->date(), QDate(2027, 1, 4));

    field->setReadOnly(true);
    commit(QStringLiteral("１／８"));
    EXPECT_FALSE(field->IsTyping());
    EXPECT_EQ(field->date(), QDate(2027, 1, 4)) << "a read-only field takes nothing";
}

TEST_F(DateFieldTest, EscapeAndBadDatesKeepTheDate)
{
    testing::MessageRecorder messages;
    QWidget window;
    auto* field = AddDateField(&window, "Picker", {8, 8, 169, 20});
    field->setDate(QDate(2026, 12, 15));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20270104"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(field->date(), QDate(2026, 12, 15));
    EXPECT_TRUE(messages.Messages().empty());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2026/2/30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->date(), QDate(2026, 12, 15));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("2026/2/30")));
    messages.Clear();

    // Typed and erased again: nothing was typed, so nothing is wrong.
    field->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    ASSERT_TRUE(field->IsTyping());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(field->IsTyping());
    EXPECT_EQ(field->date(), QDate(2026, 12, 15));
    EXPECT_TRUE(messages.Messages().empty());

    // Erased down to blanks, a full-width one too: still nothing typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    ASSERT_TRUE(field->IsTyping());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QInputMethodEvent fullWidthBlank;  // as an input method commits it
    fullWidthBlank.setCommitString(QStringLiteral("\u3000"));
    QApplication::sendEvent(QApplication::focusWidget(), &fullWidthBlank);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(field->IsTyping());
    EXPECT_EQ(field->date(), QDate(2026, 12, 15));
    EXPECT_TRUE(messages.Messages().empty());
}

// A key that the typed entry ignores once came back to the field, which sent it to the entry again
// without end. Each case runs in a child, so that such a fault fails the test, not the suite.
TEST_F(DateFieldTest, AKeyTheEntryIgnoresGoesOnToTheWindowOnce)
{
    KeyCountingWindow window;
    auto* field = AddDateField(&window, "Picker", {8, 8, 169, 20});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // A modifier is pressed on its own before the key it goes with: each press reaches the window.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    } cases[] = {
        {Qt::Key_Control, Qt::NoModifier, 1},
        {Qt::Key_Shift, Qt::NoModifier, 1},
        {Qt::Key_Alt, Qt::NoModifier, 1},
        {Qt::Key_Up, Qt::NoModifier, 1},
        {Qt::Key_Down, Qt::NoModifier, 1},
        {Qt::Key_PageUp, Qt::NoModifier, 1},
        {Qt::Key_F1, Qt::NoModifier, 1},
        {Qt::Key_F2, Qt::NoModifier, 1},
        {Qt::Key_Left, Qt::AltModifier, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        const int status = test::RunInChild([&] {
            field->setDate(QDate(2026, 12, 15));
            field->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2027/1/4"));
            QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
            if (window.keys != c.presses)
                return 10 + window.keys;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return field->date() == QDate(2027, 1, 4) ? 0 : 4;
        });
        EXPECT_EQ(status, 0) << "-1: the child crashed; 10 + n: the window saw n presses";
    }
}

TEST_F(DateFieldTest, DropDownCalendarStartsOnSundayInJapanese)
{
    // A default whose weeks start on Monday: the calendar, made only when it first drops down,
    // still follows the field.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DateField field;
    field.resize(169, 20);
    field.show();
    EXPECT_TRUE(field.calendarPopup());
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.width() - 4, field.height() / 2));
    const QCalendarWidget* dropped = static_cast<QDateEdit&>(field).calendarWidget();  // as Qt made it
    ASSERT_TRUE(dropped->isVisible());
    EXPECT_EQ(dropped->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(DateField().calendarWidget()->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(field.calendarWidget()->locale().language(), QLocale::Japanese);
    EXPECT_EQ(field.locale().language(), QLocale::Japanese);
}

}  // namespace
}  // namespace velmo::ui
