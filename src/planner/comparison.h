#pragma once
// The purchase comparison: travel days of the 1-, 3- and 6-month periods from a start date,
// the cost of every way to pay, and the cheapest.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "planner/report.h"
#include "storage/routes.h"

namespace velmo::planner {

enum class ComparisonStatus { Done, NoRoute };

// NoRoute for currentRoute < 0, with `report` untouched. Otherwise clears and fills `report`.
// Throws storage::IoError on a failed file step; lines written before it stay in `report`.
ComparisonStatus CompareCosts(const std::filesystem::path& dataDirectory, int currentRoute,
                              std::chrono::sys_days startDate, const std::string& routeText, Report& report);

// Entry i: the user travels on start + i days. 190 days hold the longest period (184 days).
inline constexpr int TravelDayTableSize = 190;
using TravelDayTable = std::array<bool, TravelDayTableSize>;

// Returns: the travel days from `start`: weekly rest days, then public holidays (when key "8" is
// set), then special days of any year, and last the usage records of Day.dat, each pass
// overriding the ones before. Throws storage::IoError.
TravelDayTable BuildTravelDayTable(const std::filesystem::path& dataDirectory, std::chrono::sys_days start);

// Returns: the first day after the period of `months` (1 to 12) months from `start`. A day that
// the end month lacks moves the end to the 1st of the month after.
std::chrono::sys_days PeriodEnd(std::chrono::sys_days start, int months);

// Returns: the figures and the cheapest way to pay for `travelDays` round trips on `route` over
// a period of `months` (1 to 6) months.
PeriodResult ComparePeriod(const storage::RouteRecord& route, int months, std::int64_t travelDays);

}  // namespace velmo::planner
