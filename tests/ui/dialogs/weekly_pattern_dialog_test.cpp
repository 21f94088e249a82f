// The pattern window over a calendar marked by hand, its offer of rest days (shown before and
// after, stored as one undo step), and the plan window's days-a-week table, lines and chart.

#include <QChartView>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>
#include <cstdlib>
#include <set>

#include "dialogs_fixture.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "ui/dialogs/days_a_week_panel.h"
#include "ui/dialogs/plan_chart.h"
#include "ui/dialogs/weekly_pattern_dialog.h"

namespace velmo::ui::test {
namespace {

using namespace std::chrono;
using storage::Usage;

// The help's pictures are grabs of these windows, saved when VELMO_HELP_PICTURES names a folder.
void SaveHelpPicture(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("VELMO_HELP_PICTURES"))
        window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
}

// Tuesday 2026/5/5: the 13 weeks 2/2 .. 5/3. Saturdays, Sundays and public holidays are rest
// days. Tuesday to Thursday travelled, Mondays 2/16, 3/9 and 4/6 too; every other weekday but the
// holidays marked 使用しない.
constexpr sys_days Today = sys_days{2026y / May / 5};

class WeeklyPatternDialogTest : public DialogsTest {
protected:
    WeeklyPatternDialogTest()
    {
        storage::WriteWeekdaySettings(dir,
                                      {true, false, false, false, false, false, true, true},
                                      {false, false, true, false, false, false, false});
        const std::set<sys_days> mondays{2026y / 2 / 16, 2026y / 3 / 9, 2026y / 4 / 6};
        const std::set<sys_days> holidays{2026y / 2 / 11, 2026y / 2 / 23, 2026y / 3 / 20, 2026y / 4 / 29};
        for (sys_days day = 2026y / 2 / 2; day < sys_days{2026y / 5 / 4}; day += days{1}) {
            const weekday wd{day};
            if (wd == Saturday || wd == Sunday || holidays.contains(day))
                continue;
            const bool office = wd == Tuesday || wd == Wednesday || wd == Thursday || mondays.contains(day);
            storage::SetUsage(dir, day, office ? Usage::Travelled : Usage::NotTravelled);
        }
        Start();
    }

    WeeklyPatternDialog& Open()
    {
        WeeklyPatternDialog& dialog = All().WeeklyPattern();
        dialog.SetToday([] { return Today; });
        dialog.Open();
        return dialog;
    }
};

TEST_F(WeeklyPatternDialogTest, ShowsEachWeekdaysShareAndTheDaysAWeek)
{
    WeeklyPatternDialog& dialog = Open();
    auto* table = dialog.findChild<QTableWidget*>("PatternTable");
    ASSERT_NE(table, nullptr);
    // Monday first, over 13 weeks: Mondays 3 of the 12 that were not the holiday 2/23 = 25 %;
    // Wednesdays 11 of 11 (2/11 and 4/29 holidays); Fridays 0 of 12 (3/20 a holiday); Sundays
    // 0 of 12 (5/3 a holiday).
    struct Row {
        const char* day;
        const char* weeks;
        const char* share;
    };
    const Row rows[] = {{"月", "3 / 12週", "25%"},
                        {"火", "13 / 13週", "100%"},
                        {"水", "11 / 11週", "100%"},
                        {"木", "13 / 13週", "100%"},
                        {"金", "0 / 12週", "0%"},
                        {"土", "0 / 13週", "0%"},
                        {"日", "0 / 12週", "0%"}};
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(table->item(r, 0)->text(), QString::fromUtf8(rows[r].day)) << r;
        EXPECT_EQ(table->item(r, 1)->text(), QString::fromUtf8(rows[r].weeks)) << r;
        EXPECT_EQ(table->item(r, 2)->text(), QString::fromUtf8(rows[r].share)) << r;
    }
    // 0.25 + 1 + 1 + 1 = 3.25: "3.3" (rounded half up in tenths: 32.5 -> 33).
    EXPECT_TRUE(dialog.findChild<QLabel*>("PaceLabel")->text().startsWith(QStringLiteral("週3.3日（直近13週）")))
        << dialog.findChild<QLabel*>("PaceLabel")->text().toStdString();
    SaveHelpPicture(dialog, "weekly-pattern.png");

    // Four weeks back from 5/4: 4/6 .. 5/3. Mondays 4/6 of 4/6, 4/13, 4/20, 4/27: 25 %.
    dialog.findChild<QSpinBox*>("WeeksBox")->setValue(4);
    EXPECT_EQ(dialog.findChild<QLabel*>("SpanLabel")->text(), QStringLiteral("2026/04/06～2026/05/03"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("1 / 4週"));
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("3 / 3週"));  // 4/29 a holiday
}

TEST_F(WeeklyPatternDialogTest, StoresTheProposedRestDaysOnlyOnYesAsOneUndoStep)
{
    WeeklyPatternDialog& dialog = Open();
    const std::string before = Bytes("Velmo.ini");

    recorder.AnswerNext(QMessageBox::No);
    Click(&dialog, "ProposeButton");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    // Before: Monday to Friday; after: Monday (25 %) and Friday (0 %) become rest days.
    EXPECT_TRUE(recorder.Messages()[0].text.contains(QStringLiteral("変更前: 月火水木金")));
    EXPECT_TRUE(recorder.Messages()[0].text.contains(QStringLiteral("変更後: 火水木")));
    EXPECT_EQ(Bytes("Velmo.ini"), before);
    EXPECT_EQ(session.CalendarChanges().count(), 0);

    recorder.AnswerNext(QMessageBox::Yes);
    Click(&dialog, "ProposeButton");
    const storage::RestDayFlags expected{true, true, false, false, false, true, true, true};
    EXPECT_EQ(storage::ReadRestDayFlags(dir), expected);
    // The peak days as they were: Tuesdays.
    EXPECT_EQ(storage::ReadPeakWeekdays(dir),
              (storage::PeakWeekdayFlags{false, false, true, false, false, false, false}));
    EXPECT_EQ(session.CalendarChanges().count(), 1);
    session.CalendarChanges().undo();
    EXPECT_EQ(storage::ReadRestDayFlags(dir),
              (storage::RestDayFlags{true, false, false, false, false, false, true, true}));

    // Once the rest days follow the pattern, there is nothing to change.
    session.CalendarChanges().redo();
    Click(&dialog, "ProposeButton");
    EXPECT_EQ(recorder.Messages().back().icon, QMessageBox::Information);
    EXPECT_EQ(session.CalendarChanges().count(), 1);
}

// Tickets at 300 yen and a 6-month pass at 50,000 yen, 6 months from Monday 2027/1/4, on the
// weekdays of the pattern: Tuesday, Wednesday, Thursday (all 100 %), then Monday.
TEST_F(WeeklyPatternDialogTest, ThePlanWindowShowsTheDaysAWeekTableAndSavesItsChart)
{
    storage::RouteRecord route;
    route.name = "通勤";
    route.fare = 300;
    route.passPrice[5] = 50000;
    storage::AppendRoute(dir, route);
    session.SetCurrentRoute(0);
    session.SetComparisonStart(2027y / January / 4);
    PlanWindow& window = All().PurchasePlan();
    window.SetTodaySource([] { return Today; });
    window.SetHorizonMonths(6);
    window.Open();
    window.findChild<QTabWidget*>("PlanViews")->setCurrentIndex(1);
    const auto& table = window.DaysAWeek().ShownTable();
    ASSERT_TRUE(table.has_value());
    // Five rows: Saturdays and Sundays are rest days. 2027/1/4 .. 7/3 is 181 days: 26 of each
    // weekday but Sunday, less the public holidays (rest days): Tuesdays 2/23 and 5/4 (24 left),
    // Wednesday 5/5 (25), Thursdays 2/11 and 4/29 (24), Mondays 1/11, 3/22 (for Sunday 3/21) and
    // 5/3 (23), no Friday (26). At 600 yen a day: 24, 49, 73, 96 and 122 days by ticket.
    ASSERT_EQ(table->rows.size(), 5u);
    auto* cells = window.findChild<QTableWidget*>("DaysAWeekTable");
    ASSERT_NE(cells, nullptr);
    struct Row {
        const char* cheapest;
        const char* total;
        const char* second;
        const char* difference;
    };
    const Row rows[] = {{"切符", "14,400円", "6ヶ月定期", "35,600円"},
                        {"切符", "29,400円", "6ヶ月定期", "20,600円"},
                        {"切符", "43,800円", "6ヶ月定期", "6,200円"},
                        {"6ヶ月定期", "50,000円", "切符", "7,600円"},
                        {"6ヶ月定期", "50,000円", "切符", "23,200円"}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_TRUE(cells->item(r, 0)->text().startsWith(QStringLiteral("週%1日").arg(r + 1))) << r;
        EXPECT_EQ(cells->item(r, 1)->text(), QString::fromUtf8(rows[r].cheapest)) << r;
        EXPECT_EQ(cells->item(r, 2)->text(), QString::fromUtf8(rows[r].total)) << r;
        EXPECT_EQ(cells->item(r, 3)->text(), QString::fromUtf8(rows[r].second)) << r;
        EXPECT_EQ(cells->item(r, 4)->text(), QString::fromUtf8(rows[r].difference)) << r;
    }
    // The pace of 3.25 days a week marks row 3.
    EXPECT_TRUE(cells->item(2, 0)->text().contains(QStringLiteral("今のペース")));
    EXPECT_EQ(window.DaysAWeek().PassLines(), QStringList{QStringLiteral("6ヶ月定期は週4日から得")});
    SaveHelpPicture(window, "days-a-week.png");

    const std::filesystem::path png = dir / "days.png";
    window.DaysAWeek().SaveChart(png, QStringLiteral("通勤"));
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string())));
    EXPECT_EQ(image.size(), ChartImageSize);
}

}  // namespace
}  // namespace velmo::ui::test
