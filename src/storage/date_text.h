#pragma once
// Dates as the stored and read texts write them: "2026/03/14", or with another separator.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmo::storage {

// Returns: "2026/03/14": the year in four digits, month and day in two, `separator` between.
std::string DateText(std::chrono::sys_days day, char separator = '/');

// How many digits a month and a day may have.
enum class DayDigits {
    Two,       // "2026/03/04" only
    OneOrTwo,  // "2026/3/4" as well
};

// Returns: the year, month and day that `text` writes with `separator` between (the year in four
// digits), or nothing when it is not of that form. The date may not exist (2026/02/30): that is
// for the caller to ask, with ok().
std::optional<std::chrono::year_month_day> ReadDateText(std::string_view text, char separator = '/',
                                                        DayDigits digits = DayDigits::Two);

}  // namespace velmo::storage
