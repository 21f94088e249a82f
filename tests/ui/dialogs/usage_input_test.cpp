// Editing usage on the calendar: the usage input dialog, the double-click and the pop-up item.

#include <cerrno>
#include <optional>

#include "storage/settings.h"
#include "storage/usage_days.h"
#include "dialogs_fixture.h"
#include "ui/dialogs/hif.h"
#include "ui/dialogs/opf.h"
#include "ui/dialogs/radio_group.h"
#include "ui/main/str_col_grid.h"

namespace velmo::ui::test {
namespace {

using namespace std::chrono;

const QString Mark = QStringLiteral("×");
constexpr int Deleted = 1;
constexpr int Live = 0;

class UsageInputTest : public DialogsTest {
protected:
    QWidget* Dialog() { return All().hInputForm; }
    RadioGroup* Group(const char* name) { return Find<RadioGroup>(Dialog(), name); }

    void ShowMonth(int year, int month)
    {
        Main().SetDisplayedMonth({year, month});
        Main().RedrawCalendar();
    }

    void SetRestDays(bool sunday, bool saturday)
    {
        storage::WriteRestDayFlags(dir, {sunday, false, false, false, false, false, saturday, false});
    }

    // Through the main menu, in range mode.
    void StoreRange(QDate first, QDate second, bool travel)
    {
        TriggerMenu(QStringLiteral("使用区分入力(&I)..."));
        Choose(Group("RadioGroup2"), 1);
        Find<QDateEdit>(Dialog(), "DateTimePicker1")->setDate(first);
        Find<QDateEdit>(Dialog(), "DateTimePicker2")->setDate(second);
        Choose(Group("RadioGroup1"), travel ? 1 : 0);
        Click(Dialog(), "Button1");
    }

    void ChooseFlipMode()
    {
        TriggerMenu(QStringLiteral("オプション(&O)..."));
        Choose(Find<RadioGroup>(All().opForm, "RadioGroup1"), 1);
        Click(All().opForm, "Button1");
    }
};

TEST_F(UsageInputTest, RangeOverAWeekendStoresOnlyWhatDepartsFromTheDefault)
{
    SetRestDays(true, true);
    Start();
    ShowMonth(2026, 1);
    const int monday = Serial(2026, 1, 5);
    StoreRange(QDate(2026, 1, 5), QDate(2026, 1, 11), true);
    EXPECT_FALSE(Dialog()->isVisible());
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
    EXPECT_EQ(UsageEntries(),
              (std::vector<UsageEntry>{{Live, first, 0}, {Live, first + 1, 0}, {Live, first + 2, 0}}));

    StoreRange(QDate(2026, 1, 20), QDate(2026, 1, 20), false);
    EXPECT_EQ(UsageEntries().size(), 4u);
}

TEST_F(UsageInputTest, ARangeIntoTheNextMonthMarksOnlyTheDisplayedDays)
{
    Start();
    ShowMonth(2026, 1);
    StoreRange(QDate(2026, 1, 30), QDate(2026, 2, 2), false);
    const int first = Serial(2026, 1, 30);
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, first, 0}, {Live, first + 1, 0}, {Live, first + 2, 0},
                                                       {Live, first + 3, 0}}));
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
    storage::SetUsage(dir, sys_days{2026y / January / 4}, true);   // a rest-day Sunday used
    storage::SetUsage(dir, sys_days{2026y / January / 11}, true);  // and a later one
    Start();
    ShowMonth(2026, 1);
    EXPECT_EQ(MarkOf(4), QString());
    // The first Sunday's record is rewritten by the first write; the two weekdays are appended
    // after the second Sunday's record by the second write.
    storage::faults::FailFileStep(storage::faults::FileStep::Write, 2, ENOSPC);
    StoreRange(QDate(2026, 1, 4), QDate(2026, 1, 6), false);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_EQ(MarkOf(4), Mark);
    EXPECT_EQ(MarkOf(5), QString());
    EXPECT_EQ(MarkOf(6), QString());
    EXPECT_EQ(UsageEntries(),
              (std::vector<UsageEntry>{{Deleted, Serial(2026, 1, 4), 0}, {Live, Serial(2026, 1, 11), 2}}));
}

TEST_F(UsageInputTest, ARangeOfCenturiesIsStoredInFull)
{
    Start();
    ShowMonth(2026, 1);
    StoreRange(QDate(1900, 1, 1), QDate(2099, 12, 31), false);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_FALSE(Dialog()->isVisible());
    const auto entries = UsageEntries();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(Serial(2099, 12, 31) - Serial(1900, 1, 1) + 1));
    EXPECT_EQ(entries.front(), (UsageEntry{Live, Serial(1900, 1, 1), 0}));
    EXPECT_EQ(entries.back(), (UsageEntry{Live, Serial(2099, 12, 31), 0}));
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(MarkOf(day), Mark) << day;
}

TEST_F(UsageInputTest, PrefillFollowsTheLiveRecordOrTheDefault)
{
    SetRestDays(true, false);
    const auto monday = sys_days{2026y / January / 5};
    const auto sunday = sys_days{2026y / January / 4};
    storage::SetUsage(dir, monday, false);
    storage::ToggleUsage(dir, sunday);
    storage::ToggleUsage(dir, sunday);  // only a deleted record left
    Start();

    All().hInputForm->OpenForDay(monday);
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 0);
    Click(Dialog(), "Button2");
    All().hInputForm->OpenForDay(sunday);
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 0);
    Click(Dialog(), "Button2");
    All().hInputForm->OpenForDay(monday + days{1});
    EXPECT_EQ(Group("RadioGroup1")->ItemIndex(), 1);

    const std::string before = Bytes("Day.dat");
    Choose(Group("RadioGroup1"), 0);
    Click(Dialog(), "Button2");
    EXPECT_EQ(Bytes("Day.dat"), before);
}

TEST_F(UsageInputTest, TheCalendarOpensTheDialogForItsDayInIndividualMode)
{
    Start();
    ShowMonth(2026, 1);
    TriggerMenu(QStringLiteral("使用区分入力(&I)..."));
    Choose(Group("RadioGroup2"), 1);
    EXPECT_TRUE(Find<QDateEdit>(Dialog(), "DateTimePicker2")->isVisible());
    EXPECT_EQ(Find<QDateEdit>(Dialog(), "DateTimePicker1")->date(), QDate::currentDate());
    Click(Dialog(), "Button2");

    DoubleClickDay(15, true);
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_EQ(Group("RadioGroup2")->ItemIndex(), 0);
    EXPECT_FALSE(Find<QDateEdit>(Dialog(), "DateTimePicker2")->isVisible());
    EXPECT_EQ(Find<QDateEdit>(Dialog(), "DateTimePicker1")->date(), QDate(2026, 1, 15));
    Choose(Group("RadioGroup1"), 0);
    Click(Dialog(), "Button1");
    EXPECT_EQ(MarkOf(15), Mark);
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, Serial(2026, 1, 15), 0}}));
}

TEST_F(UsageInputTest, FlipModeTogglesTheDayOnEachDoubleClick)
{
    SetRestDays(true, false);
    Start();
    ChooseFlipMode();
    ShowMonth(2026, 1);
    const int day = Serial(2026, 1, 6);

    DoubleClickDay(6, false);
    EXPECT_EQ(MarkOf(6), Mark);
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, day, 0}}));
    DoubleClickDay(6, true);
    EXPECT_EQ(MarkOf(6), QString());
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Deleted, day, 0}}));
    DoubleClickDay(6, false);
    EXPECT_EQ(MarkOf(6), Mark);
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Deleted, day, 0}, {Live, day, 0}}));

    DoubleClickDay(4, false);  // a rest-day Sunday
    EXPECT_EQ(MarkOf(4), QString());
    EXPECT_EQ(UsageEntries().back(), (UsageEntry{Live, Serial(2026, 1, 4), 2}));
    EXPECT_FALSE(Dialog()->isVisible());
}

TEST_F(UsageInputTest, ThePopupItemActsOnTheTopLeftCellOfTheSelection)
{
    struct Case {
        const char* title;
        GridRect selection;
        std::optional<QDate> opened;
    };
    // January 2026 begins on a Thursday (column 4) and ends in row 9, column 6.
    const Case cases[] = {
        {"weekday row", {4, 0, 6, 2}, std::nullopt},
        {"empty cell before the 1st", {0, 1, 6, 4}, std::nullopt},
        {"cell after the 31st", {0, 11, 0, 12}, std::nullopt},
        {"mark cell of the 1st", {4, 2, 6, 5}, QDate(2026, 1, 1)},
        {"day-number cell of the 31st", {6, 9, 6, 9}, QDate(2026, 1, 31)},
    };
    Start();
    ShowMonth(2026, 1);
    QAction* item = Find<QAction>(&Main(), "UsageInputPopupItem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Grid()->SetSelection(c.selection);
        item->trigger();
        EXPECT_EQ(Dialog()->isVisible(), c.opened.has_value());
        if (c.opened) {
            EXPECT_EQ(Find<QDateEdit>(Dialog(), "DateTimePicker1")->date(), *c.opened);
        }
        Click(Dialog(), "Button2");
    }
    EXPECT_TRUE(recorder.Messages().empty());
}

}  // namespace
}  // namespace velmo::ui::test
