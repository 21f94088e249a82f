/*
 * Checks day-number, leap-year, month-length and equinox calculations against fixed tables and two
 * independent oracles: a day-by-day Julian walk and std::chrono. Day 0 is 1 January -4712, with a
 * year 0 between -1 and 1. The two conversions differ on purpose: DateToDayNumber reads its input
 * as a Julian date in every year, while DayNumberToDate switches to Gregorian dates at day
 * 2299161. They are therefore inverses only up to day 2299160. Equinox results pass from a
 * fractional moment to a whole day number and then, through DayNumberToDate, to a day of the
 * month.
 */
#include "calendar/julius.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>

namespace velmo::calendar {
namespace {

// Comparison and printing live here so that assertions can compare whole dates and show them on
// failure. Nothing validates the fields, so impossible dates can be held too.
struct Date {
    int year;
    int month;
    int day;
    friend bool operator==(const Date&, const Date&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Date& d)
    {
        return os << d.year << '-' << d.month << '-' << d.day;
    }
};

// Widens the byte-sized month and day to int; streamed as std::uint8_t they would print as
// characters in failure messages.
Date ToDate(int n)
{
    int year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    DayNumberToDate(n, year, month, day);
    return {year, month, day};
}

// The next day of the Julian calendar, which the walk below uses as its oracle.
Date NextJulianDay(Date d)
{
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The remainder test also holds for negative years: -4712 % 4 is 0. IsLeap would not do here,
    // because it turns Gregorian from 1582 while the walk stays Julian to 9999.
    const int length = (d.month == 2 && d.year % 4 == 0) ? 29 : kLengths[d.month - 1];
    if (++d.day > length) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

// Day number of 1 January 1970, where std::chrono::sys_days counts from.
constexpr int kUnixEpochDay = 2440588;

// IsLeap(4000) is false, yet DayNumberToDate must match std::chrono, which has a 29 February 4000.
// IsLeap therefore does not describe the dates that function returns.
TEST(IsLeap, FollowsTheJulianRuleTo1581AndTheGregorianRuleWithTheYear4000StepFrom1582)
{
    const struct {
        int year;
        bool leap;
    } cases[] = {
        {1500, true},
        {1581, false},
        {1582, false},
        {1584, true},
        {1600, true},
        {1700, false},
        {1900, false},
        {2000, true},
        {2100, false},
        {2400, true},
        {4000, false},
        {8000, false},
        {-4712, true},
        {0, true},
        {-4, true},
        {-1, false},
        {2024, true},
        {2023, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeap(c.year), c.leap) << c.year;
    }
}

// No days are skipped in October 1582: the 4th gives 2299160 and the 5th 2299161. By 2000 the
// Julian reading is 13 days off the Gregorian one, so 29 February gives 2451617, not 2451604.
TEST(DateToDayNumber, PartCases)
{
    const struct {
        int year, month, day, n;
    } cases[] = {
        {-4712, 1, 1, 0},
        {1, 1, 1, 1721424},
        {1582, 10, 4, 2299160},
        {1582, 10, 5, 2299161},
        {2000, 2, 29, 2451617},
        {2000, 12, 31, 2451923},
        {-4712, 12, 31, 365},
        {-4711, 1, 1, 366},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateToDayNumber(c.year, static_cast<std::uint8_t>(c.month), static_cast<std::uint8_t>(c.day)), c.n)
            << Date{c.year, c.month, c.day};
    }
}

// Excess days run on into the next month: February 2023 has 28 days, so day 31 lands on 3 March.
// Day 0 steps back to the last day of the month before.
TEST(DateToDayNumber, TakesMonthAndDayUnvalidated)
{
    EXPECT_EQ(DateToDayNumber(2023, 2, 31), DateToDayNumber(2023, 3, 3));
    EXPECT_EQ(DateToDayNumber(2023, 1, 0), DateToDayNumber(2022, 12, 31));
}

TEST(DayNumberToDate, PartCases)
{
    const struct {
        int n;
        Date date;
    } cases[] = {
        {0, {-4712, 1, 1}},
        {365, {-4712, 12, 31}},
        {366, {-4711, 1, 1}},
        {2299160, {1582, 10, 4}},
        {2299161, {1582, 10, 15}},
        {2415020, {1899, 12, 31}},
        {2415100, {1900, 3, 21}},
        {2451545, {2000, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToDate(c.n), c.date) << c.n;
    }
}

// Every day number from 0 to the end of 9999: the Julian dates by a day-by-day walk that also
// checks DateToDayNumber, and the Gregorian dates against std::chrono.
TEST(DayNumberToDate, AgreesWithTheJulianCalendarTo1582AndTheGregorianFromThenTo9999)
{
    constexpr int kLastJulian = 2299160;
    Date julian{-4712, 1, 1};
    int failures = 0;
    // The number and the walked date must advance together. The cap of ten keeps a systematic
    // error from reporting millions of days.
    for (int n = 0; n <= kLastJulian && failures < 10; ++n, julian = NextJulianDay(julian)) {
        const Date got = ToDate(n);
        if (got != julian) {
            ADD_FAILURE() << "day " << n << ": " << got << ", expected " << julian;
            ++failures;
        }
    }
    // The walk has stepped once past the last Julian day, to a date ToDate never gives: day
    // 2299161 is 15 October there. This also fails if the loop stopped early.
    EXPECT_EQ(julian, (Date{1582, 10, 5}));

    const int last =
        static_cast<int>((std::chrono::sys_days{std::chrono::year{9999} / 12 / 31}.time_since_epoch().count())) +
        kUnixEpochDay;
    for (int n = kLastJulian + 1; n <= last && failures < 10; ++n) {
        // Days before 1970 become negative counts, which std::chrono accepts: 2299161 - 2440588 =
        // -141427, which is 15 October 1582.
        const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{n - kUnixEpochDay}}};
        const Date expected{static_cast<int>(ymd.year()),
                            static_cast<int>(static_cast<unsigned>(ymd.month())),
                            static_cast<int>(static_cast<unsigned>(ymd.day()))};
        const Date got = ToDate(n);
        if (got != expected) {
            ADD_FAILURE() << "day " << n << ": " << got << ", expected " << expected;
            ++failures;
        }
    }
    EXPECT_EQ(ToDate(last), (Date{9999, 12, 31}));
}

// Keeps counting Julian dates long after 1582, so dates such as 29 February 1900 are expected to
// have a number of their own.
TEST(DateToDayNumber, CountsEveryJulianDateFromMinus4712To9999)
{
    Date date{-4712, 1, 1};
    int failures = 0;
    for (int n = 0; date.year <= 9999 && failures < 10; ++n, date = NextJulianDay(date)) {
        const int got =
            DateToDayNumber(date.year, static_cast<std::uint8_t>(date.month), static_cast<std::uint8_t>(date.day));
        if (got != n) {
            ADD_FAILURE() << date << ": " << got << ", expected " << n;
            ++failures;
        }
    }
}

// Beyond the documented range: negative day numbers and years before -4712 continue the proleptic
// Julian calendar, so the two conversions stay each other's inverse there too.
TEST(DayNumberToDate, RoundTripsNegativeDayNumbers)
{
    // 1461 days make four Julian years, so this covers twenty whole leap cycles, or 80 years,
    // below zero.
    for (int n = -20 * 1461; n < 0; ++n) {
        const Date d = ToDate(n);
        ASSERT_EQ(DateToDayNumber(d.year, static_cast<std::uint8_t>(d.month), static_cast<std::uint8_t>(d.day)), n)
            << d;
    }
    EXPECT_EQ(ToDate(-1), (Date{-4713, 12, 31}));
    EXPECT_EQ(ToDate(-1461), (Date{-4716, 1, 1}));
}

// Day numbers come from dropping the fraction, not rounding: the moment 2451624.6884 in 2000
// belongs to day 2451624, 20 March. Rounding would give the 21st.
TEST(Equinox, PartTableWithUnroundedValues)
{
    const struct {
        int year;
        double vernalValue;
        int vernalNumber;
        int vernalDay;
        double autumnalValue;
        int autumnalNumber;
        int autumnalDay;
    } cases[] = {
        {1900, 2415100.4467, 2415100, 21, 2415286.8981, 2415286, 23},
        {2000, 2451624.6884, 2451624, 20, 2451811.1053, 2451811, 23},
        {2012, 2456007.5909, 2456007, 20, 2456193.9978, 2456193, 22},
        {2024, 2460390.4984, 2460390, 20, 2460576.9053, 2460576, 22},
        {2027, 2461486.2244, 2461486, 21, 2461672.6278, 2461672, 23},
        {2100, 2488148.9155, 2488148, 20, 2488335.2986, 2488335, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // The table gives four decimals.
        EXPECT_NEAR(VernalEquinoxMoment(c.year), c.vernalValue, 0.00005);
        EXPECT_NEAR(AutumnalEquinoxMoment(c.year), c.autumnalValue, 0.00005);
        EXPECT_EQ(VernalEquinoxDayNumber(c.year), c.vernalNumber);
        EXPECT_EQ(AutumnalEquinoxDayNumber(c.year), c.autumnalNumber);
        EXPECT_EQ(ToDate(c.vernalNumber), (Date{c.year, 3, c.vernalDay}));
        EXPECT_EQ(ToDate(c.autumnalNumber), (Date{c.year, 9, c.autumnalDay}));
        EXPECT_EQ(VernalEquinoxDay(c.year), c.vernalDay);
        EXPECT_EQ(AutumnalEquinoxDay(c.year), c.autumnalDay);
    }
}

// The promise that double precision reproduces every result rests on these margins.
TEST(Equinox, ValuesKeepClearOfWholeNumbers)
{
    // Measures the distance to the nearest whole number on either side, since an error across one
    // would shift the equinox by a day.
    const auto distance = [](double v) { return std::abs(v - std::round(v)); };
    // Doubles of this size are about 0.0000000005 apart, so even the smaller margin leaves room
    // for tens of thousands of such steps.
    for (int year = 1583; year <= 3999; ++year) {
        EXPECT_GE(distance(VernalEquinoxMoment(year)), 0.00002) << year;
        EXPECT_GE(distance(AutumnalEquinoxMoment(year)), 0.00002) << year;
    }
    for (int year = 1900; year <= 2150; ++year) {
        EXPECT_GE(distance(VernalEquinoxMoment(year)), 0.002) << year;
        EXPECT_GE(distance(AutumnalEquinoxMoment(year)), 0.002) << year;
    }
}

// Early years are checked in the Julian calendar, because ToDate gives Julian dates up to 4
// October 1582. The day functions must follow the same switch.
TEST(Equinox, FallsInMarchAndSeptemberOfItsOwnYearFrom1To9999)
{
    for (int year = 1; year <= 9999; ++year) {
        const Date vernal = ToDate(VernalEquinoxDayNumber(year));
        const Date autumnal = ToDate(AutumnalEquinoxDayNumber(year));
        ASSERT_EQ(vernal.year, year);
        ASSERT_EQ(vernal.month, 3) << year;
        ASSERT_EQ(autumnal.year, year);
        ASSERT_EQ(autumnal.month, 9) << year;
        ASSERT_EQ(VernalEquinoxDay(year), vernal.day) << year;
        ASSERT_EQ(AutumnalEquinoxDay(year), autumnal.day) << year;
    }
}

// Months outside 1 to 12 give 31 instead of failing, so a caller cannot use the result to detect a
// bad month.
TEST(DaysInMonth, PartCasesAndOrdinaryGregorianFebruary)
{
    const struct {
        int year, month, days;
    } cases[] = {
        {1900, 2, 28},
        {2000, 2, 29},
        {2024, 2, 29},
        {2023, 4, 30},
        {2023, 12, 31},
        {2023, 13, 31},
        {2023, 0, 31},
        {2023, -1, 31},
        {2023, 100, 31},
        // Not IsLeap: the ordinary Gregorian rule in every year.
        {4000, 2, 29},
        {1500, 2, 28},
    };
    for (const auto& c : cases) {
        // Day 0 is only a filler so that Date can print the year and month.
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << Date{c.year, c.month, 0};
    }
}

TEST(DaysInMonth, AgreesWithStdChronoFrom1To9999)
{
    using namespace std::chrono;
    for (int y = 1; y <= 9999; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            // std::chrono applies the Gregorian rule to all these years, so February 1500 has 28
            // days here although IsLeap(1500) is true.
            const auto last = year_month_day_last{year{y}, month_day_last{month{m}}}.day();
            ASSERT_EQ(DaysInMonth(y, static_cast<int>(m)), static_cast<int>(unsigned{last})) << y << '-' << m;
        }
    }
}

}  // namespace
}  // namespace velmo::calendar
