#pragma once
// The comparison report: its lines as kinds and figures, in the order they are shown.

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "planner/pricing.h"

namespace velmo::planner {

// What a line of the report says; the windows word it. The figures are in the order the line
// names them.
enum class ReportLineKind {
    RouteHeading,
    RouteText,
    NoPassPrices,
    RevisionNotice,
    Blank,
    Period,
    Uses,
    Pass,
    Tickets,
    Coupons,
    CouponDetail,
    Prepaid,
    PrepaidDetail,
    IcCard,
    IcDetail,
    OffPeak,
    OffPeakDetail,
    Verdict
};
inline constexpr ReportLineKind LastReportLineKind = ReportLineKind::Verdict;

struct ReportLine {
    ReportLineKind kind;
    std::array<WideAmount, 2> figures{};
    std::string text;             // RouteText: the route as the user named it
    std::chrono::sys_days day{};  // RevisionNotice: the first day of the new fares
    CostOption winner{};          // Verdict; figures[0] holds the period's months
};

// The comparison report as its lines, in order.
class Report {
public:
    void Clear() { items_.clear(); }
    void Header(const std::string& routeText);
    void PeriodBlock(const PeriodResult& period);
    // In place of the periods, for a route without pass prices.
    void NoPassPrices();
    // Below the periods, when the figures above use the prices before a fare revision on
    // `firstDay`: each ride is at the fare of its day, and the passes at the old prices, bought by
    // the day before it.
    void RevisionNotice(std::chrono::sys_days firstDay);
    const std::vector<ReportLine>& Items() const { return items_; }

private:
    void Add(ReportLineKind kind, WideAmount first = 0, WideAmount second = 0);

    std::vector<ReportLine> items_;
};

// Returns: `value` in plain decimal digits, with a leading "-" when negative.
std::string DecimalText(WideAmount value);

}  // namespace velmo::planner
