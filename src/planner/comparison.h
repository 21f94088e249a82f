#pragma once
// The purchase comparison: travel days of the 1-, 3- and 6-month periods from a start date,
// the cost of every way to pay, and the cheapest, as a report. It reads (travel_days.h), prices
// (pricing.h) and says (report.h).

#include <chrono>
#include <filesystem>
#include <span>
#include <string>

#include "planner/pricing.h"
#include "planner/report.h"
#include "planner/travel_days.h"

namespace velmo::planner {

enum class ComparisonStatus { Done, NoRoute };

// NoRoute for currentRoute < 0, with `report` untouched. Otherwise clears and fills `report`, priced
// as the plan prices: each ride at the fare in force on its day, each pass at the prices of the day
// it can be bought (14 days before `startDate`, and no earlier than `today`, or `startDate` when
// that is earlier). When old prices of a fare revision are used, one line at the end says so.
// Throws storage::IoError on a failed file step; lines written before it stay in `report`.
ComparisonStatus CompareCosts(const std::filesystem::path& dataDirectory, int currentRoute,
                              std::chrono::sys_days startDate, std::chrono::sys_days today,
                              const std::string& routeText, Report& report);
// Returns: CompareCosts made on `startDate`.
ComparisonStatus CompareCosts(const std::filesystem::path& dataDirectory, int currentRoute,
                              std::chrono::sys_days startDate, const std::string& routeText, Report& report);

// Returns: the figures of the period of `months` months whose days are `days` (entry i: start + i
// days), on a route with a fare revision: rides before `revision->firstDay` at the old fares, the
// others at the new ones (the IC card's rides of a month counted together in date order), the pass
// at the prices of `passPrices`.
PeriodResult ComparePeriodAcrossRevision(const PriceList& prices, const PriceList& passPrices, int months,
                                         std::span<const storage::Usage> days, std::chrono::sys_days start);

}  // namespace velmo::planner
