// The usage input dialog: the days it stores and the marks it sets on the calendar.

#include <cerrno>
#include <optional>

#include "dialogs_fixture.h"
#include "faults/child_process.h"
#include "planner/travel_days.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "ui/dialogs/radio_group.h"
#include "ui/dialogs/usage_input_dialog.h"

namespace velmo::ui::test {
namespace {

using namespace std::chrono;

const QString Mark = QStringLiteral("×");
constexpr int Deleted = 1;
constexpr int Live = 0;

class UsageInputTest : public DialogsTest {
protected:
    QWidget* Dialog() { return &All().UsageInput(); }
    RadioGroup* Group(const char* name) { return Find<RadioGroup>(Dialog(), name); }

    void SetRestDays(bool sunday, bool saturday)
    {
        storage::WriteRestDayFlags(dir, {sunday, false, false, false, false, false, saturday, false});
    }

    // Through the main menu, in range mode.
    void StoreRange(QDate first, QDate second, bool travel)
    {
        All().OpenUsageInputFromMenu(sys_days{2026y / January / 1});
        Choose(Group("RadioGroup2"), 1);
        Find<QDateEdit>(Dialog(), "DateTimePicker1")->setDate(first);
        Find<QDateEdit>(Dialog(), "DateTimePicker2")->setDate(second);
        Choose(Group("RadioGroup1"), travel ? 1 : 0);
        Click(Dialog(), "Button1");
    }
};

TEST_F(UsageInputTest, RangeOverAWeekendStoresOnlyWhatDepartsFromTheDefault)
{
    SetRestDays(true, true);
    Start();
    ShowMonth(2026, 1);
    int announced = 0;
    QObject::connect(&session, &Session::TravelDaysChanged, [&] { ++announced; });
    const int monday = Serial(2026, 1, 5);
    StoreRange(QDate(2026, 1, 5), QDate(2026, 1, 11), true);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, monday + 5, 2}, {Live, monday + 6, 2}}));
    EXPECT_EQ(MarkOf(10), QString());
    EXPECT_EQ(MarkOf(11), QString());
    EXPECT_EQ(MarkOf(17), Mark);

    StoreRange(QDate(2026, 1, 5), QDate(2026, 1, 11), false);
    std::vector<UsageEntry> expected = {{Deleted, monday + 5, 0}, {Deleted, monday + 6, 0}};
    for (int day = 0; day < 5; ++day)
        expected.push_back({Live, monday + day, 0});
    EXPECT_EQ(UsageEntries(), expected);
    for (int day = 5; day <= 11; ++day)
        EXPECT_EQ(MarkOf(day), Mark) << day;
}

TEST_F(UsageInputTest, AReversedRangeStoresTheSameDays)
{
    Start();
    ShowMonth(2026, 1);
    StoreRange(QDate(2026, 1, 9), QDate(2026, 1, 7), false);
    const int first = Serial(2026, 1, 7);
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, first, 0}, {Live, first + 1, 0}, {Live, first + 2, 0}}));

    StoreRange(QDate(2026, 1, 20), QDate(2026, 1, 20), false);
    EXPECT_EQ(UsageEntries().size(), 4u);
}

TEST_F(UsageInputTest, ARangeIntoTheNextMonthMarksOnlyTheDisplayedDays)
{
    Start();
    ShowMonth(2026, 1);
    StoreRange(QDate(2026, 1, 30), QDate(2026, 2, 2), false);
    const int first = Serial(2026, 1, 30);
    EXPECT_EQ(
        UsageEntries(),
        (std::vector<UsageEntry>{{Live, first, 0}, {Live, first + 1, 0}, {Live, first + 2, 0}, {Live, first + 3, 0}}));
    EXPECT_EQ(MarkOf(30), Mark);
    EXPECT_EQ(MarkOf(31), Mark);
    EXPECT_EQ(MarkOf(2), QString());
}

TEST_F(UsageInputTest, AFailedWriteStoresAndMarksNothingFromTheFailingDayOn)
{
    Start();
    ShowMonth(2026, 1);
    storage::faults::FailFileStep(storage::faults::FileStep::Write, 1, ENOSPC);
    StoreRange(QDate(2026, 1, 7), QDate(2026, 1, 9), false);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_TRUE(recorder.Texts()[0].contains(QStringLiteral("Day.dat"))) << recorder.Texts()[0].toStdString();
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_EQ(MarkOf(7), QString());
    EXPECT_EQ(MarkOf(9), QString());
    EXPECT_TRUE(UsageEntries().empty());
}

TEST_F(UsageInputTest, AWriteFailingMidwayKeepsTheDaysBeforeItStoredAndMarked)
{
    SetRestDays(true, false);
    storage::SetUsage(dir, sys_days{2026y / January / 4}, storage::Usage::Travelled);   // a rest-day Sunday used
    storage::SetUsage(dir, sys_days{2026y / January / 11}, storage::Usage::Travelled);  // and a later one
    // Weekdays off in March, so many records apart that the writer cannot join the two writes
    // below (a Sunday off is no record: it is a rest day).
    constexpr int DaysOff = 20;
    const auto isWeekday = [](int day) { return weekday{sys_days{2026y / March / day}} != Sunday; };
    for (int day = 1; day <= DaysOff; ++day)
        if (isWeekday(day))
            storage::SetUsage(dir, sys_days{2026y / March / day}, storage::Usage::NotTravelled);
    Start();
    ShowMonth(2026, 1);
    EXPECT_EQ(MarkOf(4), QString());
    // The first Sunday's record is rewritten by the first write; the two weekdays are appended
    // after the days off by the second write.
    storage::faults::FailFileStep(storage::faults::FileStep::Write, 2, ENOSPC);
    StoreRange(QDate(2026, 1, 4), QDate(2026, 1, 6), false);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_EQ(MarkOf(4), Mark);
    EXPECT_EQ(MarkOf(5), QString());
    EXPECT_EQ(MarkOf(6), QString());
    std::vector<UsageEntry> expected{{Deleted, Serial(2026, 1, 4), 0}, {Live, Serial(2026, 1, 11), 2}};
    for (int day = 1; day <= DaysOff; ++day)
        if (isWeekday(day))
            expected.push_back({Live, Serial(2026, 3, day), 0});
    EXPECT_EQ(UsageEntries(), expected);
}

TEST_F(UsageInputTest, ARangeOfCenturiesIsStoredInFull)
{
    Start();
    ShowMonth(2026, 1);
    StoreRange(QDate(1900, 1, 1), QDate(2099, 12, 31), false);
    EXPECT_EQ(
        recorder.Texts(),
        QStringList{QStringLiteral("1900/01/01～2099/12/31 の 73049 日を「使用しない」にします。よろしいですか？")});
    EXPECT_FALSE(Dialog()->isVisible());
    const auto entries = UsageEntries();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(Serial(2099, 12, 31) - Serial(1900, 1, 1) + 1));
    EXPECT_EQ(entries.front(), (UsageEntry{Live, Serial(1900, 1, 1), 0}));
    EXPECT_EQ(entries.back(), (UsageEntry{Live, Serial(2099, 12, 31), 0}));
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(MarkOf(day), Mark) << day;
}

// More than 62 days are stored only once the user has said yes to what they cover.
TEST_F(UsageInputTest, ALongRangeIsStoredOnlyAfterAYes)
{
    Start();
    ShowMonth(2026, 1);
    StoreRange(QDate(2026, 3, 3), QDate(2026, 1, 1), true);  // 62 days, given backwards
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_FALSE(Dialog()->isVisible());

    recorder.AnswerNext(QMessageBox::No);
    StoreRange(QDate(2026, 3, 4), QDate(2026, 1, 1), false);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text,
              QStringLiteral("2026/01/01～2026/03/04 の 63 日を「使用しない」にします。よろしいですか？"));
    EXPECT_EQ(recorder.Messages()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_FALSE(Exists("Day.dat"));
}

// The dates are typed as people type them: the end of a range without a year follows its start.
TEST_F(UsageInputTest, ATypedRangeEndWithoutAYearFollowsItsStart)
{
    Start();
    ShowMonth(2027, 8);
    All().OpenUsageInputForDay(sys_days{2026y / December / 15});
    Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog()));
    Choose(Group("RadioGroup2"), 1);
    Choose(Group("RadioGroup1"), 0);
    auto* first = Find<QDateEdit>(Dialog(), "DateTimePicker1");
    auto* second = Find<QDateEdit>(Dialog(), "DateTimePicker2");
    auto type = [](QDateEdit* field, const char* typed) {
        field->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    type(first, "2027/8/9");
    // 8/8 is a year after the start (the nearest 8/8 would be the day before it); 8/20 the same year.
    for (const auto& [typed, expected] : {std::pair{"8/8", QDate(2028, 8, 8)}, std::pair{"8/20", QDate(2027, 8, 20)}}) {
        type(second, typed);
        EXPECT_EQ(second->date(), expected) << typed;
    }
    Click(Dialog(), "Button1");
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(UsageEntries().size(), 12u);
    EXPECT_EQ(UsageEntries().back(), (UsageEntry{Live, Serial(2027, 8, 20), 0}));
}

// Alt+O while a date is typed once ended the program; it stores the typed date. In a child, so
// that such a fault fails the test, not the suite; the child's store is read here.
TEST_F(UsageInputTest, AltOWhileTypingADateTakesTheDateAndPressesOk)
{
    Start();
    All().OpenUsageInputForDay(sys_days{2026y / January / 5});
    Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog()));
    const int status = velmo::test::RunInChild([&] {
        Choose(Group("RadioGroup1"), 0);
        Find<QDateEdit>(Dialog(), "DateTimePicker1")->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2026/1/7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        return QTest::qWaitFor([&] { return !Dialog()->isVisible(); }) ? 0 : 3;
    });
    EXPECT_EQ(status, 0) << "-1: the child crashed";
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, Serial(2026, 1, 7), 0}}));
}

TEST_F(UsageInputTest, PrefillFollowsTheLiveRecordOrTheDefault)
{
    SetRestDays(true, false);
    const auto monday = sys_days{2026y / January / 5};
    const auto sunday = sys_days{2026y / January / 4};
    storage::SetUsage(dir, monday, storage::Usage::NotTravelled);
    storage::ToggleUsage(dir, sunday);
    storage::ToggleUsage(dir, sunday);  // only a deleted record left
    Start();

    All().OpenUsageInputForDay(monday);
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 0);
    Click(Dialog(), "Button2");
    All().OpenUsageInputForDay(sunday);
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 0);
    Click(Dialog(), "Button2");
    All().OpenUsageInputForDay(monday + days{1});
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 1);

    const std::string before = Bytes("Day.dat");
    Choose(Group("RadioGroup1"), 0);
    Click(Dialog(), "Button2");
    EXPECT_EQ(Bytes("Day.dat"), before);
}

// The third choice stores a peak day, usage code 4 (twice its index), marks it "▲" and shows it
// again when the day is opened.
TEST_F(UsageInputTest, ThePeakChoiceStoresCodeFourAndItsMark)
{
    Start();
    ShowMonth(2026, 1);
    EXPECT_EQ(Group("RadioGroup1")->Item(2)->text(), QStringLiteral("使用する（ピーク時間帯）"));
    All().OpenUsageInputForDay(sys_days{2026y / January / 6});
    Choose(Group("RadioGroup1"), 2);
    Click(Dialog(), "Button1");
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, Serial(2026, 1, 6), 4}}));
    EXPECT_EQ(MarkOf(6), PeakMark);
    All().OpenUsageInputForDay(sys_days{2026y / January / 6});
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 2);
    Click(Dialog(), "Button2");

    // On a weekly peak Wednesday the peak choice is the default: it stores nothing, and a plain
    // travel day is what departs from it.
    storage::WriteWeekdaySettings(dir, {}, {false, false, false, true, false, false, false});
    session.RedrawCalendar();
    EXPECT_EQ(MarkOf(7), PeakMark);
    All().OpenUsageInputForDay(sys_days{2026y / January / 7});
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 2);
    Choose(Group("RadioGroup1"), 1);
    Click(Dialog(), "Button1");
    EXPECT_EQ(UsageEntries().back(), (UsageEntry{Live, Serial(2026, 1, 7), 2}));
    EXPECT_EQ(MarkOf(7), QString());
}

// With a special day on 12/29, travel chosen in the dialog is stored, and the calendar keeps it
// after a redraw.
TEST_F(UsageInputTest, TravelChosenOnASpecialDayIsStoredAndStays)
{
    storage::StoreSpecialDay(dir, 12, 29, "年末休暇");
    Start();
    ShowMonth(2026, 12);
    EXPECT_EQ(MarkOf(29), Mark);
    All().OpenUsageInputForDay(sys_days{2026y / December / 29});
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 0);
    Choose(Group("RadioGroup1"), 1);
    Click(Dialog(), "Button1");
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, Serial(2026, 12, 29), 2}}));
    EXPECT_EQ(MarkOf(29), QString());
    session.RedrawCalendar();
    EXPECT_EQ(MarkOf(29), QString());
    // The comparison and the plan read the same travel day.
    const sys_days before = 2026y / December / 28;
    EXPECT_TRUE(planner::BuildTravelDayTable(dir, before)[1]);
    EXPECT_FALSE(planner::BuildTravelDayTable(dir, sys_days{2027y / December / 28})[1]);  // the next 12/29
}

}  // namespace
}  // namespace velmo::ui::test
