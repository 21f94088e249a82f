// The month calendar of the main window: drawing, navigation and the holiday name on click.

#include "ui/main/mainform.h"

#include <QPushButton>
#include <QLabel>

#include "calendar/holidays.h"
#include "calendar/julius.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "ui/common/error_report.h"
#include "ui/dialogs/hif.h"
#include "ui/main/month_layout.h"
#include "ui/main/str_col_grid.h"

namespace velmo::ui {
namespace {

const QString UsageMark = QStringLiteral("×");
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
constexpr int RestOnHolidays = 7;  // index of key "8" in the rest-day flags

}  // namespace

bool TMainform::CanDisplay(YearMonth month)
{
    return month.year >= 1 && month.year <= 9999 && month.month >= 1 && month.month <= 12;
}

void TMainform::SetDisplayedMonth(YearMonth month)
{
    if (CanDisplay(month))
        displayedMonth_ = month;
}

void TMainform::MoveCalendar(CalendarStep step)
{
    const YearMonth next = StepMonth(displayedMonth_, step, TodaysMonth());
    if (!CanDisplay(next))
        return;
    displayedMonth_ = next;
    RedrawCalendar();
}

// Every redraw reads the rest days, the usage records and the special days afresh, in this
// order: special days come last, so they stay marked whatever a usage record says.
void TMainform::RedrawCalendar()
{
    if (!CanDisplay(displayedMonth_))
        return;
    RunReportingErrors(this, [&] {
        FillMonth(storage::ReadRestDayFlags(dataDirectory_));
        ApplyUsageRecords();
        ApplySpecialDays();
    });
}

void TMainform::FillMonth(const std::array<bool, 8>& restDays)
{
    auto& grid = *ui_.StrColGrid1;
    const auto [year, month] = displayedMonth_;
    ui_.Button1->setText(YearMonthCaption(displayedMonth_));
    for (int row = 1; row < CalendarRows; ++row)
        for (int column = 0; column < CalendarColumns; ++column)
            grid.SetCell(column, row, {});
    layout_ = ComputeMonthLayout(displayedMonth_);
    const int length = calendar::DaysInMonth(year, month);
    grid.SetFontSize(grid.rowHeight(1) - 14);

    for (int week = 1; week <= CalendarWeeks; ++week) {
        for (int column = 0; column < CalendarColumns; ++column) {
            const int day = layout_.cellToDay[week][column];
            if (day < 1 || day > length)
                continue;
            grid.SetCell(column, 2 * week - 1, QString::number(day));
            if (calendar::HolidayName(year, month, day).empty()) {
                grid.SetCellColor(column, 2 * week - 1, Black);
            } else {
                grid.SetCellColor(column, 2 * week - 1, Red);
                if (restDays[RestOnHolidays])
                    grid.SetCell(column, 2 * week, UsageMark);
            }
        }
    }
    // Weekends: only day numbers just set black change, so holidays stay red on Saturdays too.
    for (int row = 0; row < CalendarRows; ++row) {
        if (grid.OwnCellColor(0, row) == Black)
            grid.SetCellColor(0, row, Red);
        if (grid.OwnCellColor(CalendarColumns - 1, row) == Black)
            grid.SetCellColor(CalendarColumns - 1, row, Blue);
    }
    for (int column = 0; column < CalendarColumns; ++column) {
        if (!restDays[column])
            continue;
        for (int week = 1; week <= CalendarWeeks; ++week)
            if (!grid.Cell(column, 2 * week - 1).isEmpty())
                grid.SetCell(column, 2 * week, UsageMark);
    }
}

void TMainform::ApplyUsageRecords()
{
    const auto [year, month] = displayedMonth_;
    const auto first = ToSysDays(year, month, 1);
    const auto last = ToSysDays(year, month, calendar::DaysInMonth(year, month));
    storage::ReadUsageRange(dataDirectory_, first, last, [&](std::chrono::sys_days date, bool travel) {
        const int day = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(date).day()));
        SetUsageMark(day, !travel);
    });
}

void TMainform::ApplySpecialDays()
{
    auto& grid = *ui_.StrColGrid1;
    for (const auto& special : storage::ReadSpecialDays(dataDirectory_)) {
        if (special.month != displayedMonth_.month || special.day < 1 || special.day > 31)
            continue;  // a day outside 1-31 has no cell
        const auto cell = layout_.dayToCell[special.day];
        if (grid.Cell(cell.column, cell.row).isEmpty())
            grid.SetCell(cell.column, cell.row, UsageMark);
    }
}

void TMainform::SetUsageMark(int day, bool mark)
{
    if (day < 1 || day > 31)
        return;
    const auto cell = layout_.dayToCell[day];
    if (cell.row == 0)
        return;  // no month drawn yet
    ui_.StrColGrid1->SetCell(cell.column, cell.row, mark ? UsageMark : QString());
}

// A click on a day number names its holiday; any other cell empties the panel.
void TMainform::StrColGrid1Click()
{
    const GridRect selection = ui_.StrColGrid1->Selection();
    QString name;
    if (selection.top >= 1 && selection.top % 2 == 1 && CanDisplay(displayedMonth_)) {
        const auto [year, month] = displayedMonth_;
        const int day = layout_.cellToDay[WeekOfRow(selection.top)][selection.left];
        if (day >= 1 && day <= calendar::DaysInMonth(year, month))
            name = QString::fromStdString(calendar::HolidayName(year, month, day));
    }
    SetStatusText(0, name);
}

// Returns: the date of the top-left cell of the selection, if that cell holds a day of the month.
std::optional<std::chrono::sys_days> TMainform::SelectedDate() const
{
    const GridRect selection = ui_.StrColGrid1->Selection();
    if (selection.top <= 0 || !CanDisplay(displayedMonth_))
        return std::nullopt;
    const auto [year, month] = displayedMonth_;
    const int day = layout_.cellToDay[WeekOfRow(selection.top)][selection.left];
    if (day < 1 || day > calendar::DaysInMonth(year, month))
        return std::nullopt;
    return ToSysDays(year, month, day);
}

void TMainform::StrColGrid1DblClick()
{
    if (doubleClickMode_ == 0) {
        OpenUsageInputForSelection();
        return;
    }
    const auto date = SelectedDate();
    if (!date)
        return;
    RunReportingErrors(this, [&] {
        storage::ToggleUsage(dataDirectory_, *date);
        // The mark follows what the cell showed, not what is stored; the next redraw settles it.
        const int day = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(*date).day()));
        const auto cell = layout_.dayToCell[day];
        SetUsageMark(day, ui_.StrColGrid1->Cell(cell.column, cell.row).isEmpty());
    });
}

void TMainform::OpenUsageInputForSelection()
{
    const auto date = SelectedDate();
    if (date && dialogs_.hInputForm)
        dialogs_.hInputForm->OpenForDay(*date);
}

}  // namespace velmo::ui
