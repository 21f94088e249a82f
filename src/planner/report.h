#pragma once
// Saying: the comparison report, an ordered list of UTF-8 lines written from the figures.

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "planner/pricing.h"

namespace velmo::planner {

// What a line of the report says, for a window that words the report in another language: the
// figures in the order they appear in the Japanese line.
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

struct ReportLine {
    ReportLineKind kind;
    std::array<WideAmount, 2> figures{};
    std::string text;             // RouteText: the route as the user named it
    std::chrono::sys_days day{};  // RevisionNotice
    CostOption winner{};          // Verdict; figures[0] holds the period's months
};

class Report {
public:
    void Clear()
    {
        lines_.clear();
        items_.clear();
    }
    void Header(const std::string& routeText);
    void PeriodBlock(const PeriodResult& period);
    // In place of the periods, for a route without pass prices.
    void NoPassPrices();
    // Below the periods, when the figures above use the prices before a fare revision on
    // `firstDay`: each ride is at the fare of its day, and the passes at the old prices, bought by
    // the day before it.
    void RevisionNotice(std::chrono::sys_days firstDay);
    // The Japanese lines.
    const std::vector<std::string>& Lines() const { return lines_; }
    // The same lines as kinds and figures, one for each of Lines().
    const std::vector<ReportLine>& Items() const { return items_; }

private:
    void Add(std::string line, ReportLine item);

    std::vector<std::string> lines_;
    std::vector<ReportLine> items_;
};

// Returns: `value` in plain decimal digits, with a leading "-" when negative.
std::string DecimalText(WideAmount value);

}  // namespace velmo::planner
