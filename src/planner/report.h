#pragma once
// The comparison report: an ordered list of UTF-8 lines.

#include <cstdint>
#include <string>
#include <vector>

namespace velmo::planner {

enum class CostOption { Ticket, Pass, Coupon, Prepaid };

// Holds the prepaid cost T + (Q - U) × C, which passes 2^63 when a card of a large price carries a
// usable amount of a few yen (T reaches 2^40, C up to T, Q - U up to 2^32).
using WideAmount = __int128;

// The figures of one pass period (amounts in whole yen, wide enough that no sum can overflow).
struct PeriodResult {
    int months = 0;
    std::int64_t travelDays = 0;   // N
    std::int64_t passPrice = 0;
    std::int64_t ticketCost = 0;   // T
    bool couponOffered = false;
    std::int64_t couponCost = 0;
    std::int64_t couponBooks = 0;  // B
    std::int64_t looseRides = 0;   // L
    bool prepaidOffered = false;
    WideAmount prepaidCost = 0;
    std::int64_t cards = 0;        // C
    std::int64_t cash = 0;
    CostOption winner = CostOption::Ticket;
};

class Report {
public:
    void Clear() { lines_.clear(); }
    void Header(const std::string& routeText);
    void PeriodBlock(const PeriodResult& period);
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Returns: `value` in plain decimal digits, with a leading "-" when negative.
std::string DecimalText(WideAmount value);

}  // namespace velmo::planner
