// The comparison report's line of the commuter's own pace, from the weeks before today.

#include <QDate>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "planner/weekly_pattern.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/common/dates.h"
#include "ui/common/session.h"
#include "ui/main/main_window.h"

namespace velmo::ui {
namespace {

using namespace std::chrono;

TEST(PaceLineTest, TheReportEndsWithThePaceOfTheLastThirteenWeeks)
{
    testing::MessageRecorder recorder;
    testing::TempDir dir;
    storage::WriteRestDayFlags(dir.Path(), {true, false, false, false, false, false, true, false});
    storage::RouteRecord route;
    route.name = "通勤";
    route.fare = 300;
    route.passPrice[5] = 50000;
    storage::AppendRoute(dir.Path(), route);
    Session session(dir.Path());
    MainWindow window(session);
    window.show();
    session.SetCurrentRoute(0);
    const sys_days today = ToSysDays(QDate::currentDate());
    session.SetComparisonStart(today);
    auto* report = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* compare = window.findChild<QPushButton*>(QStringLiteral("Button2"));

    // Nothing but the weekly settings: no line of its own.
    compare->click();
    EXPECT_FALSE(report->toPlainText().contains(QStringLiteral("週")));

    // Tuesday to Thursday of the 13 whole weeks before today travelled, Monday and Friday not:
    // 3.0 days a week. Over the 12 months from today (52 weeks and a day or two) that is at most
    // 158 days, 94,800 yen by ticket, below two 6-month passes (100,000); four days a week are at
    // least 208 days, 124,800 yen.
    const planner::WeekSpan span = planner::PatternSpan(today);
    for (sys_days day = span.first; day < span.End(); day += days{1}) {
        const weekday wd{day};
        if (wd == Saturday || wd == Sunday)
            continue;
        const bool office = wd == Tuesday || wd == Wednesday || wd == Thursday;
        storage::SetUsage(dir.Path(), day, office ? storage::Usage::Travelled : storage::Usage::NotTravelled);
    }
    compare->click();
    EXPECT_EQ(report->toPlainText().split(QLatin1Char('\n')).last(),
              QStringLiteral("　週3.0日（直近13週）では 切符 が最安。6ヶ月定期は週4日から得"));
    EXPECT_TRUE(recorder.Messages().empty());
}

}  // namespace
}  // namespace velmo::ui
