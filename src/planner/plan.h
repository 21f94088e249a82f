#pragma once
// The cheapest plan of purchases over a horizon of months: passes where they pay, one per-ride way
// for the rest; and, as data for the plan window, the best single way, break-even and the
// cumulative costs.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "planner/pricing.h"

namespace velmo::planner {

struct PlannedPass {
    std::chrono::sys_days first;
    int months = 0;
    std::int64_t price = 0;   // as bought: before or after a fare revision
    bool offPeak = false;     // an off-peak pass: its peak rides are paid per ride
    std::int64_t refund = 0;  // given back on the day after the last day, for a pass that runs past it
};

// A pass the commuter already holds: it covers every day through `through`.
struct HeldPass {
    bool offPeak = false;
    std::chrono::sys_days through;
};

// What a plan is asked for: the route (a record number of Velmo.dat), the horizon from `start`
// (`months` months, or through `lastDay`), a pass already held, and the day the plan is made, on
// which the prices of a fare revision depend.
struct PlanRequest {
    int route = -1;
    std::chrono::sys_days start;
    int months = 12;  // ignored when lastDay is set
    std::optional<std::chrono::sys_days> lastDay;
    std::optional<HeldPass> held;
    std::chrono::sys_days today;
};

enum class PlanRowKind {
    Bought,  // a pass bought, or a stretch paid per ride
    Held,    // the pass already held, at 0 yen
    Refund   // the refund of a pass that runs past the last day: a negative amount
};

// One line of the plan's table: a pass, or the stretch between passes paid per ride.
struct PlanRow {
    std::chrono::sys_days first;
    std::chrono::sys_days last;           // inclusive; a pass's last day may lie past the horizon
    CostOption way = CostOption::Ticket;  // Pass or OffPeakPass for a pass
    int months = 0;                       // of a pass, else 0
    std::int64_t travelDays = 0;          // inside the horizon
    // A pass's price (and for an off-peak pass, the growth of the rides' cost over its peak rides);
    // per ride, the growth of the rides' cost in the stretch.
    WideAmount amount = 0;
    PlanRowKind kind = PlanRowKind::Bought;
    // A bought pass that starts on or after a fare revision still to come when the plan is made:
    // the last day to buy it at the old price (the day before the revision), or, when it cannot be
    // had at the old price, the first day on which it can be bought (14 days before it starts).
    std::optional<std::chrono::sys_days> buyBy;
    std::optional<std::chrono::sys_days> buyFrom;
};

// Returns: a row with these fields, no buying day.
PlanRow MakePlanRow(std::chrono::sys_days first, std::chrono::sys_days last, CostOption way, int months,
                    std::int64_t travelDays, WideAmount amount, PlanRowKind kind = PlanRowKind::Bought);

// The cumulative cost at the end of `day`.
struct CostPoint {
    std::chrono::sys_days day;
    WideAmount amount = 0;
};
// Starts at (first day, 0), has two points on the day of each pass purchase (before and after
// it), one on each day on which the rides' cost changes, and ends at (last day, total). The rides'
// cost after a day is what the rides so far cost together by the way's rule, so it drops when a
// coupon book or a prepaid card's bonus makes them cheaper.
using CostSeries = std::vector<CostPoint>;

// One way for the whole horizon: k-month passes (regular or off-peak) back to back from the first
// day (after a held pass), priced and refunded as the plan's passes, or every ride paid one per-ride way.
struct SingleWay {
    CostOption way = CostOption::Ticket;  // Pass, OffPeakPass or a per-ride way
    int months = 0;                       // of the passes, else 0
    WideAmount total = 0;
    CostSeries cumulative;
};

// "k ヶ月定期は N 往復以上で得": the least round trips over a k-month period from which the pass
// costs no more than paying per ride, with the round trips spread evenly over the period's days
// (which matters for the IC card's monthly rebate). Nothing when no number of round trips up to
// the period's days gets there, or when the route has no IC card.
struct BreakEven {
    int months = 0;
    std::int64_t price = 0;
    // Against the cheapest per-ride way the route offers at each number of round trips; `against`
    // is the way that is cheapest at the break-even (or, when there is none, at a round trip a day).
    std::optional<std::int64_t> roundTrips;
    CostOption against = CostOption::Ticket;
    std::optional<std::int64_t> againstTickets;
    std::optional<std::int64_t> againstIcCard;
    std::int64_t firstPeriodRoundTrips = 0;  // the travel days of the first such period from the start
};

// "kヶ月オフピーク定期はピーク時N回までなら得": the most peak rides over a k-month period for
// which the off-peak pass with those rides costs less than the regular pass of the same length,
// the peak rides spread evenly over the period's days. Nothing when even no peak ride gets there.
struct OffPeakBreakEven {
    int months = 0;
    std::int64_t price = 0;
    std::int64_t regularPrice = 0;
    std::optional<std::int64_t> peakRidesUpTo;
};

struct Plan {
    // The plan.
    std::vector<PlannedPass> passes;  // in date order, not overlapping
    CostOption perRideWay = CostOption::Ticket;
    WideAmount perRideCost = 0;  // every ride not covered, the peak rides of off-peak passes included
    std::int64_t perRideTravelDays = 0;
    WideAmount total = 0;

    // What the plan window shows.
    std::chrono::sys_days first;  // the horizon: first to end - 1
    std::chrono::sys_days end;
    std::int64_t travelDays = 0;
    std::vector<PlanRow> rows;  // in date order; the amounts add up to the total
    CostSeries cumulative;
    // 1-, 3-, 6-month passes, then 1-, 3-, 6-month off-peak passes, then per-ride ways in the report's order.
    std::vector<SingleWay> singles;
    std::size_t bestSingle = 0;                       // the cheapest in `singles`; ties go to the earlier
    WideAmount saving = 0;                            // of the plan against the best single way
    std::vector<BreakEven> breakEvens;                // for each pass the route offers, 1, 3, 6
    std::vector<OffPeakBreakEven> offPeakBreakEvens;  // for each off-peak pass with a regular one, 1, 3, 6

    // What a held pass, a fare revision and a last day add.
    std::optional<HeldPass> held;
    WideAmount refunds = 0;  // of the passes that run past the last day; the total is net of them
    // A fare revision after the horizon's first day and inside it, with the break-even figures at
    // its prices for the periods from its first day. (breakEvens and offPeakBreakEvens are at the
    // prices of the horizon's first day: its fares, and the pass prices at which a pass from it is
    // bought.)
    std::optional<std::chrono::sys_days> revision;
    std::vector<BreakEven> revisedBreakEvens;
    std::vector<OffPeakBreakEven> revisedOffPeakBreakEvens;
};

// Returns: a plan of the least total cost for the horizon from `start` to its period end of
// `months` months: any passes of a price above 0, each starting on any day of the horizon and
// not overlapping (a pass running past the horizon costs its whole price), and one per-ride way
// for the rides of the travel days that no pass covers, priced over all of them together. Of
// plans that cost the same, the earlier per-ride way in the report's order is taken.
// Preconditions: 1 <= months <= 12 (clamped); travels[i] is start + i days and reaches to the
// horizon's end and to the end of the 6-month period from `start`. A route with a fare revision is
// priced as the request form below prices it, with the plan made on `start`.
Plan PlanPurchases(const PriceList& prices, std::span<const bool> travels, std::chrono::sys_days start, int months);
// Returns: PlanPurchases of the days' usages (entry i: start + i days): regular and off-peak passes
// (an off-peak pass costs its price and a ride on each peak day that it covers, which the IC card
// pays, counted with the month's other IC rides in date order, or else a ticket).
Plan PlanPurchases(const PriceList& prices, std::span<const storage::Usage> days, std::chrono::sys_days start,
                   int months);

// Returns: PlanPurchases for record `route` of Velmo.dat and the travel days of the data files,
// nothing held, the plan made on `start`.
// Preconditions: `route` is a record number of Velmo.dat; 1 <= months <= 12 (clamped).
// Throws storage::IoError.
Plan CheapestPlan(const std::filesystem::path& dataDirectory, int route, std::chrono::sys_days start, int months);
// Returns: the cheapest plan for `request` (PlanPurchases below) for record `request.route` of
// Velmo.dat and the travel days of the data files. Throws storage::IoError, and
// std::invalid_argument when the last day is before the first.
Plan CheapestPlan(const std::filesystem::path& dataDirectory, const PlanRequest& request);

// Returns: the plan of least total cost for the horizon of `request` (its `route` is not read):
// from `start` through `lastDay` (at most to the end of 12 months from `start`), or for `months`
// months (clamped to 1 .. 12). The days through `held->through` are covered by the held pass: a
// regular one leaves nothing to pay, an off-peak one its peak rides; the plan's purchases start
// after it. On a route with a fare revision, a ride costs the fare in force on its day, and a pass
// costs the old price when it can be bought before the revision (BoughtBeforeRevision, with the
// plan made on `today`, or on `start` when that is earlier). A per-ride way priced over all its
// rides together (tickets, coupons, the prepaid card) prices the rides before the revision and those
// from it apart, each at its fare; the IC card counts the rides of each calendar month together,
// each at the fare of its day. With a last day, a pass that runs past it is refunded (PassRefund,
// at the price list it was bought from; MonthsUsed through the day after the last day), and counts
// its price less that refund. Throws std::invalid_argument when the last day is before `start`.
// Preconditions: days[i] is start + i days and reaches PlanDays(prices, request) days.
Plan PlanPurchases(const PriceList& prices, std::span<const storage::Usage> days, const PlanRequest& request);

// Returns: the days from `start` that PlanPurchases needs in `travels` for `months`.
int PlanDays(std::chrono::sys_days start, int months);
// Returns: the days from `request.start` that PlanPurchases needs for `request` on `prices`.
int PlanDays(const PriceList& prices, const PlanRequest& request);

}  // namespace velmo::planner
