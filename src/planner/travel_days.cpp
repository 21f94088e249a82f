/*
 * Fills a span with the usage of consecutive days from a start date, where the position in the
 * span is the day's offset. ReadDayUsages does the reading, ReadTravelDays reduces its result to
 * travel or not, and the two Build functions run them over a table of fixed size.
 */
#include "planner/travel_days.h"

#include <algorithm>
#include <vector>

#include "storage/usage_days.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

using DaySpan = std::span<storage::Usage>;  // entry i: start + i days

sys_days DayAt(sys_days start, std::size_t i)
{
    return start + days{static_cast<int>(i)};
}

void ApplyUsageRecords(DaySpan travels, const std::filesystem::path& dataDirectory, sys_days start)
{
    // The last day is passed as part of the range, so `travels` must not be empty: size() - 1
    // would wrap. ReadDayUsages returns early for that case.
    storage::ReadUsageRange(
        dataDirectory, start, DayAt(start, travels.size() - 1), [&](sys_days day, storage::Usage usage) {
            travels[(day - start).count()] = usage;
        });
}

}  // namespace

void ReadDayUsages(const std::filesystem::path& dataDirectory, sys_days start, DaySpan travels)
{
    if (travels.empty())
        return;
    // Each day's default first (rest days, holidays, special days, weekly peak days), then the
    // usage records, so that a record wins.
    const storage::UsageDefaults defaults = storage::UsageDefaults::Read(dataDirectory);
    for (std::size_t i = 0; i < travels.size(); ++i)
        travels[i] = defaults.For(DayAt(start, i));
    ApplyUsageRecords(travels, dataDirectory, start);
}

void ReadTravelDays(const std::filesystem::path& dataDirectory, sys_days start, std::span<bool> travels)
{
    // The usages need a buffer of their own, because the caller's span holds only bools.
    std::vector<storage::Usage> usages(travels.size());
    ReadDayUsages(dataDirectory, start, usages);
    std::transform(usages.begin(), usages.end(), travels.begin(), storage::IsTravel);
}

TravelDayTable BuildTravelDayTable(const std::filesystem::path& dataDirectory, sys_days start)
{
    // The table starts uninitialised; the read overwrites every entry or throws.
    TravelDayTable table;
    ReadTravelDays(dataDirectory, start, table);
    return table;
}

UsageTable BuildUsageTable(const std::filesystem::path& dataDirectory, sys_days start)
{
    UsageTable table;
    ReadDayUsages(dataDirectory, start, table);
    return table;
}

}  // namespace velmo::planner
