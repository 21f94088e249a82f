#include "planner/ic_import.h"

#include <algorithm>
#include <map>

namespace velmo::planner {
namespace {

using namespace std::chrono;

constexpr std::string_view StationSuffix = "駅";

// Returns: the number of characters of UTF-8 `text`.
std::size_t CharacterCount(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string StationKey(std::string_view name)
{
    std::string key = storage::Nfkc(name);
    std::erase(key, ' ');
    if (key.ends_with(StationSuffix) && key.size() > StationSuffix.size())
        key.resize(key.size() - StationSuffix.size());
    return key;
}

bool SameStation(std::string_view historyName, std::string_view routeName)
{
    const std::string history = StationKey(historyName);
    const std::string route = StationKey(routeName);
    if (route.empty() || history.empty())
        return false;
    if (history == route)
        return true;
    if (!history.ends_with(route))
        return false;
    const std::size_t mark = CharacterCount(std::string_view(history).substr(0, history.size() - route.size()));
    // The cut must fall between characters, not inside one.
    return (history[history.size() - route.size()] & 0xC0) != 0x80 && mark >= 1 && mark <= 2;
}

bool RunsBetween(const storage::IcRide& ride, std::string_view start, std::string_view end)
{
    return (SameStation(ride.entry, start) && SameStation(ride.exit, end)) ||
           (SameStation(ride.entry, end) && SameStation(ride.exit, start));
}

std::vector<StationPair> StationPairs(const std::vector<storage::IcRide>& rides)
{
    std::vector<StationPair> pairs;
    std::map<std::pair<std::string, std::string>, std::size_t> index;  // keys in order -> pairs
    for (const auto& ride : rides) {
        std::string a = StationKey(ride.entry), b = StationKey(ride.exit);
        if (b < a)
            std::swap(a, b);
        const auto [place, added] = index.try_emplace({std::move(a), std::move(b)}, pairs.size());
        if (added)
            pairs.push_back({ride.entry, ride.exit, 0});
        ++pairs[place->second].rides;
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.rides > y.rides; });
    return pairs;
}

std::vector<sys_days> RideDays(const storage::IcHistory& history, std::string_view start, std::string_view end,
                               sys_days from, sys_days to)
{
    std::vector<sys_days> days;
    for (const auto& ride : history.rides)
        if (ride.day >= from && ride.day <= to && RunsBetween(ride, start, end))
            days.push_back(ride.day);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<DayChange> ImportChanges(const SpanUsages& calendar, const std::vector<sys_days>& rideDays,
                                     const storage::PeakWeekdayFlags& peakDays, bool absentNotTravelled)
{
    std::vector<DayChange> changes;
    auto ride = rideDays.begin();
    for (std::size_t i = 0; i < calendar.usages.size(); ++i) {
        const sys_days day = calendar.first + days{std::int64_t(i)};
        while (ride != rideDays.end() && *ride < day)
            ++ride;
        const bool rode = ride != rideDays.end() && *ride == day;
        const storage::Usage before = calendar.usages[i];
        storage::Usage after = before;
        if (rode && !storage::IsTravel(before))
            after = peakDays[weekday{day}.c_encoding()] ? storage::Usage::Peak : storage::Usage::Travelled;
        else if (!rode && absentNotTravelled && storage::IsTravel(before))
            after = storage::Usage::NotTravelled;
        if (after != before)
            changes.push_back({day, before, after, i < calendar.recorded.size() && calendar.recorded[i]});
    }
    return changes;
}

std::vector<MonthChanges> ChangesByMonth(const std::vector<DayChange>& changes)
{
    std::vector<MonthChanges> months;
    for (const auto& change : changes) {
        const year_month_day date{change.day};
        const year_month month = date.year() / date.month();
        if (months.empty() || months.back().month != month)
            months.push_back({month, {}, {}});
        (storage::IsTravel(change.after) ? months.back().toTravel : months.back().toNotTravel).push_back(change.day);
    }
    return months;
}

}  // namespace velmo::planner
