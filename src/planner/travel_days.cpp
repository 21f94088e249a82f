#include "planner/travel_days.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "calendar/holidays.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

using DaySpan = std::span<storage::Usage>;  // entry i: start + i days

constexpr storage::Usage Rest = storage::Usage::NotTravelled;

sys_days DayAt(sys_days start, std::size_t i)
{
    return start + days{static_cast<int>(i)};
}

void ClearRestDays(DaySpan travels, sys_days start, const storage::RestDayFlags& flags)
{
    for (std::size_t i = 0; i < travels.size(); ++i) {
        // c_encoding counts from Sunday = 0, as flags[0] (key "1") does.
        if (flags[std::chrono::weekday{DayAt(start, i)}.c_encoding()])
            travels[i] = Rest;
    }
}

void ClearHolidays(DaySpan travels, sys_days start)
{
    for (std::size_t i = 0; i < travels.size(); ++i) {
        const year_month_day date{DayAt(start, i)};
        if (!calendar::HolidayName(int(date.year()), unsigned(date.month()), unsigned(date.day())).empty())
            travels[i] = Rest;
    }
}

void ClearSpecialDays(DaySpan travels, sys_days start, const std::vector<storage::SpecialDayRecord>& specialDays)
{
    // [month][day]; a record whose month or day no date has matches nothing.
    std::array<std::array<bool, 32>, 13> isSpecial{};
    for (const auto& record : specialDays) {
        if (record.month >= 1 && record.month <= 12 && record.day >= 1 && record.day <= 31)
            isSpecial[record.month][record.day] = true;
    }
    for (std::size_t i = 0; i < travels.size(); ++i) {
        const year_month_day date{DayAt(start, i)};
        if (isSpecial[unsigned(date.month())][unsigned(date.day())])
            travels[i] = Rest;
    }
}

// A travel day by default is a peak day when the stored default says so for its weekday (weekly
// peak days); asked once for each weekday, since each answer reads the settings afresh.
void MarkPeakDefaults(DaySpan travels, const std::filesystem::path& dataDirectory, sys_days start)
{
    std::array<std::optional<storage::Usage>, 7> byWeekday;
    for (std::size_t i = 0; i < travels.size(); ++i) {
        if (!storage::IsTravel(travels[i]))
            continue;
        auto& usual = byWeekday[std::chrono::weekday{DayAt(start, i)}.c_encoding()];
        if (!usual)
            usual = storage::DefaultUsage(dataDirectory, DayAt(start, i));
        if (*usual == storage::Usage::Peak)
            travels[i] = storage::Usage::Peak;
    }
}

void ApplyUsageRecords(DaySpan travels, const std::filesystem::path& dataDirectory, sys_days start)
{
    storage::ReadUsageRange(
        dataDirectory, start, DayAt(start, travels.size() - 1), [&](sys_days day, storage::Usage usage) {
            travels[(day - start).count()] = usage;
        });
}

}  // namespace

void ReadDayUsages(const std::filesystem::path& dataDirectory, sys_days start, DaySpan travels)
{
    std::fill(travels.begin(), travels.end(), storage::Usage::Travelled);
    if (travels.empty())
        return;
    const storage::RestDayFlags flags = storage::ReadRestDayFlags(dataDirectory);
    ClearRestDays(travels, start, flags);
    if (flags[7])
        ClearHolidays(travels, start);
    ClearSpecialDays(travels, start, storage::ReadSpecialDays(dataDirectory));
    MarkPeakDefaults(travels, dataDirectory, start);
    ApplyUsageRecords(travels, dataDirectory, start);
}

void ReadTravelDays(const std::filesystem::path& dataDirectory, sys_days start, std::span<bool> travels)
{
    std::vector<storage::Usage> usages(travels.size());
    ReadDayUsages(dataDirectory, start, usages);
    std::transform(usages.begin(), usages.end(), travels.begin(), storage::IsTravel);
}

TravelDayTable BuildTravelDayTable(const std::filesystem::path& dataDirectory, sys_days start)
{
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
