#pragma once
// The purchase comparison: travel days of the 1-, 3- and 6-month periods from a start date,
// the cost of every way to pay, and the cheapest, as a report. It reads (travel_days.h), prices
// (pricing.h) and says (report.h).

#include <chrono>
#include <filesystem>
#include <string>

#include "planner/pricing.h"
#include "planner/report.h"
#include "planner/travel_days.h"

namespace velmo::planner {

enum class ComparisonStatus { Done, NoRoute };

// NoRoute for currentRoute < 0, with `report` untouched. Otherwise clears and fills `report`, priced
// with the fares in force on `startDate`; a fare revision after it gets one line at the end.
// Throws storage::IoError on a failed file step; lines written before it stay in `report`.
ComparisonStatus CompareCosts(const std::filesystem::path& dataDirectory, int currentRoute,
                              std::chrono::sys_days startDate, const std::string& routeText, Report& report);

}  // namespace velmo::planner
