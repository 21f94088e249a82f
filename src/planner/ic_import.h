#pragma once
// From a card's ride history to the calendar: which rides are the route's, which days they make
// travel days, and what an import would change. Pure: the caller reads and writes Day.dat.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ic_history.h"
#include "storage/settings.h"
#include "storage/usage_days.h"

namespace velmo::planner {

// Returns: a station's name as compared: NFKC, without spaces and a trailing 駅.
std::string StationKey(std::string_view name);

// Returns: whether a history's `historyName` is the station the route calls `routeName`: the
// same after StationKey, or the route's name after an operator mark of one or two characters
// (都六本木, ﾒ大手町).
bool SameStation(std::string_view historyName, std::string_view routeName);

// Returns: whether the ride runs between `start` and `end`, in either order. An empty name
// matches nothing.
bool RunsBetween(const storage::IcRide& ride, std::string_view start, std::string_view end);

// Two stations and how many rides ran between them, in either direction.
struct StationPair {
    std::string first, second;  // as the history names them, in the direction seen first
    int rides = 0;

    bool operator==(const StationPair&) const = default;
};

// Returns: the pairs of the rides, most ridden first (ties in the order first seen).
std::vector<StationPair> StationPairs(const std::vector<storage::IcRide>& rides);

// Returns: the days of [from, to] with a ride between `start` and `end`, ascending, each once.
std::vector<std::chrono::sys_days> RideDays(const storage::IcHistory& history, std::string_view start,
                                            std::string_view end, std::chrono::sys_days from, std::chrono::sys_days to);

// A day that an import changes.
struct DayChange {
    std::chrono::sys_days day;
    storage::Usage before = storage::Usage::NotTravelled;
    storage::Usage after = storage::Usage::NotTravelled;
    bool recordedByHand = false;  // the day has a record in Day.dat

    bool operator==(const DayChange&) const = default;
};

// The calendar over the history's span, as it stands.
struct SpanUsages {
    std::chrono::sys_days first;
    std::vector<storage::Usage> usages;  // [i]: first + i days
    std::vector<bool> recorded;          // [i]: has a record in Day.dat
};

// Returns: the days of the span that change, ascending: a ride day that is no travel day becomes
// one (a peak day on a weekly peak weekday); with `absentNotTravelled`, a travel day without a
// ride becomes 使用しない.
std::vector<DayChange> ImportChanges(const SpanUsages& calendar, const std::vector<std::chrono::sys_days>& rideDays,
                                     const storage::PeakWeekdayFlags& peakDays, bool absentNotTravelled);

// The changes of one month.
struct MonthChanges {
    std::chrono::year_month month;
    std::vector<std::chrono::sys_days> toTravel, toNotTravel;
};

// Returns: `changes` (ascending) month by month.
std::vector<MonthChanges> ChangesByMonth(const std::vector<DayChange>& changes);

}  // namespace velmo::planner
