#include "ui/main/month_layout.h"

#include <QDate>

namespace velmo::ui {

MonthLayout ComputeMonthLayout(YearMonth month)
{
    using namespace std::chrono;
    const int first = weekday(ToSysDays(month.year, month.month, 1)).c_encoding();  // 0 = Sunday
    MonthLayout layout;
    for (int week = 1; week <= CalendarWeeks; ++week) {
        for (int column = week == 1 ? first : 0; column < CalendarColumns; ++column) {
            const int day = 7 * (week - 1) + column - first + 1;
            layout.cellToDay[week][column] = day;
            if (day <= 31)
                layout.dayToCell[day] = {column, 2 * week};
        }
    }
    return layout;
}

YearMonth StepMonth(YearMonth month, CalendarStep step, YearMonth today)
{
    switch (step) {
    case CalendarStep::CurrentMonth:
        return today;
    case CalendarStep::PreviousMonth:
        return month.month == 1 ? YearMonth{month.year - 1, 12} : YearMonth{month.year, month.month - 1};
    case CalendarStep::NextMonth:
        return month.month == 12 ? YearMonth{month.year + 1, 1} : YearMonth{month.year, month.month + 1};
    case CalendarStep::PreviousYear:
        return {month.year - 1, month.month};
    case CalendarStep::NextYear:
        return {month.year + 1, month.month};
    }
    return month;
}

QString YearMonthCaption(YearMonth month)
{
    return QStringLiteral("%1年%2月").arg(month.year).arg(month.month, 2, 10, QLatin1Char('0'));
}

YearMonth TodaysMonth()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month()};
}

std::chrono::sys_days ToSysDays(int year, int month, int day)
{
    using namespace std::chrono;
    return sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month))
                    / std::chrono::day(static_cast<unsigned>(day)));
}

}  // namespace velmo::ui
