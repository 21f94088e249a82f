// The purchase plan window over a suburban route with passes and an IC card that earns 0.5% in
// points, for a commuter who works at home on Mondays and Fridays and takes a summer holiday.

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <filesystem>

#include "dialogs_fixture.h"
#include "planner/plan.h"
#include "planner/report.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "ui/dialogs/plan_window.h"

namespace velmo::ui::test {
namespace {

using namespace std::chrono;

const QString NoRouteWarning = QStringLiteral("定期利用区間を設定して下さい！");
constexpr sys_days FirstDay = sys_days{2026y / April / 1};

storage::RouteRecord SuburbanRoute()
{
    storage::RouteRecord route;
    route.name = "通勤";
    route.fare = 480;
    route.passPrice[0] = 13870;
    route.passPrice[2] = 39540;
    route.passPrice[5] = 66570;
    route.icFare = 473;
    route.icPointsPerMille = 5;
    return route;
}

class PlanWindowTest : public DialogsTest {
protected:
    PlanWindowTest()
    {
        storage::AppendRoute(dir, SuburbanRoute());
        // Sunday, Monday, Friday and Saturday off, and public holidays.
        storage::WriteRestDayFlags(dir, {true, true, false, false, false, true, true, true});
        sys_days through;
        storage::SetUsageRange(
            dir, sys_days{2026y / August / 10}, sys_days{2026y / August / 21}, storage::Usage::NotTravelled, through);
        storage::SetUsageRange(
            dir, sys_days{2026y / December / 29}, sys_days{2027y / January / 3}, storage::Usage::NotTravelled, through);
        session.SetComparisonStart(FirstDay);
    }

    PlanWindow& Window() { return All().PurchasePlan(); }
    QTableWidget* Table() { return Find<QTableWidget>(&Window(), "PlanTable"); }
    QString Text(int row, int column) { return Table()->item(row, column)->text(); }

    planner::Plan Expected(int months) { return planner::CheapestPlan(dir, 0, session.ComparisonStart(), months); }

    // The table's last line: the total.
    QString TotalText() { return Text(Table()->rowCount() - 1, 3); }

    void ExpectShows(const planner::Plan& plan);
};

QString Yen(planner::WideAmount amount)
{
    return QLocale(QLocale::Japanese).toString(qlonglong(amount)) + QStringLiteral("円");
}

QString Day(sys_days day)
{
    const year_month_day date{day};
    return QString::asprintf("%04d/%02u/%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

void PlanWindowTest::ExpectShows(const planner::Plan& plan)
{
    ASSERT_EQ(Table()->rowCount(), int(plan.rows.size()) + 1);
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        SCOPED_TRACE(i);
        const planner::PlanRow& row = plan.rows[i];
        EXPECT_EQ(Text(int(i), 0), Day(row.first) + QStringLiteral("～") + Day(row.last));
        EXPECT_EQ(Text(int(i), 2), QStringLiteral("%1日").arg(row.travelDays));
        EXPECT_EQ(Text(int(i), 3), Yen(row.amount));
    }
    EXPECT_EQ(Text(Table()->rowCount() - 1, 0), QStringLiteral("合計"));
    EXPECT_EQ(Text(Table()->rowCount() - 1, 2), QStringLiteral("%1日").arg(plan.travelDays));
    EXPECT_EQ(TotalText(), Yen(plan.total));

    // One series per single way, then the plan's; each ends at its total.
    const QList<QAbstractSeries*> series = Find<QChartView>(&Window(), "PlanChart")->chart()->series();
    ASSERT_EQ(series.size(), qsizetype(plan.singles.size()) + 1);
    for (qsizetype s = 0; s < series.size(); ++s) {
        const auto* line = qobject_cast<QLineSeries*>(series[s]);
        ASSERT_NE(line, nullptr);
        const bool isPlan = s == qsizetype(plan.singles.size());
        const planner::WideAmount total = isPlan ? plan.total : plan.singles[s].total;
        EXPECT_EQ(line->points().first().y(), 0.0);
        EXPECT_EQ(line->points().last().y(), double(total)) << line->name().toStdString();
        if (isPlan) {
            EXPECT_EQ(line->name(), QStringLiteral("購入プラン"));
        }
    }
}

TEST_F(PlanWindowTest, ShowsTheCheapestPlanItsChartAndWhatItSaves)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();
    ASSERT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("購入プラン"));
    EXPECT_EQ(Window().HorizonMonths(), 12);

    const planner::Plan plan = Expected(12);
    ExpectShows(plan);
    // Passes where the months are full, the IC card around the holidays.
    EXPECT_FALSE(plan.passes.empty());
    EXPECT_EQ(plan.perRideWay, planner::CostOption::IcCard);
    EXPECT_GT(plan.saving, 0);
    const QString summary = Find<QLabel>(&Window(), "SummaryLabel")->text();
    EXPECT_TRUE(summary.contains(Yen(plan.singles[plan.bestSingle].total))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("このプランで %1 得").arg(Yen(plan.saving)))) << summary.toStdString();

    const QString breakEven = Find<QLabel>(&Window(), "BreakEvenLabel")->text();
    const planner::BreakEven& month = plan.breakEvens.front();
    ASSERT_TRUE(month.againstTickets && month.againstIcCard);
    EXPECT_TRUE(
        breakEven.contains(QStringLiteral("1ヶ月定期は%1往復以上で得（切符と比べて）").arg(*month.againstTickets)));
    EXPECT_TRUE(
        breakEven.contains(QStringLiteral("1ヶ月定期は%1往復以上で得（ICカードと比べて）").arg(*month.againstIcCard)));
    EXPECT_TRUE(breakEven.contains(QStringLiteral("最初の1ヶ月は%1往復").arg(month.firstPeriodRoundTrips)));
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(PlanWindowTest, RecomputesWhenTheHorizonRouteStartOrTravelDaysChange)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();

    Window().SetHorizonMonths(6);
    ExpectShows(Expected(6));

    session.SetComparisonStart(sys_days{2026y / July / 15});
    ExpectShows(Expected(6));

    sys_days through;
    storage::SetUsageRange(
        dir, sys_days{2026y / September / 1}, sys_days{2026y / October / 31}, storage::Usage::NotTravelled, through);
    session.NotifyTravelDaysChanged();
    ExpectShows(Expected(6));

    storage::RouteRecord dearer = SuburbanRoute();
    dearer.passPrice[5] = 0;
    storage::ReplaceRoute(dir, 0, dearer);
    session.NotifyRoutesChanged();
    ExpectShows(Expected(6));

    session.SetCurrentRoute(-1);
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_TRUE(Find<QChartView>(&Window(), "PlanChart")->chart()->series().isEmpty());
    EXPECT_EQ(Find<QLabel>(&Window(), "SummaryLabel")->text(), NoRouteWarning);
    EXPECT_FALSE(Window().ShownPlan());
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(PlanWindowTest, WithoutARouteWarnsAsTheComparisonDoes)
{
    Start();
    All().OpenPurchasePlan();
    EXPECT_EQ(TakeMessage(), NoRouteWarning);
    EXPECT_FALSE(Window().isVisible());

    // A route number past the end of a file that shrank behind the program's back.
    session.SetCurrentRoute(3);
    All().OpenPurchasePlan();
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_EQ(Find<QLabel>(&Window(), "SummaryLabel")->text(), NoRouteWarning);
}

TEST_F(PlanWindowTest, SavesTheChartAsPng)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();

    auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir), {}); };
    const auto before = files();
    QString answer;
    Window().SetFileChooser([&](QWidget*) { return answer; });
    Click(&Window(), "SaveChartButton");  // the file dialog was cancelled
    EXPECT_EQ(files(), before);

    answer = QString::fromStdString((dir / "チャート.png").string());
    Click(&Window(), "SaveChartButton");
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(Bytes("チャート.png").substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));

    answer = QString::fromStdString((dir / "no such folder" / "chart.png").string());
    Click(&Window(), "SaveChartButton");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_TRUE(recorder.Messages()[0].text.contains(QStringLiteral("chart.png")))
        << recorder.Messages()[0].text.toStdString();
}

// A reader hears the chart's lines by their totals; a dark desktop gets a dark chart.
TEST_F(PlanWindowTest, TheChartIsDescribedAndFollowsTheDesktopsPalette)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();
    const planner::Plan plan = Expected(12);
    auto* view = Find<QChartView>(&Window(), "PlanChart");
    EXPECT_FALSE(view->accessibleName().isEmpty());
    const QString description = view->accessibleDescription();
    EXPECT_TRUE(description.contains(QStringLiteral("購入プラン ") + Yen(plan.total))) << description.toStdString();
    for (const planner::SingleWay& single : plan.singles)
        EXPECT_TRUE(description.contains(QStringLiteral(" ") + Yen(single.total))) << description.toStdString();
    EXPECT_EQ(view->chart()->series().size(), qsizetype(plan.singles.size() + 1));

    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    Window().setPalette(dark);
    EXPECT_EQ(view->chart()->theme(), QChart::ChartThemeDark);
    EXPECT_EQ(view->chart()->series().size(), qsizetype(plan.singles.size() + 1));
    EXPECT_EQ(view->accessibleDescription(), description);
    Window().setPalette(QPalette(Qt::white));
    EXPECT_EQ(view->chart()->theme(), QChart::ChartThemeLight);
}

}  // namespace
}  // namespace velmo::ui::test
