#include "planner/weekly_pattern.h"

#include <gtest/gtest.h>

#include <set>

#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"

namespace velmo::planner {
namespace {

using namespace std::chrono;
using storage::Usage;

TEST(WeeklyPatternTest, SpanIsTheWholeWeeksBeforeToday)
{
    struct Case {
        const char* name;
        sys_days today;
        sys_days first;
    };
    // 2026/5/4 is a Monday: the week of 4/27 .. 5/3 is the last whole one before it, and stays
    // so through Sunday 5/10; 13 weeks back from 5/4 is 2/2, a Monday.
    const Case cases[] = {
        {"Monday", 2026y / 5 / 4, 2026y / 2 / 2},
        {"Tuesday", 2026y / 5 / 5, 2026y / 2 / 2},
        {"Sunday", 2026y / 5 / 10, 2026y / 2 / 2},
        {"next Monday", 2026y / 5 / 11, 2026y / 2 / 9},
    };
    for (const Case& c : cases) {
        const WeekSpan span = PatternSpan(c.today);
        EXPECT_EQ(span.first, c.first) << c.name;
        EXPECT_EQ(span.weeks, 13) << c.name;
        EXPECT_EQ(weekday{span.first}, Monday) << c.name;
    }
    EXPECT_EQ(PatternSpan(2026y / 5 / 4, 4).first, sys_days{2026y / 4 / 6});
}

// A week of CalendarDays Monday .. Sunday from a string: T travel, P peak travel, - no travel,
// H closed and not travelled, X closed but travelled.
std::vector<CalendarDay> Week(const char* days)
{
    std::vector<CalendarDay> week(7);
    for (int i = 0; i < 7; ++i) {
        const char c = days[i];
        week[i].closed = c == 'H' || c == 'X';
        week[i].usage = c == 'T' || c == 'X' ? Usage::Travelled : c == 'P' ? Usage::Peak : Usage::NotTravelled;
    }
    return week;
}

TEST(WeeklyPatternTest, LeavesOutWeeksAtHomeAndClosedDays)
{
    // Weeks Mon..Sun. Week 2 has no travel at all (leave): left out. Week 3's Monday is a holiday:
    // Monday counts in weeks 1 and 4 only. Week 4 travels on a closed Saturday: counted.
    std::vector<CalendarDay> days;
    for (const char* week : {"-TTT---", "-------", "HPTT-H-", "T-TTTX-"}) {
        const std::vector<CalendarDay> seven = Week(week);
        days.insert(days.end(), seven.begin(), seven.end());
    }
    const WeeklyPattern pattern = MeasureWeeklyPattern({sys_days{2026y / 1 / 5}, 4}, days);
    EXPECT_EQ(pattern.weeksCounted, 3);
    EXPECT_TRUE(pattern.Measured() == false);  // 3 of the 4 needed
    struct Expect {
        weekday day;
        int workable, travelled;
    };
    // By hand over weeks 1, 3, 4: Mon 1 of 2 (week 3 closed), Tue 2/3, Wed 3/3, Thu 3/3,
    // Fri 1/3, Sat 1/2 (closed in week 3, travelled in week 4 though closed), Sun 0/3.
    const Expect expected[] = {{Monday, 2, 1},
                               {Tuesday, 3, 2},
                               {Wednesday, 3, 3},
                               {Thursday, 3, 3},
                               {Friday, 3, 1},
                               {Saturday, 2, 1},
                               {Sunday, 3, 0}};
    for (const Expect& e : expected) {
        EXPECT_EQ(pattern.days[e.day.c_encoding()].workable, e.workable) << e.day.c_encoding();
        EXPECT_EQ(pattern.days[e.day.c_encoding()].travelled, e.travelled) << e.day.c_encoding();
    }
    // 1/2 + 2/3 + 1 + 1 + 1/3 + 1/2 + 0 = 4
    EXPECT_NEAR(pattern.DaysPerWeek(), 4.0, 1e-9);
    // A span longer than the days given measures only the whole weeks there are: weeks 1 and 2,
    // of which week 2 is at home.
    EXPECT_EQ(MeasureWeeklyPattern({sys_days{2026y / 1 / 5}, 9}, std::span(days).first(20)).weeksCounted, 1);
}

// The help's worked example: 13 weeks of a card history, 2026/2/2 .. 5/3, Saturdays, Sundays and
// public holidays as rest days. Tuesday to Thursday in the office, Mondays 2/16, 3/9 and 4/6,
// Friday 4/17, ill on Wednesday 3/4, on leave the week of 3/23. The import marks every other
// weekday but the public holidays 使用しない.
TEST(WeeklyPatternTest, WorkedExampleFromTheDataFiles)
{
    testing::TempDir dir;
    storage::RestDayFlags rest{};
    rest[0] = rest[6] = rest[7] = true;
    storage::WriteRestDayFlags(dir.Path(), rest);
    const std::set<sys_days> extra{2026y / 2 / 16, 2026y / 3 / 9, 2026y / 4 / 6, 2026y / 4 / 17};
    const std::set<sys_days> absent{2026y / 3 / 4, 2026y / 3 / 24, 2026y / 3 / 25, 2026y / 3 / 26};
    // The holidays of the span on a weekday: Wed 2/11, Mon 2/23, Fri 3/20, Wed 4/29.
    const std::set<sys_days> holidays{2026y / 2 / 11, 2026y / 2 / 23, 2026y / 3 / 20, 2026y / 4 / 29};
    for (sys_days day = 2026y / 2 / 2; day < sys_days{2026y / 5 / 4}; day += days{1}) {
        const weekday wd{day};
        if (wd == Saturday || wd == Sunday || holidays.contains(day))
            continue;
        const bool office =
            (wd == Tuesday || wd == Wednesday || wd == Thursday || extra.contains(day)) && !absent.contains(day);
        storage::SetUsage(dir.Path(), day, office ? Usage::Travelled : Usage::NotTravelled);
    }
    const WeeklyPattern pattern = ReadWeeklyPattern(dir.Path(), PatternSpan(2026y / 5 / 4));
    ASSERT_TRUE(pattern.Measured());
    EXPECT_TRUE(pattern.Observed());
    EXPECT_EQ(pattern.weeksCounted, 12);  // the week of 3/23 left out
    // Closed by a holiday: those four and Sunday 5/3.
    // Mon 3 of 11, Tue 12/12, Wed 9 of 10 (3/4 ill), Thu 12/12, Fri 1 of 11, Sat 0/12, Sun 0/11.
    const int workable[7] = {11, 11, 12, 10, 12, 11, 12};  // Sunday first
    const int travelled[7] = {0, 3, 12, 9, 12, 1, 0};
    for (unsigned d = 0; d < 7; ++d) {
        EXPECT_EQ(pattern.days[d].workable, workable[d]) << d;
        EXPECT_EQ(pattern.days[d].travelled, travelled[d]) << d;
    }
    // 3/11 + 1 + 0.9 + 1 + 1/11 = 3.2636...: "3.3 days a week"
    EXPECT_NEAR(pattern.DaysPerWeek(), 2.9 + 4.0 / 11, 1e-9);
    const WeekdayOrder order{Tuesday, Thursday, Wednesday, Monday, Friday, Saturday, Sunday};
    EXPECT_EQ(PatternOrder(pattern), order);

    // Monday and Friday fall under half: rest days with the weekend; the holiday flag stays.
    storage::RestDayFlags none{};
    const storage::RestDayFlags proposed = ProposedRestDays(pattern, none);
    const storage::RestDayFlags expected{true, true, false, false, false, true, true, false};
    EXPECT_EQ(proposed, expected);
    // An import still to be stored counts as done: Friday 4/24 travelled makes Fridays 2 of 11.
    const DayChange pending[] = {{2026y / 4 / 24, Usage::NotTravelled, Usage::Travelled, true},
                                 {2026y / 5 / 4, Usage::Travelled, Usage::NotTravelled, false}};  // past the span
    const WeeklyPattern after = ReadWeeklyPattern(dir.Path(), PatternSpan(2026y / 5 / 4), pending);
    EXPECT_EQ(after.days[Friday.c_encoding()].travelled, 2);
    EXPECT_EQ(after.days[Friday.c_encoding()].workable, 11);

    storage::RestDayFlags holidayFlag{};
    holidayFlag[7] = true;
    EXPECT_TRUE(ProposedRestDays(pattern, holidayFlag)[7]);
}

TEST(WeeklyPatternTest, WithoutAPatternTheOrderIsTheDefault)
{
    const WeeklyPattern empty;
    EXPECT_EQ(PatternOrder(empty), DefaultWeekdayOrder());
    EXPECT_EQ(DefaultWeekdayOrder()[0], Tuesday);
    EXPECT_EQ(DefaultWeekdayOrder()[3], Monday);
    // A weekday never workable in the span keeps its flag.
    storage::RestDayFlags current{};
    current[3] = true;
    EXPECT_EQ(ProposedRestDays(empty, current), current);
}

}  // namespace
}  // namespace velmo::planner
