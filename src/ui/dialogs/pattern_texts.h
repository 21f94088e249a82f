#pragma once
// What the windows say of a weekly pattern and of the days-a-week table, in one place for the
// pattern window, the card history import, the plan window and the main window's report.

#include <QString>
#include <QStringList>
#include <chrono>

#include "planner/days_a_week.h"
#include "planner/weekly_pattern.h"
#include "storage/settings.h"

namespace velmo::ui {

// "月", "火": a weekday's short name.
QString WeekdayShortName(std::chrono::weekday day);
// "月 15%、火 92%、水 85%、木 77%、金 8%": the weekdays Monday first that were travelled at all.
QString PatternSharesText(const planner::WeeklyPattern& pattern);
// "週2.8日（直近13週）": days a week, one decimal.
QString PaceText(const planner::WeeklyPattern& pattern);
// The line under the import's preview: shares and pace, or why no pattern is measured.
QString PatternLine(const planner::WeeklyPattern& pattern);
// "月火水木金": the travel weekdays of `restDays`, Monday first; "なし" when none.
QString TravelWeekdaysText(const storage::RestDayFlags& restDays);
// "6ヶ月定期は週3日から得" or "6ヶ月定期は週5日でも割高".
QString PassFromDaysText(const planner::PassFromDays& pass, int maxDays);
// The report's line: "　週2.8日（直近13週）では ICカード が最安。6ヶ月定期は週3日から得".
QString PaceVerdictLine(const planner::PaceVerdict& verdict);

}  // namespace velmo::ui
