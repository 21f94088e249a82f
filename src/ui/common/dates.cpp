#include "ui/common/dates.h"

#include <QCoreApplication>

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

}  // namespace velmo::ui
