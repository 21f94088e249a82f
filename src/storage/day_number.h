#pragma once
// Day numbers: the dates that the data files store, as whole days from 30 December 1899 (day 0),
// the epoch of the Windows program's dates. They exist only where a record stores a date.

#include <chrono>
#include <cstdint>

namespace velmo::storage {

inline constexpr std::int64_t DayNumberEpochShift =
    (std::chrono::sys_days{std::chrono::year{1970} / 1 / 1} - std::chrono::sys_days{std::chrono::year{1899} / 12 / 30})
        .count();
// The day numbers of the first and last days of the years 1 to 9999, the dates the program handles.
inline constexpr std::int64_t FirstDayNumber =
    std::chrono::sys_days{std::chrono::year{1} / 1 / 1}.time_since_epoch().count() + DayNumberEpochShift;
inline constexpr std::int64_t LastDayNumber =
    std::chrono::sys_days{std::chrono::year{9999} / 12 / 31}.time_since_epoch().count() + DayNumberEpochShift;

constexpr std::int64_t DayNumber(std::chrono::sys_days date)
{
    return date.time_since_epoch().count() + DayNumberEpochShift;
}

// Preconditions: FirstDayNumber <= dayNumber <= LastDayNumber, or the caller accepts a day outside
// the calendar types' range.
constexpr std::chrono::sys_days DateOfDayNumber(std::int64_t dayNumber)
{
    return std::chrono::sys_days{std::chrono::days{dayNumber - DayNumberEpochShift}};
}

}  // namespace velmo::storage
