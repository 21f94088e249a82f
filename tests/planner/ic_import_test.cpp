/*
 * Checks the way from a card's ride history to changes in the travel calendar. MatchStation grades
 * how a printed station name relates to the route's; NameForms lists the differing spellings for
 * the user to tick, and TakenNames joins the ticked ones to the route's names. RideDays then finds
 * the days with a ride between the two stations, ImportChanges compares them with the calendar,
 * and ChangesByMonth groups the result.
 */
#include "planner/ic_import.h"

#include <gtest/gtest.h>

namespace velmo::planner {
namespace {

using namespace std::chrono;
using storage::Usage;

TEST(IcImportTest, StationNamesTellMarksAndShortFormsFromStationsOfTheirOwn)
{
    using enum NameMatch;
    struct Case {
        const char* history;
        const char* route;
        NameMatch match;
    };
    // The direction matters for marks and prefixes: the extra characters must be on the history's
    // side, so 都六本木 matches 六本木 but not the other way round. A shortened name may be on either
    // side. A lone 駅 must still equal itself, although the same character is ignored at the end of
    // 新宿駅.
    const std::vector<Case> cases{
        {"新宿", "新宿", Same},
        {"新宿", "新宿駅", Same},
        {"新 宿", "新宿", Same},
        {"ｼﾝｼﾞｭｸ", "シンジュク", Same},
        {"駅", "駅", Same},
        {"新宿", "", None},
        // Marks that histories print.
        {"都六本木", "六本木", Marked},
        {"ﾒ大手町", "大手町駅", Marked},
        {"地 渋谷", "渋谷", Marked},
        {"京王渋谷", "渋谷", Marked},
        {"ＪＲ品川", "品川", Marked},
        // Stations of their own that end in the route's name.
        {"東中野", "中野", Prefixed},
        {"西新宿", "新宿", Prefixed},
        {"新横浜", "横浜", Prefixed},
        {"西船橋", "船橋", Prefixed},
        {"南浦和", "浦和", Prefixed},
        {"都営線六本木", "六本木", None},
        {"六本木", "都六本木", None},
        {"中野", "東中野", None},
        {"中野坂上", "中野", None},  // two characters are too few to be a cut name
        // A history's short form of a long name, and a route's name cut to its 20-byte field.
        {"羽田空港", "羽田空港第１・第２ターミナル（京急）", Shortened},
        {"羽田空港第１・第２ターミナル（京急）", "羽田空港第１・第２タ", Shortened},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchStation(c.history, c.route), c.match) << c.history << " / " << c.route;
}

// The last three values are equal for each ride, so the day and the two station names are what
// tells the rides of a test apart.
storage::IcRide Ride(sys_days day, const char* entry, const char* exit)
{
    return {day, entry, exit, 208, false, 0};
}

// Hides the weekday of the same name from std::chrono, while Tuesday and Thursday below still mean
// weekdays. Adding 0 to 6 days gives Monday to Sunday of one week.
constexpr sys_days Monday = sys_days{2026y / March / 2};

TEST(IcImportTest, PairsAndRideDaysTakeEitherDirection)
{
    storage::IcHistory history;
    history.rides = {Ride(Monday, "中野", "新宿"),
                     Ride(Monday, "新宿", "中野"),
                     Ride(Monday + days{1}, "都六本木", "ﾒ大手町"),
                     Ride(Monday + days{3}, "新宿駅", "中野"),
                     Ride(Monday + days{9}, "中野", "新宿")};
    // Both directions and 新宿駅 count towards one pair, which makes four rides; marked names stay a
    // pair of their own, as printed.
    EXPECT_EQ(StationPairs(history.rides), (std::vector<StationPair>{{"中野", "新宿", 4}, {"都六本木", "ﾒ大手町", 1}}));
    // Two rides on Monday give one day, and the ride nine days later lies outside the span.
    EXPECT_EQ(RideDays(history, TakenNames("新宿", "中野", {}, {}), Monday, Monday + days{6}),
              (std::vector<sys_days>{Monday, Monday + days{3}}));
    // A route without station names must match no ride.
    EXPECT_TRUE(RideDays(history, TakenNames("", "", {}, {}), Monday, Monday + days{20}).empty());

    // The marked forms are offered and taken only when ticked.
    const auto forms = NameForms(history.rides, "大手町", "六本木");
    // The flag in each form tells which of the two stations it stands for: false the first name
    // given, true the second.
    EXPECT_EQ(
        forms,
        (std::vector<NameForm>{{"ﾒ大手町", false, NameMatch::Marked, 1}, {"都六本木", true, NameMatch::Marked, 1}}));
    // The ticks run parallel to the forms. With 六本木 unticked one end of the ride stays unknown,
    // and a ride counts when both its ends are taken.
    EXPECT_TRUE(
        RideDays(history, TakenNames("大手町", "六本木", forms, {true, false}), Monday, Monday + days{20}).empty());
    EXPECT_EQ(
        RideDays(history, TakenNames("大手町", "六本木", forms, {true, true}), Monday - days{5}, Monday + days{20}),
        (std::vector<sys_days>{Monday + days{1}}));
}

TEST(IcImportTest, FalseFriendsAreOfferedUntickedWithTheirRideCounts)
{
    storage::IcHistory history;
    history.rides = {Ride(Monday, "東中野", "新宿"),
                     Ride(Monday, "中野", "西新宿"),
                     Ride(Monday + days{1}, "西新宿", "中野"),
                     Ride(Monday + days{2}, "中野", "新宿"),
                     Ride(Monday + days{3}, "東中野", "船橋")};
    // Both forms may be other stations, so they are offered with their ride counts but must not be
    // ticked beforehand: a wrong one would turn days of another journey into travel days.
    const auto forms = NameForms(history.rides, "中野", "新宿");
    // 東中野 rides once to 新宿 (its ride to 船橋 is no ride of the section); 西新宿 twice.
    EXPECT_EQ(
        forms,
        (std::vector<NameForm>{{"東中野", false, NameMatch::Prefixed, 1}, {"西新宿", true, NameMatch::Prefixed, 2}}));
    EXPECT_FALSE(forms[0].TakenByDefault());
    EXPECT_FALSE(forms[1].TakenByDefault());
    EXPECT_EQ(RideDays(history, TakenNames("中野", "新宿", forms, {false, false}), Monday, Monday + days{6}),
              std::vector<sys_days>{Monday + days{2}});
    // Monday comes in through its second ride, 中野 to 西新宿; the one from 東中野 still does not count.
    EXPECT_EQ(RideDays(history, TakenNames("中野", "新宿", forms, {false, true}), Monday, Monday + days{6}),
              (std::vector<sys_days>{Monday, Monday + days{1}, Monday + days{2}}));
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
    // Thursday is the one weekly peak weekday here, so a ride on it must become Peak where one on
    // Wednesday becomes Travelled.
    storage::PeakWeekdayFlags peak{};
    peak[Thursday.c_encoding()] = true;
    const std::vector<sys_days> rides{Monday + days{2}, Monday + days{3}, Monday + days{4}};

    // Without a last day for absences, days that have no ride keep their usage. Friday has a ride
    // but is already a travel day, so it gives no change. The last field of a change repeats the
    // calendar's flag for that day.
    EXPECT_EQ(ImportChanges(calendar, rides, peak, std::nullopt),
              (std::vector<DayChange>{{Monday + days{2}, Usage::NotTravelled, Usage::Travelled, false},
                                      {Monday + days{3}, Usage::NotTravelled, Usage::Peak, true}}));
    // Now a missing ride up to Sunday means a day not travelled: Monday and Tuesday are turned
    // off, Tuesday in spite of its record. Saturday and Sunday are off already and are not listed.
    const auto withAbsent = ImportChanges(calendar, rides, peak, Monday + days{6});
    EXPECT_EQ(withAbsent,
              (std::vector<DayChange>{{Monday, Usage::Travelled, Usage::NotTravelled, false},
                                      {Monday + days{1}, Usage::Peak, Usage::NotTravelled, true},
                                      {Monday + days{2}, Usage::NotTravelled, Usage::Travelled, false},
                                      {Monday + days{3}, Usage::NotTravelled, Usage::Peak, true}}));

    // Two neighbouring days on either side of a month's end, one turned on by a ride and one
    // turned off for lack of it, must land in separate months and in separate lists.
    const auto months = ChangesByMonth(
        ImportChanges(SpanUsages{sys_days{2026y / March / 31}, {Usage::NotTravelled, Usage::Travelled}, {}},
                      {sys_days{2026y / March / 31}},
                      peak,
                      sys_days{2026y / April / 1}));
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].month, 2026y / March);
    EXPECT_EQ(months[0].toTravel, std::vector<sys_days>{sys_days{2026y / March / 31}});
    EXPECT_EQ(months[1].toNotTravel, std::vector<sys_days>{sys_days{2026y / April / 1}});
}

TEST(IcImportTest, RideDaysThatAreTravelDaysStayAsSetAndLaterDaysAreNotMadeDaysOff)
{
    // Monday (plain weekday) set to peak by hand; Tuesday, a weekly peak weekday, set to plain
    // by hand; Wednesday to Friday travel days; the history knows nothing after Thursday.
    const SpanUsages calendar{Monday,
                              {Usage::Peak, Usage::Travelled, Usage::Travelled, Usage::Travelled, Usage::Travelled},
                              {true, true, false, false, false}};
    storage::PeakWeekdayFlags peak{};
    peak[Tuesday.c_encoding()] = true;
    const std::vector<sys_days> rides{Monday, Monday + days{1}};
    // Any kind of travel day satisfies a ride. Neither day is reset to what its weekday would
    // suggest, so Monday stays Peak and Tuesday stays Travelled.
    EXPECT_TRUE(ImportChanges(calendar, rides, peak, std::nullopt).empty());
    // The last day is included: Thursday is turned off, while Friday, just after it, keeps its
    // travel mark although it has no ride either.
    EXPECT_EQ(ImportChanges(calendar, rides, peak, Monday + days{3}),
              (std::vector<DayChange>{{Monday + days{2}, Usage::Travelled, Usage::NotTravelled, false},
                                      {Monday + days{3}, Usage::Travelled, Usage::NotTravelled, false}}));
}

}  // namespace
}  // namespace velmo::planner
