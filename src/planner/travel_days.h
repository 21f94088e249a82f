#pragma once
// Reading: which days of a stretch from a start date the user travels, from the data files.

#include <array>
#include <chrono>
#include <filesystem>
#include <span>

#include "storage/usage_days.h"

namespace velmo::planner {

// Entry i: the user travels on start + i days. 190 days hold the longest period (184 days).
inline constexpr int TravelDayTableSize = 190;
using TravelDayTable = std::array<bool, TravelDayTableSize>;

// Fills entry i of `travels` with whether the user travels on start + i days: weekly rest days,
// then public holidays (when key "8" is set), then special days of any year, and last the usage
// records of Day.dat, each pass overriding the ones before. Throws storage::IoError.
void ReadTravelDays(const std::filesystem::path& dataDirectory, std::chrono::sys_days start, std::span<bool> travels);

// Fills entry i of `days` with the usage of start + i days, read as ReadTravelDays reads travel:
// a travel day is a peak day when its default or its usage record says so. Throws storage::IoError.
void ReadDayUsages(const std::filesystem::path& dataDirectory, std::chrono::sys_days start,
                   std::span<storage::Usage> days);

using UsageTable = std::array<storage::Usage, TravelDayTableSize>;
// Returns: ReadDayUsages over the 190 days of the comparison's table.
UsageTable BuildUsageTable(const std::filesystem::path& dataDirectory, std::chrono::sys_days start);

// Returns: ReadTravelDays over the 190 days of the comparison's table.
TravelDayTable BuildTravelDayTable(const std::filesystem::path& dataDirectory, std::chrono::sys_days start);

}  // namespace velmo::planner
