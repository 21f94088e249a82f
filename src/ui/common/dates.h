#pragma once
// Dates between the program's std::chrono::sys_days and the QDate of the windows' controls.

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

}  // namespace velmo::ui
