#pragma once
// The weekly pattern of a commuter, measured from past weeks of the calendar: on which weekdays
// they really travel, and how many days a week. Weeks run Monday to Sunday.

#include <array>
#include <chrono>
#include <filesystem>
#include <span>
#include <vector>

#include "planner/ic_import.h"
#include "storage/settings.h"
#include "storage/usage_days.h"

namespace velmo::planner {

// One day of the calendar as the pattern and the days-a-week table read it.
struct CalendarDay {
    // The calendar itself keeps the commuter home: a special day, or a public holiday when public
    // holidays are rest days. The weekly rest days do not close a day.
    bool closed = false;
    bool peakWeekday = false;  // a weekly peak day
    // The usage as every reader sees it (the live record of Day.dat, else the day's default).
    storage::Usage usage = storage::Usage::NotTravelled;
    bool markedOff = false;  // a live record of Day.dat says no travel: a day off taken by hand
    bool recorded = false;   // a live record of Day.dat sets the day (the card's history or by hand)
};

// Returns: the days first .. first + count - 1 of the data files. Throws storage::IoError.
std::vector<CalendarDay> ReadCalendarDays(const std::filesystem::path& dataDirectory, std::chrono::sys_days first,
                                          int count);

inline constexpr int DefaultPatternWeeks = 13;
// Fewer weeks with a travel day than this measure no pattern.
inline constexpr int MinPatternWeeks = 4;

struct WeekSpan {
    std::chrono::sys_days first;  // a Monday
    int weeks = 0;

    std::chrono::sys_days End() const { return first + std::chrono::days{7 * weeks}; }
};

// Returns: the `weeks` whole weeks that end on or before the day before `today`.
WeekSpan PatternSpan(std::chrono::sys_days today, int weeks = DefaultPatternWeeks);

struct WeekdayCount {
    int workable = 0;   // counted weeks in which the weekday was not closed (or was travelled)
    int travelled = 0;  // counted weeks in which it was a travel day
};

struct WeeklyPattern {
    WeekSpan span;
    int weeksCounted = 0;                // weeks of the span with at least one travel day
    int recordedDays = 0;                // days of the span with a live record of Day.dat, in whole weeks
    std::array<WeekdayCount, 7> days{};  // by weekday, [0] Sunday .. [6] Saturday

    bool Measured() const { return weeksCounted >= MinPatternWeeks; }
    // Measured, and from days the card's history or the user marked: not only the weekly settings
    // echoed back.
    bool Observed() const { return Measured() && recordedDays > 0; }
    // Returns: the share of the weekday's workable days that were travelled, 0 .. 1 (0 when it was
    // never workable).
    double Share(std::chrono::weekday day) const;
    // Returns: the sum of the shares: the days a week of a commuter keeping this pattern in weeks
    // without a holiday.
    double DaysPerWeek() const;
};

// Returns: the pattern of `days` (entry i: span.first + i days; 7 × span.weeks entries). A week
// without a travel day (leave, illness) is left out; in a counted week, a closed weekday that was
// not travelled is not counted for that weekday.
WeeklyPattern MeasureWeeklyPattern(WeekSpan span, std::span<const CalendarDay> days);

// Returns: MeasureWeeklyPattern of the data files' calendar, with the days of `pending` (a change
// not yet stored, such as an import) as they would be after it. Throws storage::IoError.
WeeklyPattern ReadWeeklyPattern(const std::filesystem::path& dataDirectory, WeekSpan span,
                                std::span<const DayChange> pending = {});

using WeekdayOrder = std::array<std::chrono::weekday, 7>;
// Tuesday, Wednesday, Thursday, Monday, Friday, Saturday, Sunday: where hybrid office days fall.
WeekdayOrder DefaultWeekdayOrder();
// Returns: the weekdays by share, the most travelled first, ties in the default order; the
// default order when the pattern is not measured.
WeekdayOrder PatternOrder(const WeeklyPattern& pattern);

// Returns: `current` with each weekday of the pattern that was workable in some counted week made a
// rest day when travelled in fewer than half of those weeks and a travel day otherwise; the other
// weekdays and the public holiday flag as they are.
storage::RestDayFlags ProposedRestDays(const WeeklyPattern& pattern, const storage::RestDayFlags& current);

}  // namespace velmo::planner
