#pragma once
// Japanese public holidays by the Act on National Holidays, as amended to this day.

#include <string>

namespace velmo::calendar {

// Returns: the UTF-8 name of the public holiday on the date, "振休" for a substitute holiday,
// or empty text. A month outside 1-12 gives empty text; the day is not validated (a day that no
// rule names, 0 or 32, gives empty text). Every date of the years 1-9999 gets an answer.
std::string HolidayName(int year, int month, int day);

}  // namespace velmo::calendar
