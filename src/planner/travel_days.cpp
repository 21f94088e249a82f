#include "planner/travel_days.h"

#include <algorithm>

#include "calendar/holidays.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

using DaySpan = std::span<bool>;  // entry i: start + i days

sys_days DayAt(sys_days start, std::size_t i)
{
    return start + days{static_cast<int>(i)};
}

void ClearRestDays(DaySpan travels, sys_days start, const storage::RestDayFlags& flags)
{
    for (std::size_t i = 0; i < travels.size(); ++i) {
        // c_encoding counts from Sunday = 0, as flags[0] (key "1") does.
        if (flags[std::chrono::weekday{DayAt(start, i)}.c_encoding()])
            travels[i] = false;
    }
}

void ClearHolidays(DaySpan travels, sys_days start)
{
    for (std::size_t i = 0; i < travels.size(); ++i) {
        const year_month_day date{DayAt(start, i)};
        if (!calendar::HolidayName(int(date.year()), unsigned(date.month()), unsigned(date.day())).empty())
            travels[i] = false;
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
            travels[i] = false;
    }
}

void ApplyUsageRecords(DaySpan travels, const std::filesystem::path& dataDirectory, sys_days start)
{
    storage::ReadUsageRange(
        dataDirectory, start, DayAt(start, travels.size() - 1), [&](sys_days day, storage::Usage usage) {
            travels[(day - start).count()] = storage::IsTravel(usage);
        });
}

}  // namespace

void ReadTravelDays(const std::filesystem::path& dataDirectory, sys_days start, DaySpan travels)
{
    std::fill(travels.begin(), travels.end(), true);
    if (travels.empty())
        return;
    const storage::RestDayFlags flags = storage::ReadRestDayFlags(dataDirectory);
    ClearRestDays(travels, start, flags);
    if (flags[7])
        ClearHolidays(travels, start);
    ClearSpecialDays(travels, start, storage::ReadSpecialDays(dataDirectory));
    ApplyUsageRecords(travels, dataDirectory, start);
}

TravelDayTable BuildTravelDayTable(const std::filesystem::path& dataDirectory, sys_days start)
{
    TravelDayTable table;
    ReadTravelDays(dataDirectory, start, table);
    return table;
}

}  // namespace velmo::planner
