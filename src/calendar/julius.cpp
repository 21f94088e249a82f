#include "calendar/julius.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmo::calendar {
namespace {

// Day number of 4 October 1582, the last day of the Julian calendar.
constexpr int kLastJulianDay = 2299160;
// Day number of 1 January 1970, the epoch of the civil-day algorithm below.
constexpr std::int64_t kUnixEpochDay = 2440588;

// 0-based offset of the last day of each year of a Julian four-year cycle that begins with a
// leap year.
constexpr int kYearEnds[4] = {365, 730, 1095, 1460};
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The algorithm truncates toward zero; over its range (n >= 0, year >= -4712) that is the same as
// flooring, and flooring keeps negative day numbers on the proleptic Julian calendar.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsGregorianLeap(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Returns: the Gregorian date whose day number is n, proleptic, by the ordinary Gregorian rule.
// This is H. Hinnant's civil_from_days, counted from the day number of 1970-01-01.
void GregorianFromDayNumber(int n, int& year, std::uint8_t& month, std::uint8_t& day)
{
    const std::int64_t z = static_cast<std::int64_t>(n) - kUnixEpochDay + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;                                       // [0, 146096]
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const std::int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11], from March
    day = static_cast<std::uint8_t>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<std::uint8_t>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

struct EquinoxCoefficients {
    double base;                // day number at t = 0
    double rate;                // days per year
    double a1, a3, a4, a5, a6;  // constant terms of the angles in degrees; A2 is shared
    double k;
};

constexpr EquinoxCoefficients kVernal{2451624.683, 365.24229, 321, 202, 84, 132, 239, -0.00004871850323926};
constexpr EquinoxCoefficients kAutumnal{2451811.096, 365.24206, 485, 268.2, 309.2, 244.6, 248.6, +0.00004871850323926};

double EquinoxMoment(const EquinoxCoefficients& c, int year)
{
    const double t = static_cast<double>(year) - 2000.0;
    const auto sinDeg = [](double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); };
    const double p = 0.002 * (sinDeg(c.a1 - 30.37 * t) + sinDeg(249 + 0.19 * t) + sinDeg(c.a3 - 132.57 * t) +
                              sinDeg(c.a4 - 90.37 * t)) +
                     c.k * t + 0.001 * sinDeg(c.a5 - 134.81 * t) + 0.005 * sinDeg(c.a6 - 19.34 * t);
    const double e = 0.0000001 * t * t - p;
    return c.base + c.rate * t + e;
}

int DayOfMonth(int dayNumber)
{
    int year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    DayNumberToDate(dayNumber, year, month, day);
    return day;
}

}  // namespace

bool IsLeap(int year)
{
    if (year <= 1581) {
        return year % 4 == 0;
    }
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) && year % 4000 != 0;
}

int DateToDayNumber(int year, std::uint8_t month, std::uint8_t day)
{
    const std::int64_t base = FloorDiv(1461 * (static_cast<std::int64_t>(year) + 4715), 4);
    int correction = 0;
    if (month >= 3) {
        const int leap = year % 4 == 0 ? 1 : 0;
        correction = leap - 1 - (2 * month + 6) / 5;
    }
    return static_cast<int>(base + day - 1 + 31 * (month - 1) - 1095 + correction);
}

void DayNumberToDate(int n, int& year, std::uint8_t& month, std::uint8_t& day)
{
    if (n > kLastJulianDay) {
        GregorianFromDayNumber(n, year, month, day);
        return;
    }
    const std::int64_t q = FloorDiv(n, 1461);
    const int r = static_cast<int>(n - q * 1461);  // [0, 1460]
    int i = 0;
    while (r > kYearEnds[i]) {
        ++i;
    }
    year = static_cast<int>(4 * q + i - 4712);
    int rest = n - DateToDayNumber(year, 1, 1);  // [0, 365]
    int m = 0;
    for (; m < 11; ++m) {
        const int length = (m == 1 && IsLeap(year)) ? 29 : kMonthLengths[m];
        if (rest < length) {
            break;
        }
        rest -= length;
    }
    month = static_cast<std::uint8_t>(m + 1);
    day = static_cast<std::uint8_t>(rest + 1);
}

double VernalEquinoxMoment(int year)
{
    return EquinoxMoment(kVernal, year);
}

double AutumnalEquinoxMoment(int year)
{
    return EquinoxMoment(kAutumnal, year);
}

int VernalEquinoxDayNumber(int year)
{
    return static_cast<int>(std::trunc(VernalEquinoxMoment(year)));
}

int AutumnalEquinoxDayNumber(int year)
{
    return static_cast<int>(std::trunc(AutumnalEquinoxMoment(year)));
}

int VernalEquinoxDay(int year)
{
    return DayOfMonth(VernalEquinoxDayNumber(year));
}

int AutumnalEquinoxDay(int year)
{
    return DayOfMonth(AutumnalEquinoxDayNumber(year));
}

int DaysInMonth(int year, int month)
{
    switch (month) {
    case 2:
        return IsGregorianLeap(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

}  // namespace velmo::calendar
