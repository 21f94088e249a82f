// The month the calendar grid draws: each day's usage by its default and its records, the holiday
// name on click and the usage flip on double-click.

#include "ui/main/calendar_grid.h"

#include "calendar/holidays.h"
#include "calendar/julius.h"
#include "storage/usage_days.h"
#include "ui/common/calendar_undo.h"
#include "ui/common/contrast.h"
#include "ui/common/core_texts.h"
#include "ui/common/dates.h"
#include "ui/common/design_font.h"
#include "ui/common/error_report.h"
#include "ui/common/session.h"
#include "ui/common/usage_names.h"

namespace velmo::ui {
namespace {

// The designed red and blue, made as light or dark as the cells' colour needs.
const QColor DesignedRed(255, 0, 0);
const QColor DesignedBlue(0, 0, 255);
const char* const WeekdayNames[] = {
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "日"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "月"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "火"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "水"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "木"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "金"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "土"),
};
const char* const SpokenWeekdays[] = {
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "日曜日"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "月曜日"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "火曜日"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "水曜日"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "木曜日"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "金曜日"),
    QT_TRANSLATE_NOOP("velmo::ui::CalendarGrid", "土曜日"),
};

struct DayColors {
    QColor plain;
    QColor holiday;  // Sundays too
    QColor saturday;
};

DayColors DayColorsFor(const QPalette& palette)
{
    const QColor cell = palette.color(QPalette::Base);
    return {palette.color(QPalette::Text), ReadableOn(DesignedRed, cell), ReadableOn(DesignedBlue, cell)};
}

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
    QStringList spoken;
    for (int column = 0; column < CalendarColumns; ++column) {
        SetCell(column, 0, tr(WeekdayNames[column]));
        spoken << tr(SpokenWeekdays[column]);
    }
    // Hidden, but what a screen reader names the columns by.
    setHorizontalHeaderLabels(spoken);
    for (int row = 0; row < CalendarRows; ++row)
        for (int column = 0; column < CalendarColumns; ++column)
            SetAlignment(column, row, Qt::AlignCenter);
}

// Every redraw reads the settings, the special days and the usage records afresh. Each day is
// marked by its default usage (rest days, holidays, special days, weekly peak days) and then by
// its usage records, so that a record wins, as in the comparison and the plan.
void CalendarGrid::RedrawCalendar()
{
    if (!CanDisplay(session_.DisplayedMonth()))
        return;
    RunReportingErrors(this, [&] {
        FillMonth();
        MarkDefaultUsages();
        ApplyUsageRecords();
    });
    NameDays();
    // Cells whose texts stayed the same would keep a piece of the former month's today frame.
    viewport()->update();
}

void CalendarGrid::FillMonth()
{
    const auto shown = session_.DisplayedMonth();
    const int year = YearOf(shown);
    const int month = MonthOf(shown);
    emit MonthDrawn(shown);
    for (int row = 1; row < CalendarRows; ++row) {
        for (int column = 0; column < CalendarColumns; ++column) {
            SetCell(column, row, {});
            Item(column, row).setData(Qt::AccessibleTextRole, QVariant());
        }
    }
    layout_ = ComputeMonthLayout(shown);
    drawnMonth_ = shown;
    const int length = calendar::DaysInMonth(year, month);
    SetFontSize(rowHeight(1) - Scaled(14));

    // Holidays and Sundays red, other Saturdays blue.
    const DayColors colors = DayColorsFor(palette());
    for (int week = 1; week <= CalendarWeeks; ++week) {
        for (int column = 0; column < CalendarColumns; ++column) {
            const int day = layout_.cellToDay[week][column];
            if (day < 1 || day > length)
                continue;
            SetCell(column, 2 * week - 1, QString::number(day));
            const bool holiday = calendar::HolidayName(year, month, day) != calendar::Holiday::None;
            const bool red = holiday || column == 0;
            SetCellColor(column,
                         2 * week - 1,
                         red                             ? colors.holiday
                         : column == CalendarColumns - 1 ? colors.saturday
                                                         : colors.plain);
        }
    }
}

void CalendarGrid::MarkDefaultUsages()
{
    const auto defaults = storage::UsageDefaults::Read(session_.DataDirectory());
    const auto shown = session_.DisplayedMonth();
    for (int day = 1; day <= MonthLength(); ++day)
        SetUsageMark(day, defaults.For(ToSysDays(YearOf(shown), MonthOf(shown), day)));
}

void CalendarGrid::ApplyUsageRecords()
{
    const auto shown = session_.DisplayedMonth();
    const auto first = ToSysDays(YearOf(shown), MonthOf(shown), 1);
    const auto last = ToSysDays(YearOf(shown), MonthOf(shown), calendar::DaysInMonth(YearOf(shown), MonthOf(shown)));
    storage::ReadUsageRange(
        session_.DataDirectory(), first, last, [&](std::chrono::sys_days date, storage::Usage usage) {
            SetUsageMark(DayOf(date), usage);
        });
}

void CalendarGrid::SetUsageMark(int day, storage::Usage usage)
{
    if (day < 1 || day > MonthLength())
        return;  // no such day, or no month drawn yet
    const auto cell = layout_.dayToCell[day];
    switch (usage) {
    case storage::Usage::NotTravelled:
        SetCell(cell.column, cell.row, UsageMark);
        break;
    case storage::Usage::Peak:
        SetCell(cell.column, cell.row, PeakMark);
        break;
    default:
        SetCell(cell.column, cell.row, {});
    }
    NameDay(day);
}

void CalendarGrid::NameDays()
{
    for (int day = 1; day <= MonthLength(); ++day)
        NameDay(day);
}

// 「2026年12月23日 水曜日 使用しない」, with the holiday's name and 今日 before the usage where
// they apply; the day number and its mark cell both carry it.
void CalendarGrid::NameDay(int day)
{
    const auto shown = *drawnMonth_;
    const auto cell = layout_.dayToCell[day];
    QStringList parts{SpokenDateText(std::chrono::sys_days{shown / std::chrono::day(unsigned(day))}),
                      tr(SpokenWeekdays[cell.column])};
    const calendar::Holiday holiday = calendar::HolidayName(YearOf(shown), MonthOf(shown), day);
    if (holiday != calendar::Holiday::None)
        parts << HolidayDisplayName(holiday);
    if (IsToday(cell.column, cell.row))
        parts << tr("今日");
    const QString mark = Cell(cell.column, cell.row);
    parts << UsageName(mark == UsageMark  ? storage::Usage::NotTravelled
                       : mark == PeakMark ? storage::Usage::Peak
                                          : storage::Usage::Travelled);
    const QString name = parts.join(QLatin1Char(' '));
    for (const int row : {cell.row - 1, cell.row})
        Item(cell.column, row).setData(Qt::AccessibleTextRole, name);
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
            name = HolidayDisplayName(calendar::HolidayName(YearOf(shown), MonthOf(shown), day));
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
        auto after = storage::ReadUsages(dir, *date, *date);
        // A day flipped back to travel shows as its default says: plain or peak.
        SetUsageMark(DayOf(*date), after.front());
        RecordUsageChange(session_, *date, std::move(before), std::move(after));
    });
    if (flipped)
        session_.NotifyTravelDaysChanged();
}

}  // namespace velmo::ui
