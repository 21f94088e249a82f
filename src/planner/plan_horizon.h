#pragma once
// The horizon of a plan: its days from the first, the usage of each, the prices in force on each
// (before a fare revision and from it, and the month that the revision divides), the held pass,
// what a pass bought on each day covers and costs (refund included), and what a month's IC rides
// cost. Only figures of the calendar and the price lists: no choice of passes (plan_table.h), no
// choice of a per-ride way (cheapest_way.h), no rows (plan_rows.h).

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "planner/plan.h"
#include "planner/pricing.h"
#include "storage/usage_days.h"

namespace velmo::planner::detail {

// Past any sum of the prices and ride costs of a horizon, and safe to add a few more to.
constexpr std::int64_t Unreachable = std::numeric_limits<std::int64_t>::max() / 4;

// Whether a least cost is a plan: the table adds costs to Unreachable without checking, which
// keeps any such sum far above half of it.
constexpr bool Reached(std::int64_t cost)
{
    return cost < Unreachable / 2;
}

// The IC rides of one calendar month that the plan keeps apart: two a day for 31 days.
constexpr int MaxMonthRides = 62;
constexpr int MonthRideSlots = MaxMonthRides + 1;

struct PassOffer {
    int months = 0;
    bool offPeak = false;
};

// IC rides of a calendar month: those before the fare revision's first day, and those from it.
struct Rides {
    int before = 0;
    int after = 0;
};

// A pass bought on a day, as the programme steps over it: what it costs, where it ends, and the
// IC peak rides that it leaves to pay in the months it only partly covers.
struct PassSpan {
    std::int64_t fixed = 0;    // price less refund, peak rides paid with tickets, IC months closed after the first
    int end = 0;               // the day after the pass, at most the horizon's count
    bool closesMonth = false;  // the first day's month (or the horizon) ends inside the pass
    Rides first;               // IC peak rides in the month of its first day
    Rides carried;             // IC peak rides of the month of `end`, before it (when closesMonth)
};

// What a pass bought on a day costs, as the plan lists it.
struct PassBought {
    std::int64_t price = 0;   // as bought: before the revision or after it
    std::int64_t refund = 0;  // when it runs past the last day
};

// The horizon's days, indexed 0 .. count - 1 from `start`, and the prices that hold on them.
struct Horizon {
    std::chrono::sys_days start;
    int count = 0;
    std::vector<storage::Usage> days;
    PriceList before;  // the prices before the fare revision
    PriceList after;   // and from it; the same when the route has none
    std::optional<std::chrono::sys_days> revisionDay;
    std::chrono::sys_days today;  // the day the plan is made
    int revision = 0;             // the index of the revision's first day, within 0 .. count (count: none)
    int splitMonth = -2;          // the number of the calendar month that the revision divides; -2: none
    int heldEnd = 0;              // the day after the held pass, within 0 .. count
    bool heldOffPeak = false;
    PassSpan held;
    std::vector<int> monthOf;                   // a number for each day's calendar month; count + 1 entries
    std::vector<int> remaining;                 // travel days from day i to the end; count + 1 entries
    std::vector<int> peaksBefore;               // peak days before day i; count + 1 entries
    std::vector<std::int64_t> peakFaresBefore;  // the ticket fares of the peak days before day i
    std::vector<int> nextMonth;                 // the first day of the month after day i's, at most count
    std::vector<int> monthStart;                // the first day of day i's month, at least 0
    // With the IC card: what the IC peak rides of the months from day i (the first of a month) to
    // the horizon's end cost, month by month; count + 1 entries.
    std::vector<std::int64_t> monthsFrom;
    std::vector<PassOffer> offers;  // the passes the route offers: regular 1, 3, 6, then off-peak
    std::vector<std::array<PassSpan, 2 * PassPeriods.size()>> passes;    // [i][offer]
    std::vector<std::array<PassBought, 2 * PassPeriods.size()>> bought;  // [i][offer]
    bool icCard = false;
    std::array<std::int64_t, MonthRideSlots> monthCostBefore{};  // of a month's IC rides, by their number
    std::array<std::int64_t, MonthRideSlots> monthCostAfter{};
    std::vector<std::int64_t> splitCost;  // of the divided month: [before * MonthRideSlots + after]

    // Returns: what `way` (priced all together) costs for `travelDays` days at the fares before
    // the revision, or from it. Preconditions: `way` is offered.
    WideAmount CountPrice(const WayToPay& way, bool revised, std::int64_t travelDays) const;

    bool Travel(int i) const { return storage::IsTravel(days[i]); }
    bool Peak(int i) const { return IsPeak(days[i]); }
    bool NewMonth(int from, int to) const { return to == count || monthOf[to] != monthOf[from]; }
    bool Revised(int i) const { return i >= revision; }
    const PriceList& PricesOn(int i) const { return Revised(i) ? after : before; }
    // Whether day i lies in the divided month, on or after the revision.
    bool Split(int i) const { return i < count && i >= revision && monthOf[i] == splitMonth; }

    // Returns: what the IC rides of day i's calendar month cost together, each at its day's fare.
    std::int64_t MonthCost(int i, Rides rides) const
    {
        if (monthOf[i] == splitMonth)
            return splitCost[std::size_t(rides.before) * MonthRideSlots + rides.after];
        return (Revised(i) ? monthCostAfter : monthCostBefore)[rides.before + rides.after];
    }

    // Returns: the peak days of from .. to - 1, before the revision and from it.
    Rides PeaksIn(int from, int to) const;
};

// The first day after the horizon of a request, and whether passes running past it are refunded.
struct HorizonEnd {
    std::chrono::sys_days end;
    bool refunds = false;
};

// Returns: the end of the horizon of `request`. Throws std::invalid_argument when the last day is
// before the first.
HorizonEnd EndOf(const PlanRequest& request);

// Returns: the horizon from `start` to `end` (its first day after) over `usages`, with the held
// pass, the plan made on `today`; `refunds`: whether a pass running past the end is refunded.
Horizon MakeHorizon(const PriceList& prices, std::span<const storage::Usage> usages, std::chrono::sys_days start,
                    HorizonEnd end, const std::optional<HeldPass>& held, std::chrono::sys_days today);

}  // namespace velmo::planner::detail
