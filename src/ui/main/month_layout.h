#pragma once
// The month calendar's arithmetic: which day stands in which cell, and the navigation steps.

#include <QString>
#include <array>
#include <chrono>

namespace velmo::ui {

inline constexpr int CalendarColumns = 7;
inline constexpr int CalendarRows = 13;  // the weekday row and two rows for each of six weeks
inline constexpr int CalendarWeeks = 6;
// The mark under a day the user does not travel on.
inline const QString UsageMark = QStringLiteral("×");
// The mark under a peak day: a travel day whose morning ride enters in the peak window.
inline const QString PeakMark = QStringLiteral("▲");

// The mapping between days and grid cells of the displayed month.
struct MonthLayout {
    std::array<std::array<int, 7>, 7> cellToDay{};  // [week 1..6][column 0..6]; 0 or > length: no day
    struct Cell {
        int column = 0;
        int row = 0;
    };                                 // row: the mark row 2k of the day's week
    std::array<Cell, 32> dayToCell{};  // [day 1..31]
};

enum class CalendarStep { CurrentMonth, PreviousMonth, PreviousYear, NextMonth, NextYear };

// Returns: the cells of `month`, Sunday first. Weeks 2-6 run on past the month's last day.
// Preconditions: CanDisplay(month).
MonthLayout ComputeMonthLayout(std::chrono::year_month month);

// Returns: the week (1..6) of a grid row >= 1.
constexpr int WeekOfRow(int row)
{
    return (row + 1) / 2;
}

// Returns: `month` moved by `step`; `today` is the month of the step to the current month.
std::chrono::year_month StepMonth(std::chrono::year_month month, CalendarStep step, std::chrono::year_month today);

// Returns: the caption of the year/month button, e.g. "2026年03月".
QString YearMonthCaption(std::chrono::year_month month);

std::chrono::year_month TodaysMonth();
std::chrono::sys_days ToSysDays(int year, int month, int day);

}  // namespace velmo::ui
