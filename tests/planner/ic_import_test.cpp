#include "planner/ic_import.h"

#include <gtest/gtest.h>

namespace velmo::planner {
namespace {

using namespace std::chrono;
using storage::Usage;

TEST(IcImportTest, StationNamesMatchAfterNfkcWithOrWithoutAnOperatorMark)
{
    struct Case {
        const char* history;
        const char* route;
        bool same;
    };
    const std::vector<Case> cases{
        {"新宿", "新宿", true},
        {"新宿", "新宿駅", true},
        {"新 宿", "新宿", true},
        {"ｼﾝｼﾞｭｸ", "シンジュク", true},
        {"都六本木", "六本木", true},
        {"ﾒ大手町", "大手町駅", true},
        {"ＪＲ品川", "品川", true},
        {"都営線六本木", "六本木", false},
        {"六本木", "都六本木", false},
        {"新宿", "", false},
        {"駅", "駅", true},
        {"中野", "東中野", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameStation(c.history, c.route), c.same) << c.history << " / " << c.route;
}

storage::IcRide Ride(sys_days day, const char* entry, const char* exit)
{
    return {day, entry, exit, 208, false, 0};
}

constexpr sys_days Monday = sys_days{2026y / March / 2};

TEST(IcImportTest, PairsAndRideDaysTakeEitherDirection)
{
    storage::IcHistory history;
    history.rides = {Ride(Monday, "中野", "新宿"),
                     Ride(Monday, "新宿", "中野"),
                     Ride(Monday + days{1}, "都六本木", "ﾒ大手町"),
                     Ride(Monday + days{3}, "新宿駅", "中野"),
                     Ride(Monday + days{9}, "中野", "新宿")};
    EXPECT_EQ(StationPairs(history.rides), (std::vector<StationPair>{{"中野", "新宿", 4}, {"都六本木", "ﾒ大手町", 1}}));
    EXPECT_EQ(RideDays(history, "新宿", "中野", Monday, Monday + days{6}),
              (std::vector<sys_days>{Monday, Monday + days{3}}));
    EXPECT_EQ(RideDays(history, "大手町", "六本木", Monday - days{5}, Monday + days{20}),
              (std::vector<sys_days>{Monday + days{1}}));
    EXPECT_TRUE(RideDays(history, "", "", Monday, Monday + days{20}).empty());
}

TEST(IcImportTest, RideDaysBecomeTravelDaysAndPeakWeekdaysStayPeak)
{
    // Monday to Sunday: a plain travel day, a peak Tuesday with a record, a rest-like day, ...
    const SpanUsages calendar{Monday,
                              {Usage::Travelled,
                               Usage::Peak,
                               Usage::NotTravelled,
                               Usage::NotTravelled,
                               Usage::Travelled,
                               Usage::NotTravelled,
                               Usage::NotTravelled},
                              {false, true, false, true, false, false, false}};
    storage::PeakWeekdayFlags peak{};
    peak[Thursday.c_encoding()] = true;
    const std::vector<sys_days> rides{Monday + days{2}, Monday + days{3}, Monday + days{4}};

    EXPECT_EQ(ImportChanges(calendar, rides, peak, false),
              (std::vector<DayChange>{{Monday + days{2}, Usage::NotTravelled, Usage::Travelled, false},
                                      {Monday + days{3}, Usage::NotTravelled, Usage::Peak, true}}));
    const auto withAbsent = ImportChanges(calendar, rides, peak, true);
    EXPECT_EQ(withAbsent,
              (std::vector<DayChange>{{Monday, Usage::Travelled, Usage::NotTravelled, false},
                                      {Monday + days{1}, Usage::Peak, Usage::NotTravelled, true},
                                      {Monday + days{2}, Usage::NotTravelled, Usage::Travelled, false},
                                      {Monday + days{3}, Usage::NotTravelled, Usage::Peak, true}}));

    const auto months = ChangesByMonth(
        ImportChanges(SpanUsages{sys_days{2026y / March / 31}, {Usage::NotTravelled, Usage::Travelled}, {}},
                      {sys_days{2026y / March / 31}},
                      peak,
                      true));
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].month, 2026y / March);
    EXPECT_EQ(months[0].toTravel, std::vector<sys_days>{sys_days{2026y / March / 31}});
    EXPECT_EQ(months[1].toNotTravel, std::vector<sys_days>{sys_days{2026y / April / 1}});
}

}  // namespace
}  // namespace velmo::planner
