#pragma once
// Saying: the comparison report, an ordered list of UTF-8 lines written from the figures.

#include <chrono>
#include <string>
#include <vector>

#include "planner/pricing.h"

namespace velmo::planner {

class Report {
public:
    void Clear() { lines_.clear(); }
    void Header(const std::string& routeText);
    void PeriodBlock(const PeriodResult& period);
    // In place of the periods, for a route without pass prices.
    void NoPassPrices();
    // Below the periods, when the figures above use the prices before a fare revision on
    // `firstDay`: each ride is at the fare of its day, and the passes at the old prices, bought by
    // the day before it.
    void RevisionNotice(std::chrono::sys_days firstDay);
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Returns: `value` in plain decimal digits, with a leading "-" when negative.
std::string DecimalText(WideAmount value);

}  // namespace velmo::planner
