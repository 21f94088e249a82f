/*
 * Builds the two lookup tables of a month, day by cell and cell by day, and steps between months.
 * Both tables are filled from one formula in one pass, so they agree. No state is kept and no
 * range is checked here; the calendar window tests the month itself.
 */
#include "ui/main/month_layout.h"

#include <QCoreApplication>

#include <QDate>

namespace velmo::ui {

using namespace std::chrono;

MonthLayout ComputeMonthLayout(year_month month)
{
    const int first = weekday(sys_days(month / 1)).c_encoding();  // 0 = Sunday
    MonthLayout layout;
    for (int week = 1; week <= CalendarWeeks; ++week) {
        for (int column = week == 1 ? first : 0; column < CalendarColumns; ++column) {
            // With the 1st on a Wednesday, first is 3: week 1, column 3 gives 0 + 3 - 3 + 1 = 1,
            // and week 2, column 0 gives 7 + 0 - 3 + 1 = 5.
            const int day = 7 * (week - 1) + column - first + 1;
            layout.cellToDay[week][column] = day;
            // Week 6 can run up to 42, past the end of dayToCell.
            if (day <= 31)
                layout.dayToCell[day] = {column, 2 * week};
        }
    }
    return layout;
}

year_month StepMonth(year_month month, CalendarStep step, year_month today)
{
    switch (step) {
    case CalendarStep::CurrentMonth:
        return today;
    case CalendarStep::PreviousMonth:
        // Chrono carries into the year: January steps back to December of the year before.
        return month - months{1};
    case CalendarStep::NextMonth:
        return month + months{1};
    case CalendarStep::PreviousYear:
        return month - years{1};
    case CalendarStep::NextYear:
        return month + years{1};
    }
    return month;
}

QString YearMonthCaption(year_month month)
{
    return QCoreApplication::translate("velmo::ui::MonthLayout", "%1年%2月")
        .arg(static_cast<int>(month.year()))
        .arg(static_cast<unsigned>(month.month()), 2, 10, QLatin1Char('0'));
}

year_month TodaysMonth()
{
    const QDate today = QDate::currentDate();
    return year{today.year()} / static_cast<unsigned>(today.month());
}

sys_days ToSysDays(int year, int month, int day)
{
    // The parameters hide the chrono types of the same names, hence the full qualification.
    return sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                    std::chrono::day(static_cast<unsigned>(day)));
}

}  // namespace velmo::ui
