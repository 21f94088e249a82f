/*
 * Turns a finished planner report into plain strings that a test can compare whole. Each item is
 * worded by its kind, with its figures, day, text or winner filled in where that kind uses them,
 * and the list keeps the report's order, one string per item.
 */
#pragma once
// The comparison report's items as the Japanese lines a user reads, written here apart from the
// windows' wording so that the planner's tests read as the report does. "　" is U+3000.

#include <cstdio>
#include <string>
#include <vector>

#include "planner/report.h"

namespace velmo::testing {

inline std::string JapaneseLine(const planner::ReportLine& line)
{
    using enum planner::ReportLineKind;
    // Both figures are formatted before the kind is known; what they mean, and whether they appear
    // at all, is up to the case below.
    const std::string a = planner::DecimalText(line.figures[0]);
    const std::string b = planner::DecimalText(line.figures[1]);
    const auto date = [](std::chrono::sys_days day) {
        const std::chrono::year_month_day ymd{day};
        char text[16];
        // A four-digit year gives 10 characters and the terminator, which fit in 16.
        std::snprintf(text,
                      sizeof text,
                      "%04d/%02u/%02u",
                      static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()));
        return std::string(text);
    };
    switch (line.kind) {
    case RouteHeading:
        return "使用区間:";
    case RouteText:
        return line.text;
    case NoPassPrices:
        return "定期券の値段が登録されていません";
    case RevisionNotice:
        // The second date is the last day before the revision: a revision on 2026/10/01 prints
        // 2026/09/30.
        return "　運賃改定:" + date(line.day) + "（運賃は各乗車日の運賃、定期代は" +
               date(line.day - std::chrono::days{1}) + "までに購入する改定前の値段）";
    case Blank:
        return "　";
    case Period:
        return a + "ヶ月";
    case Uses:
        return "　使用回数:" + a + "往復(" + b + "回)";
    case Pass:
        return "　定期代:" + a + "円";
    case Tickets:
        return "　切符代:" + a + "円";
    case Coupons:
        return "　回数券:" + a + "円";
    case CouponDetail:
        return "　　(" + a + "冊と切符" + b + "枚)";
    case Prepaid:
        return "　プリカ:" + a + "円";
    case PrepaidDetail:
        return "　　(" + a + "枚と現金" + b + "円)";
    case IcCard:
        return "　ICカード:" + a + "円";
    case IcDetail:
        return "　　(還元" + a + "円)";
    case OffPeak:
        return "　オフピーク定期:" + a + "円";
    case OffPeakDetail:
        return "　　(ピーク時" + a + "回 " + b + "円)";
    case Verdict:
        // CostOption stays spelled out because names such as Pass and Prepaid already mean line
        // kinds here. A winner without a case leaves both switches, as long as Verdict stays last.
        switch (line.winner) {
        case planner::CostOption::Ticket:
            return "　切符購入が得";
        case planner::CostOption::Pass:
            return "　" + a + "ヶ月定期が得";
        case planner::CostOption::Coupon:
            return "　回数券が得";
        case planner::CostOption::Prepaid:
            return "　プリペイドカードが得";
        case planner::CostOption::OffPeakPass:
            return "　オフピーク定期が得";
        case planner::CostOption::IcCard:
            return "　ICカードが得";
        }
    }
    // Reached by a kind or a winner that has no wording above.
    return "?";
}

inline std::vector<std::string> JapaneseLines(const planner::Report& report)
{
    std::vector<std::string> lines;
    for (const planner::ReportLine& line : report.Items())
        lines.push_back(JapaneseLine(line));
    return lines;
}

}  // namespace velmo::testing
