#pragma once
// From a card's ride history to the calendar: which rides are the route's, which days they make
// travel days, and what an import would change. Pure: the caller reads and writes Day.dat.

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ic_history.h"
#include "storage/settings.h"
#include "storage/usage_days.h"

namespace velmo::planner {

// Returns: a station's name as compared: NFKC, without spaces and a trailing 駅.
std::string StationKey(std::string_view name);

// How a name in a history stands to a station of the route.
enum class NameMatch {
    None,
    Same,       // equal after StationKey
    Marked,     // the route's name after an operator's mark that histories print (ﾒ大手町, 地 渋谷)
    Shortened,  // one cut short of the other, each of 3 characters or more: a history's short form,
                // or a route's name cut to its field
    Prefixed    // the route's name after one or two other characters: as often a station of its
                // own (西新宿, 新横浜) as a mark this program does not know
};

// Returns: how `historyName` stands to the route's `routeName`. An empty name matches nothing.
NameMatch MatchStation(std::string_view historyName, std::string_view routeName);

// A name of the history that may be one of the section's stations, though not written as the
// route writes it: the user decides, and a form that may be a station of its own starts untaken.
struct NameForm {
    std::string name;    // as the history writes it, the first time seen
    bool atEnd = false;  // a form of the section's end, else of its start
    NameMatch match = NameMatch::None;
    int rides = 0;  // between it and the other station, in any of that one's forms

    bool TakenByDefault() const { return match == NameMatch::Marked || match == NameMatch::Shortened; }
    bool operator==(const NameForm&) const = default;
};

// Returns: the forms of the rides' names for the section `start`-`end`, with a ride to the other
// station, in the order first seen.
std::vector<NameForm> NameForms(const std::vector<storage::IcRide>& rides, std::string_view start,
                                std::string_view end);

// The names taken as the section's two stations, as StationKey gives them.
struct SectionNames {
    std::set<std::string> start, end;
};

// Returns: the section's own names, and the forms whose `taken` is true (taken[i] for forms[i]).
SectionNames TakenNames(std::string_view start, std::string_view end, const std::vector<NameForm>& forms,
                        const std::vector<bool>& taken);

// Returns: whether the ride runs between the section's stations, in either order.
bool RunsBetween(const storage::IcRide& ride, const SectionNames& section);

// Two stations and how many rides ran between them, in either direction.
struct StationPair {
    std::string first, second;  // as the history names them, in the direction seen first
    int rides = 0;

    bool operator==(const StationPair&) const = default;
};

// Returns: the pairs of the rides, most ridden first (ties in the order first seen).
std::vector<StationPair> StationPairs(const std::vector<storage::IcRide>& rides);

// Returns: the days of [from, to] with a ride of the section, ascending, each once.
std::vector<std::chrono::sys_days> RideDays(const storage::IcHistory& history, const SectionNames& section,
                                            std::chrono::sys_days from, std::chrono::sys_days to);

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
// one (a peak day on a weekly peak weekday), a travel day stays as it is set; with
// `notTravelledThrough`, a travel day without a ride up to that day becomes 使用しない (later days
// are ones the history cannot know).
std::vector<DayChange> ImportChanges(const SpanUsages& calendar, const std::vector<std::chrono::sys_days>& rideDays,
                                     const storage::PeakWeekdayFlags& peakDays,
                                     std::optional<std::chrono::sys_days> notTravelledThrough);

// The changes of one month.
struct MonthChanges {
    std::chrono::year_month month;
    std::vector<std::chrono::sys_days> toTravel, toNotTravel;
};

// Returns: `changes` (ascending) month by month.
std::vector<MonthChanges> ChangesByMonth(const std::vector<DayChange>& changes);

}  // namespace velmo::planner
