#pragma once
// Calendar arithmetic on Julian Day Numbers.
// Epoch: day number 0 is 1 January -4712 of the Julian calendar; 2451545 is 1 January 2000.
// Years are astronomical (year 0 is 1 BC). Every function is pure.

#include <cstdint>

namespace velmo::calendar {

// Returns: whether `year` is a leap year: the Julian rule up to 1581, from 1582 the Gregorian
// rule with the extra step that years divisible by 4000 are common.
bool IsLeap(int year);

// Returns: the day number of a date of the Julian calendar (for every year, also after 1582).
// Month and day are not validated. Years before -4712 give negative day numbers.
int DateToDayNumber(int year, std::uint8_t month, std::uint8_t day);

// Returns: the Julian-calendar date for n <= 2299160, the Gregorian date from 2299161 on, by the
// ordinary Gregorian rule in every year (4000 is a leap year here, as in DaysInMonth and
// std::chrono, though not in IsLeap). Negative n give proleptic Julian dates.
void DayNumberToDate(int n, int& year, std::uint8_t& month, std::uint8_t& day);

// Returns: the moment of the vernal (autumnal) equinox of `year` by the fixed-coefficient approximation with
// fixed coefficients, a day number with a fraction.
double VernalEquinoxMoment(int year);
double AutumnalEquinoxMoment(int year);

// Returns: the day number of the date of the vernal (autumnal) equinox of `year`: the moment
// truncated toward zero.
int VernalEquinoxDayNumber(int year);
int AutumnalEquinoxDayNumber(int year);

// Returns: the day of March (September) on which the equinox of `year` falls.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

// Returns: the length of `month` in `year` by the ordinary Gregorian rule; 31 for any month
// number outside 2, 4, 6, 9 and 11 (0 and 13 included).
int DaysInMonth(int year, int month);

}  // namespace velmo::calendar
