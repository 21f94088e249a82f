/*
 * Converts between the two date types by counting days from different epochs, and formats dates
 * for display. The texts go through ToQDate and a translatable format, so a translation can change
 * the form without a change to the code.
 */
#include "ui/common/dates.h"

#include <QCoreApplication>

#include "ui/common/language.h"

namespace velmo::ui {
namespace {

// The Julian day of 1970-01-01, the epoch of sys_days.
constexpr qint64 UnixEpochJulianDay = 2440588;

}  // namespace

std::chrono::sys_days ToSysDays(const QDate& date)
{
    return std::chrono::sys_days{std::chrono::days{date.toJulianDay() - UnixEpochJulianDay}};
}

QDate ToQDate(std::chrono::sys_days day)
{
    return QDate::fromJulianDay(day.time_since_epoch().count() + UnixEpochJulianDay);
}

QString DateFormat()
{
    return QCoreApplication::translate("velmo::ui::Dates", "yyyy/MM/dd");
}

QString DateText(std::chrono::sys_days day)
{
    return ToQDate(day).toString(DateFormat());
}

QString SpokenDateText(std::chrono::sys_days day)
{
    return ToQDate(day).toString(QCoreApplication::translate("velmo::ui::Dates", "yyyy年M月d日"));
}

QString MonthText(std::chrono::year_month month)
{
    // A sys_days needs a full date, so the first day stands in for the month; the format leaves it
    // out.
    return ToQDate(std::chrono::sys_days{month / 1})
        .toString(QCoreApplication::translate("velmo::ui::Dates", "yyyy年M月"));
}

QString DayOfMonthText(unsigned day)
{
    if (InterfaceLanguage() != Language::English)
        return QString::number(day);
    // 1st, 2nd, 3rd, 4th … 11th, 12th, 13th … 21st, 22nd, 23rd … 31st
    const unsigned ones = day % 10;
    // True for 10 to 19, so 12 gives "12th", while 22 goes on to its last digit and gives "22nd".
    const bool teens = day % 100 / 10 == 1;
    const char* suffix = teens || ones == 0 || ones > 3 ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : "rd";
    return QString::number(day) + QLatin1String(suffix);
}

}  // namespace velmo::ui
