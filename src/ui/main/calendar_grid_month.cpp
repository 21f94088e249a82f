// The month the calendar grid draws: rest days, usage records and special days, the holiday name
// on click and the usage flip on double-click.

#include "ui/main/calendar_grid.h"

#include "calendar/holidays.h"
#include "calendar/julius.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "ui/common/calendar_undo.h"
#include "ui/common/error_report.h"
#include "ui/common/session.h"

namespace velmo::ui {
namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
constexpr int RestOnHolidays = 7;  // index of key "8" in the rest-day flags
const char* const WeekdayNames[] = {"日", "月", "火", "水", "木", "金", "土"};

int YearOf(std::chrono::year_month month)
{
    return static_cast<int>(month.year());
}

int MonthOf(std::chrono::year_month month)
{
    return static_cast<int>(static_cast<unsigned>(month.month()));
}

int DayOf(std::chrono::sys_days date)
{
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(date).day()));
}

}  // namespace

void CalendarGrid::WriteHeader()
{
    for (int column = 0; column < CalendarColumns; ++column)
        SetCell(column, 0, QString::fromUtf8(WeekdayNames[column]));
    for (int row = 0; row < CalendarRows; ++row)
        for (int column = 0; column < CalendarColumns; ++column)
            SetAlignment(column, row, Qt::AlignCenter);
}

// Every redraw reads the rest days, the usage records and the special days afresh, in this
// order: special days come last, so they stay marked whatever a usage record says.
void CalendarGrid::RedrawCalendar()
{
    if (!CanDisplay(session_.DisplayedMonth()))
        return;
    RunReportingErrors(this, [&] {
        FillMonth(storage::ReadRestDayFlags(session_.DataDirectory()));
        ApplyUsageRecords();
        ApplySpecialDays();
    });
}

void CalendarGrid::FillMonth(const std::array<bool, 8>& restDays)
{
    const auto shown = session_.DisplayedMonth();
    const int year = YearOf(shown);
    const int month = MonthOf(shown);
    emit MonthDrawn(shown);
    for (int row = 1; row < CalendarRows; ++row)
        for (int column = 0; column < CalendarColumns; ++column)
            SetCell(column, row, {});
    layout_ = ComputeMonthLayout(shown);
    drawnMonth_ = shown;
    const int length = calendar::DaysInMonth(year, month);
    SetFontSize(rowHeight(1) - 14);

    for (int week = 1; week <= CalendarWeeks; ++week) {
        for (int column = 0; column < CalendarColumns; ++column) {
            const int day = layout_.cellToDay[week][column];
            if (day < 1 || day > length)
                continue;
            SetCell(column, 2 * week - 1, QString::number(day));
            if (calendar::HolidayName(year, month, day).empty()) {
                SetCellColor(column, 2 * week - 1, Black);
            } else {
                SetCellColor(column, 2 * week - 1, Red);
                if (restDays[RestOnHolidays])
                    SetCell(column, 2 * week, UsageMark);
            }
        }
    }
    // Weekends: only day numbers just set black change, so holidays stay red on Saturdays too.
    for (int row = 0; row < CalendarRows; ++row) {
        if (OwnCellColor(0, row) == Black)
            SetCellColor(0, row, Red);
        if (OwnCellColor(CalendarColumns - 1, row) == Black)
            SetCellColor(CalendarColumns - 1, row, Blue);
    }
    for (int column = 0; column < CalendarColumns; ++column) {
        if (!restDays[column])
            continue;
        for (int week = 1; week <= CalendarWeeks; ++week)
            if (!Cell(column, 2 * week - 1).isEmpty())
                SetCell(column, 2 * week, UsageMark);
    }
}

void CalendarGrid::ApplyUsageRecords()
{
    const auto shown = session_.DisplayedMonth();
    const auto first = ToSysDays(YearOf(shown), MonthOf(shown), 1);
    const auto last = ToSysDays(YearOf(shown), MonthOf(shown), calendar::DaysInMonth(YearOf(shown), MonthOf(shown)));
    storage::ReadUsageRange(
        session_.DataDirectory(), first, last, [&](std::chrono::sys_days date, storage::Usage usage) {
            SetUsageMark(DayOf(date), !storage::IsTravel(usage));
        });
}

void CalendarGrid::ApplySpecialDays()
{
    const int month = MonthOf(session_.DisplayedMonth());
    const int length = MonthLength();
    for (const auto& special : storage::ReadSpecialDays(session_.DataDirectory())) {
        if (special.month != month || special.day < 1 || special.day > length)
            continue;  // 29 February in other years, like any day the month lacks, has no cell
        const auto cell = layout_.dayToCell[special.day];
        if (Cell(cell.column, cell.row).isEmpty())
            SetCell(cell.column, cell.row, UsageMark);
    }
}

void CalendarGrid::SetUsageMark(int day, bool mark)
{
    if (day < 1 || day > MonthLength())
        return;  // no such day, or no month drawn yet
    const auto cell = layout_.dayToCell[day];
    SetCell(cell.column, cell.row, mark ? UsageMark : QString());
}

// A click on a day number names its holiday; any other cell empties the name.
void CalendarGrid::PickHoliday()
{
    const GridRect selection = Selection();
    const auto shown = session_.DisplayedMonth();
    QString name;
    if (selection.top >= 1 && selection.top % 2 == 1 && CanDisplay(shown)) {
        const int day = layout_.cellToDay[WeekOfRow(selection.top)][selection.left];
        if (day >= 1 && day <= calendar::DaysInMonth(YearOf(shown), MonthOf(shown)))
            name = QString::fromStdString(calendar::HolidayName(YearOf(shown), MonthOf(shown), day));
    }
    emit HolidayPicked(name);
}

std::optional<std::chrono::sys_days> CalendarGrid::SelectedDate() const
{
    const GridRect selection = Selection();
    const auto shown = session_.DisplayedMonth();
    if (selection.top <= 0 || !CanDisplay(shown))
        return std::nullopt;
    const int day = layout_.cellToDay[WeekOfRow(selection.top)][selection.left];
    if (day < 1 || day > calendar::DaysInMonth(YearOf(shown), MonthOf(shown)))
        return std::nullopt;
    return ToSysDays(YearOf(shown), MonthOf(shown), day);
}

void CalendarGrid::ActOnDoubleClick()
{
    if (session_.FlipsOnDoubleClick()) {
        FlipSelectedDay();
        return;
    }
    if (const auto date = SelectedDate())
        emit UsageInputRequested(*date);
}

void CalendarGrid::FlipSelectedDay()
{
    const auto date = SelectedDate();
    if (!date || session_.StoresUsageRange())
        return;
    const bool flipped = RunReportingErrors(this, [&] {
        const auto& dir = session_.DataDirectory();
        auto before = storage::ReadUsages(dir, *date, *date);
        storage::ToggleUsage(dir, *date);
        RecordUsageChange(session_, *date, std::move(before), storage::ReadUsages(dir, *date, *date));
        // The mark follows what the cell showed, not what is stored; the next redraw settles it.
        const int day = DayOf(*date);
        const auto cell = layout_.dayToCell[day];
        SetUsageMark(day, Cell(cell.column, cell.row).isEmpty());
    });
    if (flipped)
        session_.NotifyTravelDaysChanged();
}

}  // namespace velmo::ui
