#pragma once
// The month calendar's arithmetic: which day stands in which cell, and the navigation steps.

#include <QString>
#include <chrono>

#include "ui/main/mainform.h"

namespace velmo::ui {

inline constexpr int CalendarColumns = 7;
inline constexpr int CalendarRows = 13;  // the weekday row and two rows for each of six weeks
inline constexpr int CalendarWeeks = 6;

// Returns: the cells of `month`, Sunday first. Weeks 2-6 run on past the month's last day.
// Preconditions: TMainform::CanDisplay(month).
MonthLayout ComputeMonthLayout(YearMonth month);

// Returns: the week (1..6) of a grid row >= 1.
constexpr int WeekOfRow(int row) { return (row + 1) / 2; }

// Returns: `month` moved by `step`; `today` is the month of the step to the current month.
YearMonth StepMonth(YearMonth month, CalendarStep step, YearMonth today);

// Returns: the caption of the year/month button, e.g. "2026年03月".
QString YearMonthCaption(YearMonth month);

YearMonth TodaysMonth();
std::chrono::sys_days ToSysDays(int year, int month, int day);

}  // namespace velmo::ui
