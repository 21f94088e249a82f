#pragma once
// Dates between the program's std::chrono::sys_days and the QDate of the windows' controls, and
// the one form in which each language shows a date and a month.

#include <QDate>
#include <QString>
#include <chrono>

namespace velmo::ui {

std::chrono::sys_days ToSysDays(const QDate& date);
QDate ToQDate(std::chrono::sys_days day);
// Returns: the format of a date shown to the user: "yyyy/MM/dd", under English "yyyy-MM-dd".
QString DateFormat();
// Returns: `day` in DateFormat().
QString DateText(std::chrono::sys_days day);
// Returns: `day` as a screen reader says it: "2026年12月18日", under English "2026-12-18".
QString SpokenDateText(std::chrono::sys_days day);
// Returns: `month` as every window shows it: "2026年12月", under English "2026-12".
QString MonthText(std::chrono::year_month month);
// Returns: a day of the month as a sentence counts it: "18", under English "18th".
QString DayOfMonthText(unsigned day);

}  // namespace velmo::ui
