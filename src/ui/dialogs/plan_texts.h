#pragma once
// What the plan window says about a plan, in one place for the window, the clipboard, the CSV
// file and the printed pages: the names of the ways, amounts, the table's lines and the summary.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <vector>

#include "planner/plan.h"

namespace velmo::ui {

// Returns: "12,345円"; wide amounts as well.
QString YenText(planner::WideAmount amount);
QString WayName(planner::CostOption way, int months);
// "1ヶ月定期のみ", "ICカードのみ": a chart line of one way for the whole horizon.
QString SingleWayLineName(const planner::SingleWay& single);

// One line of the plan's table. Stretches with neither travel days nor cost are left out: they
// say nothing and would only be noise between two passes. The held pass and refunds always show.
struct PlanLine {
    std::chrono::sys_days first;
    std::chrono::sys_days last;
    QString way;  // empty on the total
    std::int64_t travelDays = 0;
    planner::WideAmount amount = 0;
    bool total = false;
    planner::PlanRowKind kind = planner::PlanRowKind::Bought;
    QString buy;  // when to buy a pass, on a route with a fare revision
};
// "手持ちの定期（～2027/03/31）"
QString HeldPassName(bool offPeak, std::chrono::sys_days through);
// The days on which a pass can be bought, for a plan made on `planDay`: from its first day of sale
// (14 days ahead, and no earlier than the plan's day) up to the last day of the old prices,
// "2026/03/10～03/13に購入（改定前の運賃）", or up to the day before it starts,
// "2026/09/17～09/30に購入"; a single day alone, "2026/03/13に購入（改定前の運賃）".
QString BuyText(const planner::PlanRow& row, std::chrono::sys_days planDay);
// Returns: the plan's lines in date order, then the total, for a plan made on `planDay`.
std::vector<PlanLine> PlanLines(const planner::Plan& plan, std::chrono::sys_days planDay);

// For a spreadsheet: a header, then one record per line with plain digits.
// Returns: tab-separated, "\n" after each record.
QString PlanLinesAsTabText(const std::vector<PlanLine>& lines);
// Returns: CSV in UTF-8 with a byte-order mark and CRLF.
QByteArray PlanLinesAsCsv(const std::vector<PlanLine>& lines);

// "2026/04/01～2027/03/31（12ヶ月）"; months 0: "（最終日まで）".
QString HorizonText(const planner::Plan& plan, int months);
// The plan's total, the best single way and the saving.
QStringList SummaryLines(const planner::Plan& plan);
// Each pass's break-even, or that no pass prices are stored.
QStringList BreakEvenLines(const planner::Plan& plan);

}  // namespace velmo::ui
