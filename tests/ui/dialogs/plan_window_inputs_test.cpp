// The plan window's inputs beyond the horizon's months: the pass in hand, kept with its route, a
// last day, and the day the plan is made; and the lines of a held pass, a refund and when to buy.
//
// The tests of the suite PlanWindowPlannerRulesTest need the planner's rules for a held pass, a
// fare revision and a last day: their expected plans are worked out by hand from those rules.
// The others look at what the window asks the planner and at what it shows of the rows it gets.

#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>

#include "dialogs_fixture.h"
#include "planner/plan.h"
#include "storage/held_passes.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "ui/common/date_field.h"
#include "ui/dialogs/plan_window.h"

namespace velmo::ui::test {
namespace {

using namespace std::chrono;
using planner::CostOption;
using planner::PlanRowKind;

constexpr sys_days FirstDay = sys_days{2026y / April / 1};
constexpr sys_days Today = sys_days{2026y / March / 20};

// Every day a travel day at 1,000 yen a ride, so that passes pay wherever they can.
storage::RouteRecord DailyRoute(const std::string& name = "毎日")
{
    storage::RouteRecord route;
    route.name = name;
    route.fare = 1000;
    route.passPrice[0] = 10000;
    route.passPrice[2] = 27000;
    route.passPrice[5] = 50000;
    return route;
}

class PlanInputsTest : public DialogsTest {
protected:
    PlanInputsTest()
    {
        storage::AppendRoute(dir, DailyRoute());
        storage::AppendRoute(dir, DailyRoute("平日"));
        storage::WriteRestDayFlags(dir, {});
        session.SetComparisonStart(FirstDay);
    }

    // Makes the dialogs and opens the plan of `route`, asked through a recorder of the requests.
    void OpenPlan(int route)
    {
        Start();
        Window().SetTodaySource([] { return Today; });
        Window().SetPlanner([this](const std::filesystem::path& data, const planner::PlanRequest& request) {
            requests.push_back(request);
            return planner::CheapestPlan(data, request);
        });
        session.SetCurrentRoute(route);
        All().OpenPurchasePlan();
        ASSERT_TRUE(Window().isVisible());
    }

    PlanWindow& Window() { return All().PurchasePlan(); }
    QComboBox* HeldBox() { return Find<QComboBox>(&Window(), "HeldPassBox"); }
    DateField* HeldThrough() { return Find<DateField>(&Window(), "HeldThroughField"); }
    QComboBox* HorizonBox() { return Find<QComboBox>(&Window(), "HorizonBox"); }
    DateField* LastDayField() { return Find<DateField>(&Window(), "LastDayField"); }
    QTableWidget* Table() { return Find<QTableWidget>(&Window(), "PlanTable"); }
    QString Text(int row, int column) { return Table()->item(row, column)->text(); }
    QStringList Row(int row)
    {
        QStringList cells;
        for (int column = 0; column < Table()->columnCount(); ++column)
            cells << Text(row, column);
        return cells;
    }

    // Types a date into a field as a user does, and takes it with Enter.
    void Type(DateField* field, const QString& text)
    {
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        field->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    const planner::PlanRequest& Asked() { return requests.back(); }

    std::vector<planner::PlanRequest> requests;
};

std::optional<storage::PassInHand> Stored(const std::filesystem::path& dir, int route)
{
    return storage::ReadHeldPass(dir, route);
}

TEST_F(PlanInputsTest, EachFieldRecomputesWithWhatItSays)
{
    OpenPlan(0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Asked().route, 0);
    EXPECT_EQ(Asked().start, FirstDay);
    EXPECT_EQ(Asked().months, 12);
    EXPECT_EQ(Asked().today, Today);
    EXPECT_FALSE(Asked().held);
    EXPECT_FALSE(Asked().lastDay);
    EXPECT_FALSE(HeldThrough()->isEnabled());
    EXPECT_FALSE(LastDayField()->isEnabled());

    struct Step {
        const char* name;
        std::function<void()> change;
        std::optional<planner::HeldPass> held;
        std::optional<sys_days> lastDay;
        int months;
    };
    const sys_days heldThrough{2026y / June / 30};
    const Step steps[] = {
        // Until a date is typed, the field offers the end of a 1-month pass from the start.
        {"regular",
         [&] { HeldBox()->setCurrentIndex(1); },
         planner::HeldPass{false, sys_days{2026y / April / 30}},
         std::nullopt,
         12},
        {"its last day",
         [&] { Type(HeldThrough(), QStringLiteral("2026/6/30")); },
         planner::HeldPass{false, heldThrough},
         std::nullopt,
         12},
        {"off-peak", [&] { HeldBox()->setCurrentIndex(2); }, planner::HeldPass{true, heldThrough}, std::nullopt, 12},
        {"6 months", [&] { HorizonBox()->setCurrentIndex(0); }, planner::HeldPass{true, heldThrough}, std::nullopt, 6},
        // Offered first: the last day of a 12-month horizon.
        {"up to a last day",
         [&] { HorizonBox()->setCurrentIndex(2); },
         planner::HeldPass{true, heldThrough},
         sys_days{2027y / March / 31},
         12},
        {"that day",
         [&] { Type(LastDayField(), QStringLiteral("2026/12/31")); },
         planner::HeldPass{true, heldThrough},
         sys_days{2026y / December / 31},
         12},
        {"none held", [&] { HeldBox()->setCurrentIndex(0); }, std::nullopt, sys_days{2026y / December / 31}, 12},
        {"12 months", [&] { HorizonBox()->setCurrentIndex(1); }, std::nullopt, std::nullopt, 12},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::size_t before = requests.size();
        step.change();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(Asked().held.has_value(), step.held.has_value());
        if (Asked().held && step.held) {
            EXPECT_EQ(Asked().held->offPeak, step.held->offPeak);
            EXPECT_EQ(Asked().held->through, step.held->through);
        }
        EXPECT_EQ(Asked().lastDay, step.lastDay);
        EXPECT_EQ(Asked().months, step.months);
        EXPECT_EQ(Asked().today, Today);
        EXPECT_EQ(HeldThrough()->isEnabled(), step.held.has_value());
        EXPECT_EQ(LastDayField()->isEnabled(), step.lastDay.has_value());
    }
    EXPECT_TRUE(recorder.Messages().empty());
}

// Without a source of its own the window plans on the calendar's today.
TEST_F(PlanInputsTest, TheRealWindowPlansOnToday)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();
    ASSERT_TRUE(Window().ShownRequest());
    const QDate today = QDate::currentDate();
    const year_month_day expected{year{today.year()}, month{unsigned(today.month())}, day{unsigned(today.day())}};
    EXPECT_EQ(Window().ShownRequest()->today, sys_days{expected});
}

// A last day lies within 12 months of the start: one typed past it is taken as the last day of the
// 12 months, and the field says so beside it.
TEST_F(PlanInputsTest, TheLastDayStaysWithinTwelveMonthsOfTheStart)
{
    OpenPlan(0);
    Window().SetHorizonMonths(0);
    const QLabel* range = Find<QLabel>(&Window(), "LastDayRangeLabel");
    EXPECT_TRUE(range->isVisible());
    EXPECT_TRUE(range->text().contains(QStringLiteral("2026/04/01～2027/03/31"))) << range->text().toStdString();

    Type(LastDayField(), QStringLiteral("2027/06/30"));
    EXPECT_EQ(Asked().lastDay, sys_days{2027y / March / 31});
    Type(LastDayField(), QStringLiteral("2026/3/1"));
    EXPECT_EQ(Asked().lastDay, FirstDay);

    // A later start moves the range: the last day follows into it.
    session.SetComparisonStart(sys_days{2026y / July / 15});
    EXPECT_EQ(Asked().start, sys_days{2026y / July / 15});
    EXPECT_EQ(Asked().lastDay, sys_days{2026y / July / 15});
    EXPECT_TRUE(range->text().contains(QStringLiteral("2026/07/15～2027/07/14"))) << range->text().toStdString();
    Type(LastDayField(), QStringLiteral("2027/7/14"));
    EXPECT_EQ(Asked().lastDay, sys_days{2027y / July / 14});

    Window().SetHorizonMonths(6);
    EXPECT_FALSE(range->isVisible());
    EXPECT_TRUE(recorder.Messages().empty());
}

// 5/31 typed without a year into 2026/04/01～2027/03/31 holds one such day, 2026/05/31, though
// 2027/05/31 lies nearer the field's date. Enter, there and in any field, computes the plan again
// and never presses a button that the window has not focused.
TEST_F(PlanInputsTest, EnterInAFieldRecomputesAndADateWithoutAYearFitsTheRange)
{
    OpenPlan(0);
    int asked = 0;
    Window().SetFileChooser([&](QWidget*, PlanWindow::FileKind) {
        ++asked;
        return QString();
    });
    Window().SetHorizonMonths(0);
    for (const QPushButton* button : Window().findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();

    Type(LastDayField(), QStringLiteral("5/31"));
    EXPECT_EQ(Asked().lastDay, sys_days{2026y / May / 31});
    for (QWidget* field : std::initializer_list<QWidget*>{LastDayField(), HorizonBox(), HeldBox()}) {
        const std::size_t before = requests.size();
        field->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(requests.size(), before + 1) << field->objectName().toStdString();
    }
    EXPECT_EQ(asked, 0);

    Find<QPushButton>(&Window(), "SaveCsvButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(PlanInputsTest, TheHeldPassStaysWithItsRouteAcrossRuns)
{
    OpenPlan(1);
    HeldBox()->setCurrentIndex(2);
    Type(HeldThrough(), QStringLiteral("2026/6/30"));
    EXPECT_EQ(Stored(dir, 1), (storage::PassInHand{true, sys_days{2026y / June / 30}}));
    EXPECT_EQ(Stored(dir, 0), std::nullopt);
    Window().close();

    // A new run shows it, and plans with it.
    requests.clear();
    OpenPlan(1);
    EXPECT_EQ(HeldBox()->currentText(), QStringLiteral("オフピーク"));
    EXPECT_EQ(HeldThrough()->date(), QDate(2026, 6, 30));
    ASSERT_TRUE(Asked().held);
    EXPECT_TRUE(Asked().held->offPeak);
    EXPECT_EQ(Asked().held->through, sys_days{2026y / June / 30});

    // Another route holds none; back on this one, it is there again.
    session.SetCurrentRoute(0);
    EXPECT_EQ(HeldBox()->currentIndex(), 0);
    EXPECT_FALSE(Asked().held);
    session.SetCurrentRoute(1);
    EXPECT_EQ(HeldBox()->currentText(), QStringLiteral("オフピーク"));
    EXPECT_TRUE(Asked().held);
    EXPECT_TRUE(recorder.Messages().empty());
}

// The route's record changed (edited here or on Windows) or another route took its number: the
// held pass is gone, and no route shows one that was not stored for it.
TEST_F(PlanInputsTest, AChangedOrMovedRecordDropsTheHeldPass)
{
    OpenPlan(1);
    Window().SetHeld(planner::HeldPass{false, sys_days{2026y / May / 31}});
    ASSERT_TRUE(Stored(dir, 1));

    storage::RouteRecord edited = DailyRoute("平日");
    edited.passPrice[0] = 10500;
    storage::ReplaceRoute(dir, 1, edited);
    session.NotifyRoutesChanged();
    EXPECT_EQ(HeldBox()->currentIndex(), 0);
    EXPECT_FALSE(Asked().held);

    // The first route deleted: 平日 moves down to 0, and a new route takes number 1.
    Window().SetHeld(planner::HeldPass{false, sys_days{2026y / May / 31}});
    ASSERT_TRUE(Stored(dir, 1));
    storage::DeleteRoute(dir, 0);
    storage::AppendRoute(dir, DailyRoute("土日"));
    session.NotifyRoutesChanged();
    EXPECT_EQ(HeldBox()->currentIndex(), 0);
    EXPECT_FALSE(Asked().held);
    session.SetCurrentRoute(0);
    EXPECT_EQ(HeldBox()->currentIndex(), 0);
    EXPECT_FALSE(Asked().held);
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(PlanInputsTest, TheHorizonUpToALastDayIsRemembered)
{
    OpenPlan(0);
    Window().SetLastDay(sys_days{2026y / November / 30});
    Window().close();
    const auto settings = storage::SettingsFile::Load(dir);
    EXPECT_EQ(settings.ReadInt("PlanWindow", "Months", -1), 0);
    EXPECT_EQ(settings.Text("PlanWindow", "LastDay"), "2026/11/30");

    requests.clear();
    OpenPlan(0);
    EXPECT_EQ(HorizonBox()->currentText(), QStringLiteral("最終日まで"));
    EXPECT_EQ(Asked().lastDay, sys_days{2026y / November / 30});
    const QString title = Window().PlanDocument()->metaInformation(QTextDocument::DocumentTitle);
    EXPECT_TRUE(title.endsWith(QStringLiteral("（最終日まで）"))) << title.toStdString();
}

// Settings written by hand or by a broken program: each bad value is left aside.
TEST_F(PlanInputsTest, BadStoredValuesAreIgnored)
{
    for (const char* content :
         {"[PlanWindow]\r\nMonths=7\r\nLastDay=2026/02/30\r\n[HeldPass]\r\n0=,,\r\n",
          "[PlanWindow]\r\nMonths=0\r\nLastDay=tomorrow\r\n[HeldPass]\r\n0=0,regular,2026/06/30\r\n",
          "[PlanWindow]\r\nMonths=0\r\nLastDay=9999/12/31\r\n[HeldPass]\r\n0=\xff\xfe\r\n"}) {
        SCOPED_TRACE(content);
        Put("Velmo.ini", content);
        requests.clear();
        OpenPlan(0);
        EXPECT_EQ(HeldBox()->currentIndex(), 0);
        EXPECT_FALSE(Asked().held);
        // The last day, when chosen, stays in its range.
        if (Asked().lastDay) {
            EXPECT_GE(*Asked().lastDay, FirstDay);
            EXPECT_LE(*Asked().lastDay, sys_days{2027y / March / 31});
        }
        EXPECT_TRUE(Window().ShownPlan());
        EXPECT_TRUE(recorder.Messages().empty());
        Window().close();
    }
}

// A settings file too large to read is reported, never replaced by a held pass stored over it.
TEST_F(PlanInputsTest, AnUnreadableSettingsFileIsReportedAndKept)
{
    const std::string large(70000, ';');
    Put("Velmo.ini", large);
    OpenPlan(0);
    HeldBox()->setCurrentIndex(1);
    const QString tooLarge =
        QStringLiteral("ファイルが大きすぎます: ") + QString::fromStdString((dir / "Velmo.ini").string());
    EXPECT_FALSE(recorder.Texts().isEmpty());
    for (const QString& text : recorder.Texts())
        EXPECT_EQ(text, tooLarge);
    EXPECT_EQ(Bytes("Velmo.ini"), large);
}

// What a row of each kind says, in the table, on the clipboard, in the CSV file and on paper. The
// plan is made on its first day, 1 April: a pass from 1 May is on sale 14 days ahead, from 17 April.
TEST_F(PlanInputsTest, RowsSayWhatIsHeldRefundedAndWhenToBuy)
{
    Start();
    Window().SetPlanner([](const std::filesystem::path& data, const planner::PlanRequest& request) {
        planner::Plan plan = planner::CheapestPlan(data, request);
        auto row = [](sys_days first, sys_days last, CostOption way, int months, planner::WideAmount amount) {
            return planner::MakePlanRow(first, last, way, months, 0, amount);
        };
        planner::PlanRow held = row(FirstDay, sys_days{2026y / April / 30}, CostOption::OffPeakPass, 1, 0);
        held.kind = PlanRowKind::Held;  // its travel days are 0: shown all the same
        planner::PlanRow before =
            row(sys_days{2026y / May / 1}, sys_days{2026y / October / 31}, CostOption::Pass, 6, 50000);
        before.travelDays = 184;
        before.buyBy = sys_days{2026y / April / 30};
        planner::PlanRow after =
            row(sys_days{2026y / November / 1}, sys_days{2027y / January / 31}, CostOption::Pass, 3, 30000);
        after.travelDays = 92;
        after.buyFrom = sys_days{2026y / October / 18};
        planner::PlanRow refund =
            row(sys_days{2027y / January / 16}, sys_days{2027y / January / 31}, CostOption::Pass, 3, -3420);
        refund.kind = PlanRowKind::Refund;
        plan.rows = {held, before, after, refund};
        return plan;
    });
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();

    ASSERT_EQ(Table()->rowCount(), 5);
    EXPECT_EQ(Row(0),
              QStringList({QStringLiteral("2026/04/01～2026/04/30"),
                           QStringLiteral("手持ちのオフピーク定期（～2026/04/30）"),
                           QStringLiteral("0日"),
                           QStringLiteral("0円"),
                           QString()}));
    EXPECT_EQ(Row(1),
              QStringList({QStringLiteral("2026/05/01～2026/10/31"),
                           QStringLiteral("6ヶ月定期"),
                           QStringLiteral("184日"),
                           QStringLiteral("50,000円"),
                           QStringLiteral("2026/04/17～04/30に購入（改定前の運賃）")}));
    EXPECT_EQ(Row(2)[4], QStringLiteral("2026/10/18～10/31に購入"));
    EXPECT_EQ(Row(3),
              QStringList({QStringLiteral("2027/01/16"),
                           QStringLiteral("3ヶ月定期 払戻し"),
                           QString(),
                           QStringLiteral("-3,420円"),
                           QString()}));
    EXPECT_FALSE(Table()->isColumnHidden(4));
    EXPECT_EQ(Table()->horizontalHeaderItem(4)->text(), QStringLiteral("購入時期"));

    Table()->setFocus();
    Table()->selectRow(1);
    Table()->selectionModel()->select(Table()->model()->index(3, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(Table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("開始日\t終了日\t購入\t乗車日数\t金額\t購入時期\n"
                             "2026/05/01\t2026/10/31\t6ヶ月定期\t184\t50000\t2026/04/17～04/30に購入（改定前の運賃）\n"
                             "2027/01/16\t2027/01/16\t3ヶ月定期 払戻し\t\t-3420\t\n"));

    Window().SetFileChooser(
        [&](QWidget*, PlanWindow::FileKind) { return QString::fromStdString((dir / "p.csv").string()); });
    Click(&Window(), "SaveCsvButton");
    const std::string csv = Bytes("p.csv");
    EXPECT_NE(csv.find("2026/04/01,2026/04/30,手持ちのオフピーク定期（～2026/04/30）,0,0,\r\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",3ヶ月定期,92,30000,2026/10/18～10/31に購入\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("2027/01/16,2027/01/16,3ヶ月定期 払戻し,,-3420,\r\n"), std::string::npos) << csv;

    const QString printed = Window().PlanDocument()->toPlainText();
    for (const QString& part : {QStringLiteral("購入時期"),
                                QStringLiteral("手持ちのオフピーク定期（～2026/04/30）"),
                                QStringLiteral("2026/04/17～04/30に購入（改定前の運賃）"),
                                QStringLiteral("2026/10/18～10/31に購入"),
                                QStringLiteral("3ヶ月定期 払戻し"),
                                QStringLiteral("-3,420円")})
        EXPECT_TRUE(printed.contains(part)) << part.toStdString();
}

// Without a fare revision no row says when to buy, and the column stays out of sight.
TEST_F(PlanInputsTest, WithoutARevisionTheColumnOfWhenToBuyIsHidden)
{
    OpenPlan(0);
    EXPECT_TRUE(Table()->isColumnHidden(4));
    EXPECT_FALSE(Window().PlanDocument()->toPlainText().contains(QStringLiteral("購入時期")));
}

// ---- These need the planner's rules for a held pass, a fare revision and a last day. ----

class PlanWindowPlannerRulesTest : public PlanInputsTest {};

// Held through 30 June: the nine months after it are one 6-month and one 3-month pass
// (50,000 + 27,000), cheaper than nine 1-month passes, two 6-month ones or three 3-month ones.
TEST_F(PlanWindowPlannerRulesTest, TheHeldPassIsTheFirstRowAtNoCost)
{
    OpenPlan(0);
    Window().SetHeld(planner::HeldPass{false, sys_days{2026y / June / 30}});
    ASSERT_GE(Table()->rowCount(), 2);
    EXPECT_EQ(Row(0),
              QStringList({QStringLiteral("2026/04/01～2026/06/30"),
                           QStringLiteral("手持ちの定期（～2026/06/30）"),
                           QStringLiteral("91日"),
                           QStringLiteral("0円"),
                           QString()}));
    EXPECT_EQ(Text(1, 0).left(10), QStringLiteral("2026/07/01"));
    EXPECT_EQ(Text(Table()->rowCount() - 1, 3), QStringLiteral("77,000円"));
}

// Three routes, a pass held on the third, the first deleted in the route list: the route, now
// second, keeps its pass, and its plan starts after it.
TEST_F(PlanWindowPlannerRulesTest, AHeldPassMovesWithItsRouteWhenAnEarlierOneIsDeleted)
{
    storage::AppendRoute(dir, DailyRoute("土日"));
    OpenPlan(2);
    Window().SetHeld(planner::HeldPass{false, sys_days{2026y / June / 30}});

    All().OpenRouteSettings();
    auto* list = Find<QListWidget>(&All().RouteList(), "ListBox1");
    list->item(0)->setSelected(true);
    recorder.AnswerNext(QMessageBox::Yes);
    Click(&All().RouteList(), "Button4");
    recorder.Clear();
    ASSERT_EQ(session.CurrentRoute(), 1);

    EXPECT_EQ(Stored(dir, 1), (storage::PassInHand{false, sys_days{2026y / June / 30}}));
    EXPECT_EQ(Stored(dir, 2), std::nullopt);
    EXPECT_EQ(HeldBox()->currentIndex(), 1);
    ASSERT_TRUE(Asked().held);
    ASSERT_GE(Table()->rowCount(), 2);
    EXPECT_EQ(Text(1, 0).left(10), QStringLiteral("2026/07/01"));
}

// The 14 March 2026 revision's 1-month pass, 6,290 yen before and 7,840 after, with 3- and
// 6-month passes risen alike. A pass from 27 March can be bought from the 13th, the last day of
// the old prices; the next one, from 27 September, from 14 days before it.
TEST_F(PlanWindowPlannerRulesTest, PassRowsSayWhenToBuyThem)
{
    storage::RouteRecord route = DailyRoute("改定");
    route.passPrice = {6290, 0, 17930, 0, 0, 33960};
    route.revision.firstDay = DayNumber(2026, 3, 14);
    route.revision.passPrice = {7840, 22340, 42330};
    storage::ReplaceRoute(dir, 0, route);
    session.SetComparisonStart(sys_days{2026y / March / 27});
    Start();
    Window().SetTodaySource([] { return sys_days{2026y / March / 1}; });
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();

    ASSERT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(Row(0),
              QStringList({QStringLiteral("2026/03/27～2026/09/26"),
                           QStringLiteral("6ヶ月定期"),
                           QStringLiteral("184日"),
                           QStringLiteral("33,960円"),
                           QStringLiteral("2026/03/13に購入（改定前の運賃）")}));
    EXPECT_EQ(Row(1),
              QStringList({QStringLiteral("2026/09/27～2027/03/26"),
                           QStringLiteral("6ヶ月定期"),
                           QStringLiteral("181日"),
                           QStringLiteral("42,330円"),
                           QStringLiteral("2026/09/13～09/26に購入")}));
    EXPECT_EQ(Text(2, 3), QStringLiteral("76,290円"));
}

// Old prices up to 9 April (a pass from 1 April bought on 20 March keeps them), then 15,000 /
// 40,000 / 75,000. Up to 20 August the cheapest is the old 6-month pass refunded on 21 August:
// five months used (April to the part of August) are charged as the 3-month price and twice the
// 1-month one at the old prices, 47,000 yen, so 50,000 - 47,000 - 220 = 2,780 yen come back.
// Anything with a pass bought after 9 April costs more at the new prices.
TEST_F(PlanWindowPlannerRulesTest, ARefundIsARowOfItsOwnBelowZero)
{
    storage::RouteRecord route = DailyRoute("払戻し");
    route.revision.firstDay = DayNumber(2026, 4, 10);
    route.revision.passPrice = {15000, 40000, 75000};
    storage::ReplaceRoute(dir, 0, route);
    OpenPlan(0);
    Window().SetLastDay(sys_days{2026y / August / 20});
    EXPECT_EQ(Asked().lastDay, sys_days{2026y / August / 20});

    ASSERT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(Text(0, 0), QStringLiteral("2026/04/01～2026/09/30"));
    EXPECT_EQ(Text(0, 3), QStringLiteral("50,000円"));
    EXPECT_EQ(Row(1),
              QStringList({QStringLiteral("2026/08/21"),
                           QStringLiteral("6ヶ月定期 払戻し"),
                           QString(),
                           QStringLiteral("-2,780円"),
                           QString()}));
    EXPECT_EQ(Text(2, 3), QStringLiteral("47,220円"));
    EXPECT_TRUE(Find<QLabel>(&Window(), "HorizonLabel")->text().startsWith(QStringLiteral("2026/04/01～2026/08/20")));

    // Break-even at the prices of the first day (a round trip costs 2,000 yen: 10,000 / 2,000 = 5,
    // 27,000 / 2,000 = 13.5, 50,000 / 2,000 = 25), then again at the new prices from the revision
    // (7.5, 20, 37.5), with every day travelled: 30, 91 and 183 days from either first day.
    EXPECT_EQ(Find<QLabel>(&Window(), "BreakEvenLabel")->text().split(QLatin1Char('\n')),
              QStringList({QStringLiteral("1ヶ月定期は5往復以上で得（切符と比べて）（改定前の定期代 10,000円で）"),
                           QStringLiteral("　最初の1ヶ月は30往復"),
                           QStringLiteral("3ヶ月定期は14往復以上で得（切符と比べて）（改定前の定期代 27,000円で）"),
                           QStringLiteral("　最初の3ヶ月は91往復"),
                           QStringLiteral("6ヶ月定期は25往復以上で得（切符と比べて）（改定前の定期代 50,000円で）"),
                           QStringLiteral("　最初の6ヶ月は183往復"),
                           QStringLiteral("運賃改定（2026/04/10）から:"),
                           QStringLiteral("1ヶ月定期は8往復以上で得（切符と比べて）"),
                           QStringLiteral("　改定後の最初の1ヶ月は30往復"),
                           QStringLiteral("3ヶ月定期は20往復以上で得（切符と比べて）"),
                           QStringLiteral("　改定後の最初の3ヶ月は91往復"),
                           QStringLiteral("6ヶ月定期は38往復以上で得（切符と比べて）"),
                           QStringLiteral("　改定後の最初の6ヶ月は183往復")}));
}

// Up to 31 October: the 6-month passes alone peak at 60,000 (two passes) before the second is
// refunded (30,000 - 6,000 - 220), above every line's total (tickets: 214 days x 200 = 42,800).
// The scale follows the totals: the brief peak would squeeze every other line to the bottom.
TEST_F(PlanWindowPlannerRulesTest, TheAmountAxisFollowsTheLinesAfterTheirRefunds)
{
    storage::RouteRecord route = DailyRoute("払戻し前");
    route.fare = 100;
    route.passPrice[0] = 6000;
    route.passPrice[2] = 16000;
    route.passPrice[5] = 30000;
    storage::ReplaceRoute(dir, 0, route);
    OpenPlan(0);
    Window().SetLastDay(sys_days{2026y / October / 31});

    auto* chart = Find<QChartView>(&Window(), "PlanChart")->chart();
    auto* amounts = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(amounts, nullptr);
    EXPECT_GE(amounts->max(), 42800.0);
    EXPECT_LT(amounts->max(), 60000.0);
}

}  // namespace
}  // namespace velmo::ui::test
