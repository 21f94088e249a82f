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
    // Below the periods, when the route's fares change after the start date: the figures above
    // hold the fares before `firstDay`.
    void RevisionNotice(std::chrono::sys_days firstDay);
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Returns: `value` in plain decimal digits, with a leading "-" when negative.
std::string DecimalText(WideAmount value);

}  // namespace velmo::planner
