/*
 * Turns the ride history of an IC card into proposed changes to the travel calendar. Station names
 * are reduced to keys before they are compared; NameForms lists the inexact matches with their
 * ride counts, the caller marks those to take, and TakenNames builds the key sets of the section's
 * two ends. RideDays then picks the days with a ride between those ends, ImportChanges sets them
 * against the calendar and ChangesByMonth groups the outcome. The calendar itself is not written
 * here.
 */
#include "planner/ic_import.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace velmo::planner {
namespace {

using namespace std::chrono;

constexpr std::string_view StationSuffix = "駅";

// Operators' marks that card histories print before a station's name, after NFKC: the subway
// operators' one-character marks and the short names of railways that share stations.
constexpr std::string_view KnownMarks[] = {
    "都", "メ", "地", "JR", "都営", "京王", "東急", "小田急", "京急", "京成", "西武", "東武", "相鉄"};

// Counted in characters, not bytes, so a two-character name is too short to pass as a cut form.
constexpr std::size_t MinShortForm = 3;  // characters

// Returns: the number of characters of UTF-8 `text`.
std::size_t CharacterCount(std::string_view text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts characters.
    // "都営" is 6 bytes but 2 characters.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// StationKey of each name once: a history names a few stations in many rides.
class KeyCache {
public:
    // The reference outlives later calls, because an unordered_map does not move its elements when
    // it grows. RideDays depends on this when it holds the keys of entry and exit at once.
    const std::string& operator()(const std::string& name)
    {
        auto found = keys_.find(name);
        if (found == keys_.end())
            found = keys_.emplace(name, StationKey(name)).first;
        return found->second;
    }

private:
    std::unordered_map<std::string, std::string> keys_;
};

NameMatch MatchKeys(const std::string& history, const std::string& route);

}  // namespace

std::string StationKey(std::string_view name)
{
    // Normalising comes first: NFKC turns a full-width space into a plain one, which the erase
    // then removes.
    std::string key = storage::Nfkc(name);
    std::erase(key, ' ');
    // A name that is nothing but the suffix keeps it, so that its key does not become empty.
    if (key.ends_with(StationSuffix) && key.size() > StationSuffix.size())
        key.resize(key.size() - StationSuffix.size());
    return key;
}

NameMatch MatchStation(std::string_view historyName, std::string_view routeName)
{
    return MatchKeys(StationKey(historyName), StationKey(routeName));
}

namespace {

NameMatch MatchKeys(const std::string& history, const std::string& route)
{
    // An empty key is a prefix and a suffix of any other, so it has to be ruled out before the
    // tests below.
    if (route.empty() || history.empty())
        return NameMatch::None;
    if (history == route)
        return NameMatch::Same;
    // For the route name "高田馬場", the history's "高田馬" passes with three characters and "高田" does
    // not. A part that stops inside a character of the whole is refused.
    const auto cutShort = [](const std::string& whole, const std::string& part) {
        return whole.starts_with(part) && (whole[part.size()] & 0xC0) != 0x80 && CharacterCount(part) >= MinShortForm;
    };
    if (cutShort(route, history) || cutShort(history, route))
        return NameMatch::Shortened;
    // The cut must fall between characters, not inside one.
    if (!history.ends_with(route) || (history[history.size() - route.size()] & 0xC0) == 0x80)
        return NameMatch::None;
    // What stands before the route's name decides the grade. "都営新宿" against "新宿" leaves the listed
    // mark "都営" and is Marked; "西新宿" leaves the unlisted "西" and is only Prefixed, as it can be
    // another station. Three or more unlisted characters are no match.
    const std::string_view mark = std::string_view(history).substr(0, history.size() - route.size());
    if (std::find(std::begin(KnownMarks), std::end(KnownMarks), mark) != std::end(KnownMarks))
        return NameMatch::Marked;
    return CharacterCount(mark) <= 2 ? NameMatch::Prefixed : NameMatch::None;
}

}  // namespace

std::vector<NameForm> NameForms(const std::vector<storage::IcRide>& rides, std::string_view start, std::string_view end)
{
    std::vector<NameForm> forms;
    std::map<std::pair<std::string, bool>, std::size_t> index;  // (key, atEnd) -> forms
    KeyCache key;
    const std::string startKey = StationKey(start), endKey = StationKey(end);
    // The end is part of the key because one name can match the two ends differently. Each
    // combination is matched once, however many rides name it.
    std::map<std::pair<std::string, bool>, NameMatch> matches;  // (key, atEnd) -> its match
    const auto match = [&](const std::string& name, bool atEnd) {
        const std::string& nameKey = key(name);
        const auto [place, added] = matches.try_emplace({nameKey, atEnd}, NameMatch::None);
        if (added)
            place->second = MatchKeys(nameKey, atEnd ? endKey : startKey);
        return place->second;
    };
    const auto count = [&](const std::string& name, const std::string& other, bool atEnd) {
        const NameMatch found = match(name, atEnd);
        // A form counts only on rides whose other station matches the opposite end in some way.
        // Exact matches are left out, as TakenNames puts in the route's own names without asking.
        if (found == NameMatch::None || found == NameMatch::Same || match(other, !atEnd) == NameMatch::None)
            return;
        // forms.size() is the index a new entry will have. Spellings with the same key share one
        // entry, which shows the spelling met first.
        const auto [place, added] = index.try_emplace({key(name), atEnd}, forms.size());
        if (added)
            forms.push_back({name, atEnd, found, 0});
        ++forms[place->second].rides;
    };
    for (const auto& ride : rides) {
        // Both stations are tried at both ends, so the ride home counts like the ride out, and one
        // ride can add to a form at each end.
        for (const bool atEnd : {false, true}) {
            count(ride.entry, ride.exit, atEnd);
            count(ride.exit, ride.entry, atEnd);
        }
    }
    return forms;
}

SectionNames TakenNames(std::string_view start, std::string_view end, const std::vector<NameForm>& forms,
                        const std::vector<bool>& taken)
{
    SectionNames names;
    // An empty key in the set would match rides that carry no station name.
    if (!StationKey(start).empty())
        names.start.insert(StationKey(start));
    if (!StationKey(end).empty())
        names.end.insert(StationKey(end));
    // taken[i] answers for forms[i]; forms past the end of a shorter `taken` count as not taken.
    for (std::size_t i = 0; i < forms.size() && i < taken.size(); ++i)
        if (taken[i])
            (forms[i].atEnd ? names.end : names.start).insert(StationKey(forms[i].name));
    return names;
}

namespace {

// Takes finished keys, so that RideDays can use its cache while RunsBetween makes them for a
// single ride.
bool KeysRunBetween(const std::string& entry, const std::string& exit, const SectionNames& section)
{
    return (section.start.contains(entry) && section.end.contains(exit)) ||
           (section.end.contains(entry) && section.start.contains(exit));
}

}  // namespace

bool RunsBetween(const storage::IcRide& ride, const SectionNames& section)
{
    return KeysRunBetween(StationKey(ride.entry), StationKey(ride.exit), section);
}

std::vector<StationPair> StationPairs(const std::vector<storage::IcRide>& rides)
{
    std::vector<StationPair> pairs;
    std::map<std::pair<std::string, std::string>, std::size_t> index;  // keys in order -> pairs
    for (const auto& ride : rides) {
        std::string a = StationKey(ride.entry), b = StationKey(ride.exit);
        // Ordering the two keys puts A to B and B to A under one entry, which shows the names and
        // direction of its first ride.
        if (b < a)
            std::swap(a, b);
        const auto [place, added] = index.try_emplace({std::move(a), std::move(b)}, pairs.size());
        if (added)
            pairs.push_back({ride.entry, ride.exit, 0});
        ++pairs[place->second].rides;
    }
    // The stable sort leaves pairs with equal counts in the order the history first names them.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.rides > y.rides; });
    return pairs;
}

std::vector<sys_days> RideDays(const storage::IcHistory& history, const SectionNames& section, sys_days from,
                               sys_days to)
{
    std::vector<sys_days> days;
    KeyCache key;
    for (const auto& ride : history.rides)
        if (ride.day >= from && ride.day <= to && KeysRunBetween(key(ride.entry), key(ride.exit), section))
            days.push_back(ride.day);
    // unique drops only neighbouring duplicates, so the sort must come first. A ride out and back
    // leaves one day, and ImportChanges needs the ascending order.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<DayChange> ImportChanges(const SpanUsages& calendar, const std::vector<sys_days>& rideDays,
                                     const storage::PeakWeekdayFlags& peakDays,
                                     std::optional<sys_days> notTravelledThrough)
{
    std::vector<DayChange> changes;
    // Moves forward together with the calendar, so rideDays must be ascending; ride days before
    // the calendar's first day are skipped.
    auto ride = rideDays.begin();
    for (std::size_t i = 0; i < calendar.usages.size(); ++i) {
        const sys_days day = calendar.first + days{std::int64_t(i)};
        while (ride != rideDays.end() && *ride < day)
            ++ride;
        const bool rode = ride != rideDays.end() && *ride == day;
        const storage::Usage before = calendar.usages[i];
        // A ride changes only a day that is not yet a travel day, so an existing Travelled or Peak
        // stays as it is. Days without a ride are cleared up to and including notTravelledThrough;
        // when that is empty, the import only adds travel days.
        storage::Usage after = before;
        if (rode && !storage::IsTravel(before))
            after = peakDays[weekday{day}.c_encoding()] ? storage::Usage::Peak : storage::Usage::Travelled;
        else if (!rode && notTravelledThrough && day <= *notTravelledThrough && storage::IsTravel(before))
            after = storage::Usage::NotTravelled;
        // `recorded` may be shorter than `usages`; a day past its end counts as not recorded.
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
        // Looks only at the last group, so the changes must come in date order, as ImportChanges
        // gives them; otherwise a month could appear twice.
        if (months.empty() || months.back().month != month)
            months.push_back({month, {}, {}});
        (storage::IsTravel(change.after) ? months.back().toTravel : months.back().toNotTravel).push_back(change.day);
    }
    return months;
}

}  // namespace velmo::planner
