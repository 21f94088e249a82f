/*
 * Measures how often each weekday was travelled in past weeks, and derives from it an order of
 * weekdays and a proposal for rest days. ReadWeeklyPattern loads the calendar, lays pending
 * changes over it and passes it to MeasureWeeklyPattern, which reduces it to two counts per
 * weekday. The shares, the order and the proposal are all worked out from those counts. Entry i of
 * a day list stands for the span's first day plus i.
 */
#include "planner/weekly_pattern.h"

#include <algorithm>

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::weekday;

// A travelled day counts even when closed, which keeps `travelled` from exceeding `workable` and a
// share from exceeding 1.
bool Counts(const CalendarDay& day)
{
    return storage::IsTravel(day.usage) || !day.closed;
}

}  // namespace

std::vector<CalendarDay> ReadCalendarDays(const std::filesystem::path& dataDirectory, sys_days first, int count)
{
    std::vector<CalendarDay> days(std::max(count, 0));
    if (days.empty())
        return days;
    const storage::UsageDefaults defaults = storage::UsageDefaults::Read(dataDirectory);
    // The defaults without rest weekdays tell a closed day from a plain weekly rest day: an
    // ordinary Sunday off is not travelled in `defaults` but is not closed here.
    const storage::UsageDefaults open = defaults.WithoutRestWeekdays();
    for (int i = 0; i < count; ++i) {
        const storage::Usage weekdayOwn = open.For(first + std::chrono::days{i});
        days[i].closed = weekdayOwn == storage::Usage::NotTravelled;
        days[i].peakWeekday = weekdayOwn == storage::Usage::Peak;
        days[i].usage = defaults.For(first + std::chrono::days{i});
    }
    storage::ReadUsageRange(
        dataDirectory, first, first + std::chrono::days{count - 1}, [&](sys_days day, storage::Usage usage) {
            CalendarDay& entry = days[(day - first).count()];
            // A record replaces the usage but leaves `closed` and `peakWeekday` as the defaults
            // set them.
            entry.usage = usage;
            entry.markedOff = !storage::IsTravel(usage);
            entry.recorded = true;
        });
    return days;
}

WeekSpan PatternSpan(sys_days today, int weeks)
{
    // The Monday after the last whole week: today when today is a Monday.
    const sys_days end = today - (weekday{today} - std::chrono::Monday);
    // Subtracting weekdays gives 0 to 6 days, so for a Thursday `end` lies 3 days back, and two
    // weeks start 14 days before that.
    return {end - days{7 * weeks}, weeks};
}

double WeeklyPattern::Share(weekday day) const
{
    const WeekdayCount& count = days[day.c_encoding()];
    return count.workable == 0 ? 0.0 : double(count.travelled) / count.workable;
}

double WeeklyPattern::DaysPerWeek() const
{
    double sum = 0;
    for (unsigned d = 0; d < 7; ++d)
        sum += Share(weekday{d});
    return sum;
}

WeeklyPattern MeasureWeeklyPattern(WeekSpan span, std::span<const CalendarDay> days)
{
    WeeklyPattern pattern;
    pattern.span = span;
    // A week that `days` does not fill is left out: 20 days of a 3-week span measure 2 weeks.
    for (int week = 0; week < span.weeks && std::size_t(7 * week + 7) <= days.size(); ++week) {
        const auto seven = days.subspan(std::size_t(7 * week), 7);
        // Records are counted before the skip below, so those in a week without travel are
        // included.
        pattern.recordedDays +=
            int(std::count_if(seven.begin(), seven.end(), [](const CalendarDay& d) { return d.recorded; }));
        if (std::none_of(seven.begin(), seven.end(), [](const CalendarDay& d) { return storage::IsTravel(d.usage); }))
            continue;
        ++pattern.weeksCounted;
        for (int i = 0; i < 7; ++i) {
            WeekdayCount& count = pattern.days[weekday{span.first + std::chrono::days{7 * week + i}}.c_encoding()];
            count.workable += Counts(seven[i]);
            count.travelled += storage::IsTravel(seven[i].usage);
        }
    }
    return pattern;
}

WeeklyPattern ReadWeeklyPattern(const std::filesystem::path& dataDirectory, WeekSpan span,
                                std::span<const DayChange> pending)
{
    std::vector<CalendarDay> days = ReadCalendarDays(dataDirectory, span.first, 7 * span.weeks);
    for (const DayChange& change : pending) {
        const auto i = (change.day - span.first).count();
        // Pending changes may lie outside the span; they have no entry here.
        if (i < 0 || i >= std::ssize(days))
            continue;
        days[i].usage = change.after;
        days[i].markedOff = !storage::IsTravel(change.after);
        days[i].recorded = true;
    }
    return MeasureWeeklyPattern(span, days);
}

WeekdayOrder DefaultWeekdayOrder()
{
    using namespace std::chrono;
    return {Tuesday, Wednesday, Thursday, Monday, Friday, Saturday, Sunday};
}

WeekdayOrder PatternOrder(const WeeklyPattern& pattern)
{
    WeekdayOrder order = DefaultWeekdayOrder();
    if (!pattern.Measured())
        return order;
    // Compared as whole-number fractions, so that equal shares tie exactly.
    std::stable_sort(order.begin(), order.end(), [&](weekday a, weekday b) {
        const WeekdayCount& x = pattern.days[a.c_encoding()];
        const WeekdayCount& y = pattern.days[b.c_encoding()];
        // Multiplying crosswise avoids division: 6 of 8 against 3 of 4 gives 24 on both sides, and
        // the stable sort keeps the default order. The 1 in place of a zero count makes a weekday
        // that was never workable compare as share 0; with 0 it would tie with every other weekday
        // and the ordering would be inconsistent.
        const long left = long(x.travelled) * std::max(y.workable, 1);
        const long right = long(y.travelled) * std::max(x.workable, 1);
        return left > right;
    });
    return order;
}

storage::RestDayFlags ProposedRestDays(const WeeklyPattern& pattern, const storage::RestDayFlags& current)
{
    storage::RestDayFlags proposed = current;
    for (unsigned d = 0; d < 7; ++d) {
        const WeekdayCount& count = pattern.days[d];
        // Exactly half stays a travel day: 3 of 6 gives 6 < 6, false, while 6 of 13 gives 12 < 13
        // and a rest day.
        if (count.workable > 0)
            proposed[d] = 2 * count.travelled < count.workable;
    }
    return proposed;
}

}  // namespace velmo::planner
