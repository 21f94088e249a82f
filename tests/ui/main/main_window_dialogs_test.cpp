// The main window with its dialogs, as the program starts them: the commands on the calendar that
// open a dialog or act as one, and what a dialog changes in the main window.

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "storage/routes.h"
#include "storage/settings.h"
#include "support/record_bytes.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/common/date_field.h"
#include "ui/common/save_file.h"
#include "ui/common/session.h"
#include "ui/dialogs/dialog_set.h"
#include "ui/dialogs/months_behind_window.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/plan_window.h"
#include "ui/dialogs/radio_group.h"
#include "ui/dialogs/range_progress.h"
#include "ui/dialogs/route_list_dialog.h"
#include "ui/dialogs/usage_input_dialog.h"
#include "ui/dialogs/year_month_dialog.h"
#include "ui/main/calendar_grid.h"
#include "ui/main/main_window.h"
#include "ui/main/month_layout.h"

namespace velmo::ui {
namespace {

using namespace velmo::testing;

const QString Mark = QStringLiteral("×");
constexpr int Live = 0;
constexpr int Deleted = 1;

class MainWindowDialogsTest : public TempDirTest {
protected:
    MainWindowDialogsTest()
    {
        window_ = std::make_unique<MainWindow>(session_);
        dialogs_ = std::make_unique<DialogSet>(session_, window_.get());
        window_->AttachDialogs(*dialogs_);
        window_->show();
    }
    ~MainWindowDialogsTest() override { window_.reset(); }

    MainWindow& Main() { return *window_; }
    DialogSet& All() { return *dialogs_; }
    QWidget* UsageInput() { return &All().UsageInput(); }
    RadioGroup* Group(const char* name) { return Find<RadioGroup>(UsageInput(), name); }
    CalendarGrid* Grid() { return Find<CalendarGrid>(window_.get(), "StrColGrid1"); }

    void ShowMonth(int year, int month)
    {
        session_.SetDisplayedMonth(Month(year, month));
        session_.RedrawCalendar();
    }

    void TriggerMenu(const char* name) { Find<QAction>(window_.get(), name)->trigger(); }

    // The text of the mark cell of `day` of the displayed month.
    QString MarkOf(int day)
    {
        const auto cell = Grid()->Layout().dayToCell[day];
        return Grid()->Cell(cell.column, cell.row);
    }

    // Double-clicks the day-number cell or the mark cell of `day` of the displayed month.
    void DoubleClickDay(int day, bool markRow)
    {
        const auto cell = Grid()->Layout().dayToCell[day];
        const int row = markRow ? cell.row : cell.row - 1;
        CalendarGrid* grid = Grid();
        const QPoint at = grid->visualRect(grid->model()->index(row, cell.column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    std::vector<UsageEntry> UsageEntries() const { return velmo::testing::UsageEntries(Bytes("Day.dat")); }

    Session session_{dir};
    MessageRecorder recorder;

private:
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<DialogSet> dialogs_;
};

// The plan is for the route and the start date of the main window.
TEST_F(MainWindowDialogsTest, ThePurchasePlanItemOpensThePlanOfTheChosenRoute)
{
    TriggerMenu("PurchasePlanItem");
    ASSERT_EQ(recorder.Texts(), QStringList{QStringLiteral("定期利用区間を設定して下さい！")});
    recorder.Clear();
    EXPECT_FALSE(All().PurchasePlan().isVisible());

    storage::RouteRecord route;
    route.name = "Line";
    route.fare = 200;
    route.passPrice[0] = 6000;
    storage::AppendRoute(dir, route);
    session_.SetCurrentRoute(0);
    Find<QDateEdit>(&Main(), "DateTimePicker1")->setDate(QDate(2027, 4, 1));
    TriggerMenu("PurchasePlanItem");
    EXPECT_TRUE(recorder.Messages().empty());
    ASSERT_TRUE(All().PurchasePlan().isVisible());
    ASSERT_TRUE(All().PurchasePlan().ShownPlan());
    EXPECT_EQ(All().PurchasePlan().ShownPlan()->first, std::chrono::sys_days{std::chrono::April / 1 / 2027});
}

// Opened from the menu, the plan window starts on its first field (期間), so that the Enter a
// keyboard user presses next opens no save dialog; so does each later opening.
TEST_F(MainWindowDialogsTest, ThePlanWindowOpensOnItsFirstFieldAndEnterSavesNothing)
{
    storage::RouteRecord route;
    route.name = "Line";
    route.fare = 200;
    route.passPrice[0] = 6000;
    storage::AppendRoute(dir, route);
    session_.SetCurrentRoute(0);
    std::vector<SaveFileRequest> asked;
    const SaveDialogHandler previous = SetSaveDialogHandler([&](QWidget*, const SaveFileRequest& request) {
        asked.push_back(request);
        return QString();
    });
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        TriggerMenu("PurchasePlanItem");
        QWidget* plan = &All().PurchasePlan();
        ASSERT_TRUE(plan->isVisible());
        QApplication::setActiveWindow(plan);
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("HorizonBox"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(asked.empty());
        EXPECT_TRUE(recorder.Messages().empty());
        Find<QWidget>(plan, "SaveChartButton")->setFocus();
        plan->close();
    }
    SetSaveDialogHandler(previous);
}

// The months behind are those of the route in use, as the route field shows it.
TEST_F(MainWindowDialogsTest, TheMonthsBehindItemOpensTheMonthsOfTheChosenRoute)
{
    TriggerMenu("MonthsBehindItem");
    ASSERT_EQ(recorder.Texts(), QStringList{QStringLiteral("定期利用区間を設定して下さい！")});
    recorder.Clear();
    EXPECT_FALSE(All().MonthsBehind().isVisible());

    for (const char* name : {"A", "B"}) {
        storage::RouteRecord route;
        route.name = name;
        route.fare = 200;
        storage::AppendRoute(dir, route);
    }
    session_.SetCurrentRoute(1);
    TriggerMenu("MonthsBehindItem");
    EXPECT_TRUE(recorder.Messages().empty());
    ASSERT_TRUE(All().MonthsBehind().isVisible());
    EXPECT_TRUE(All().MonthsBehind().ShownMonths());
    EXPECT_TRUE(Find<QLabel>(&All().MonthsBehind(), "RouteLabel")->text().startsWith(QStringLiteral("経路: B\n")));
    // No day recorded yet: no month, and nothing to save.
    EXPECT_EQ(Find<QLabel>(&All().MonthsBehind(), "NoteLabel")->text(),
              QStringLiteral("使用区分を記録した日がまだありません。最初の記録の月から表示します。"));
    EXPECT_FALSE(Find<QPushButton>(&All().MonthsBehind(), "SaveCsvButton")->isEnabled());
}

// Kukan was written only at a clean exit: after a kill or a logout the next start had another
// route in use. It is in Velmo.ini as soon as the route in use changes or its record moves.
TEST_F(MainWindowDialogsTest, TheRouteInUseIsStoredAtOnceWheneverItChangesOrMoves)
{
    for (const char* name : {"A", "B", "C", "D"}) {
        storage::RouteRecord route;
        route.name = name;
        storage::AppendRoute(dir, route);
    }
    const auto stored = [&] { return storage::ReadSettingInt(dir, "Setting", "Kukan", -99); };
    auto* list = &All().RouteList();
    auto* rows = Find<QListWidget>(list, "ListBox1");

    All().OpenRouteSelection();
    rows->item(2)->setSelected(true);  // C
    Click(list, "Button1");
    EXPECT_EQ(stored(), 2);

    All().OpenRouteSettings();
    rows->item(0)->setSelected(true);  // A goes: C moves to record 1
    Click(list, "Button4");
    EXPECT_EQ(stored(), 1);
    rows->item(1)->setSelected(true);  // C itself goes
    Click(list, "Button4");
    EXPECT_EQ(stored(), -1);
    Click(list, "Button2");
    recorder.Clear();  // the questions, answered Yes
    EXPECT_EQ(session_.CurrentRoute(), -1);
}

TEST_F(MainWindowDialogsTest, TheYearMonthButtonJumpsAndItsCaptionFollows)
{
    QTest::mouseClick(Find<QPushButton>(&Main(), "Button1"), Qt::LeftButton);
    QWidget* dialog = &All().YearMonth();
    ASSERT_TRUE(dialog->isVisible());
    SetText(dialog, "Edit1", QStringLiteral("85"));
    SetText(dialog, "ComboBox1", QStringLiteral("6"));
    Click(dialog, "Button1");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(session_.DisplayedMonth(), Month(1985, 6));
    EXPECT_EQ(Find<QPushButton>(&Main(), "Button1")->text(), QStringLiteral("1985年06月"));
}

TEST_F(MainWindowDialogsTest, TheCalendarOpensTheUsageDialogForItsDayInIndividualMode)
{
    ShowMonth(2026, 1);
    Grid()->clearSelection();
    TriggerMenu("UsageInputItem");
    Choose(Group("RadioGroup2"), 1);
    EXPECT_TRUE(Find<QDateEdit>(UsageInput(), "DateTimePicker2")->isVisible());
    EXPECT_EQ(Find<QDateEdit>(UsageInput(), "DateTimePicker1")->date(), QDate::currentDate());
    Click(UsageInput(), "Button2");

    // From the menu, the dialog starts from the day selected on the calendar, in the mode last used.
    const auto cell = Grid()->Layout().dayToCell[20];
    QTest::mouseClick(Grid()->viewport(),
                      Qt::LeftButton,
                      {},
                      Grid()->visualRect(Grid()->model()->index(cell.row, cell.column)).center());
    TriggerMenu("UsageInputItem");
    EXPECT_EQ(Group("RadioGroup2")->ItemIndex(), 1);
    EXPECT_EQ(Find<QDateEdit>(UsageInput(), "DateTimePicker1")->date(), QDate(2026, 1, 20));
    EXPECT_EQ(Find<QDateEdit>(UsageInput(), "DateTimePicker2")->date(), QDate(2026, 1, 20));
    Click(UsageInput(), "Button2");

    DoubleClickDay(15, true);
    EXPECT_TRUE(UsageInput()->isVisible());
    EXPECT_EQ(Group("RadioGroup2")->ItemIndex(), 0);
    EXPECT_FALSE(Find<QDateEdit>(UsageInput(), "DateTimePicker2")->isVisible());
    EXPECT_EQ(Find<QDateEdit>(UsageInput(), "DateTimePicker1")->date(), QDate(2026, 1, 15));
    Choose(Group("RadioGroup1"), 0);
    Click(UsageInput(), "Button1");
    EXPECT_EQ(MarkOf(15), Mark);
    EXPECT_EQ(UsageEntries(), (std::vector<UsageEntry>{{Live, DayNumber(2026, 1, 15), 0}}));
}

TEST_F(MainWindowDialogsTest, FlipModeTogglesTheDayOnEachDoubleClick)
{
    storage::WriteRestDayFlags(dir, {true, false, false, false, false, false, false, false});
    TriggerMenu("OptionsItem");
    Choose(Find<RadioGroup>(&All().Options(), "RadioGroup1"), 1);
    Click(&All().Options(), "Button1");
    ShowMonth(2026, 1);
    const int day = DayNumber(2026, 1, 6);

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
    EXPECT_EQ(UsageEntries().back(), (UsageEntry{Live, DayNumber(2026, 1, 4), 2}));
    EXPECT_FALSE(UsageInput()->isVisible());
}

// While a range is stored nothing else writes Day.dat; its progress window cannot be put away, and
// asking it to (Escape) stops the store after a whole batch, with every day before it stored.
TEST_F(MainWindowDialogsTest, ARangeStoreAdmitsNoFlipAndStopsCleanly)
{
    storage::WriteRestDayFlags(dir, {});  // every day a travel day, so a batch is 1024 days
    session_.SetDoubleClickMode(1);
    ShowMonth(2026, 1);
    TriggerMenu("UsageInputItem");
    Choose(Group("RadioGroup2"), 1);
    Find<QDateEdit>(UsageInput(), "DateTimePicker1")->setDate(QDate(1900, 1, 1));
    Find<QDateEdit>(UsageInput(), "DateTimePicker2")->setDate(QDate(2099, 12, 31));
    Choose(Group("RadioGroup1"), 0);
    bool ranDuringTheStore = false;
    // Runs at the store's first progress report.
    QTimer::singleShot(0, [&] {
        auto* progress = UsageInput()->findChild<RangeProgress*>();
        ASSERT_NE(progress, nullptr);
        ranDuringTheStore = true;
        DoubleClickDay(15, true);
        progress->show();
        EXPECT_EQ(QApplication::activeModalWidget(), progress);
        progress->close();
        EXPECT_TRUE(progress->isVisible());
        QTest::keyClick(progress, Qt::Key_Escape);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_FALSE(Find<QPushButton>(progress, "Button1")->isEnabled());
    });
    Click(UsageInput(), "Button1");
    ASSERT_TRUE(ranDuringTheStore);

    // The first batch of 1024 days, stored whole; the flip left no record among them.
    const std::vector<UsageEntry> entries = UsageEntries();
    ASSERT_EQ(entries.size(), 1024u);
    EXPECT_EQ(Bytes("Day.dat").size(), 1024u * UsageRecordBytes);
    for (std::size_t i = 0; i < entries.size(); ++i)
        ASSERT_EQ(entries[i], (UsageEntry{Live, DayNumber(1900, 1, 1) + static_cast<int>(i), 0})) << i;
    EXPECT_EQ(MarkOf(15), QString());
    ASSERT_EQ(recorder.Messages().size(), 2u);  // the question before the store, then its end
    EXPECT_EQ(recorder.Messages()[0].text,
              QStringLiteral("1900/01/01～2099/12/31 の 73049 日を「使用しない」にします。よろしいですか？"));
    EXPECT_EQ(recorder.Messages()[1].text,
              QStringLiteral("使用区分の保存を中止しました。\n1900/01/01～1902/10/21 を保存しました。"));
    recorder.Clear();
    EXPECT_TRUE(UsageInput()->isVisible());
    EXPECT_EQ(UsageInput()->findChild<RangeProgress*>(), nullptr);

    // Once it has ended, a flip is stored after the last record written.
    DoubleClickDay(15, true);
    EXPECT_EQ(MarkOf(15), Mark);
    EXPECT_EQ(UsageEntries().size(), 1025u);
    EXPECT_EQ(UsageEntries().back(), (UsageEntry{Live, DayNumber(2026, 1, 15), 0}));
}

TEST_F(MainWindowDialogsTest, ThePopupItemActsOnTheTopLeftCellOfTheSelection)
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
    ShowMonth(2026, 1);
    QAction* item = Find<QAction>(&Main(), "UsageInputPopupItem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Grid()->SetSelection(c.selection);
        item->trigger();
        EXPECT_EQ(UsageInput()->isVisible(), c.opened.has_value());
        if (c.opened) {
            EXPECT_EQ(Find<QDateEdit>(UsageInput(), "DateTimePicker1")->date(), *c.opened);
        }
        Click(UsageInput(), "Button2");
    }
    EXPECT_TRUE(recorder.Messages().empty());
}

// Every date field takes a typed date and drops down a calendar that starts on Sunday.
TEST_F(MainWindowDialogsTest, EveryDateFieldTakesTypedDatesAndStartsItsWeekOnSunday)
{
    std::vector<DateField*> fields{Find<DateField>(&Main(), "DateTimePicker1"),
                                   Find<DateField>(UsageInput(), "DateTimePicker1"),
                                   Find<DateField>(UsageInput(), "DateTimePicker2")};
    for (DateField* field : fields) {
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->calendarWidget()->firstDayOfWeek(), Qt::Sunday);
    }

    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    fields[0]->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2027/1/4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(fields[0]->date(), QDate(2027, 1, 4));
    EXPECT_EQ(session_.ComparisonStart(), std::chrono::sys_days{std::chrono::year{2027} / 1 / 4});
}

}  // namespace
}  // namespace velmo::ui
