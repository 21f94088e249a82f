#pragma once
// The dynamic programme over the horizon's days: its state, its two steps out of each state (leave
// the day to the per-ride way, or buy a pass on it), its table of least costs, and the trace of the
// plan that gives the least. Not here: the prices it adds up (plan_horizon.h), which table each
// per-ride way needs and how wide (cheapest_way.h), the plan's rows (plan_rows.h).
//
// Why the result is exact: every plan is a sequence of such steps from day 0 (after the held pass)
// to the horizon's end, and what a step costs depends only on the state it starts from, so the
// least over the steps of state (i, u, n) plus the least from where each leads is the least over
// every plan from there. The IC card's monthly rules are what need n: a month's rides are priced
// together, so a day's rides cost nothing when taken and the month's whole cost is added on the
// step that leaves it.

#include <cstdint>
#include <limits>
#include <vector>

#include "planner/plan_horizon.h"

namespace velmo::planner::detail {

// How a table prices the travel days that no pass covers.
enum class Uncovered {
    IcRides,   // the IC card: two rides each in their month
    Counted,   // a way priced all together: counted, and priced afterwards
    DayPriced  // each at a price of its own (tickets: two fares of their day)
};

// What an uncovered travel day costs in a table that prices each day apart: before the revision
// and from it.
struct DayPrice {
    std::int64_t before = 0;
    std::int64_t after = 0;
};

// Returns: the tickets' price of a travel day: two fares.
DayPrice TicketDayPrice(const Horizon& horizon);

// The most uncovered days that a count table keeps: before the revision (or in all, when the
// table does not fold) and from it.
struct CountLimit {
    int before = std::numeric_limits<int>::max();
    int after = std::numeric_limits<int>::max();
};

// least[i][u][n] = the least cost of days i .. end (passes, the peak rides of off-peak passes, the
// day prices, and the IC rides of each month from day i's on) when
//   n = the IC rides of day i's month before day i (in the month that the revision divides, from
//       its day on: the rides before it and from it, encoded as one number), and
//   u = the travel days of days i .. end left uncovered (only with Uncovered::Counted; else 0).
// With Uncovered::Counted the per-ride way prices the uncovered days all together, afterwards:
// Least(u) + the way's price of u. Such a way prices the days before a revision and those from it
// apart: given that way (`fold`), the table adds the price of the uncovered days from the revision
// at the rows where a plan crosses it, and u before the revision counts the days before it alone.
class PlanTable {
public:
    // `limit`: with Uncovered::Counted, the most uncovered days that the table keeps: it holds
    // no plan that leaves more.
    PlanTable(const Horizon& horizon, Uncovered uncovered, const WayToPay* fold = nullptr, CountLimit limit = {});
    // Each uncovered travel day priced at `dayPrice`.
    PlanTable(const Horizon& horizon, DayPrice dayPrice);

    // Returns: the least cost of a plan from the first day (the held pass's peak rides included)
    // that leaves `u` travel days uncovered (before the revision, when folding).
    std::int64_t Least(int u) const;

    // Returns: the pass offer bought on each day of the least plan from the first day that leaves
    // `u` travel days uncovered; -1 for a day left to the per-ride way or inside a pass. Throws
    // std::logic_error when the table holds no such plan.
    std::vector<int> Trace(int u) const;

private:
    // A step out of a state: where it leads and what it costs up to there.
    struct Step {
        std::int64_t cost = Unreachable;
        int offer = -1;  // -1: the day is left to the per-ride way
        int next = 0;
        int u = 0;
        int n = 0;
    };

    PlanTable(const Horizon& horizon, Uncovered uncovered, const WayToPay* fold, CountLimit limit, DayPrice dayPrice);
    void Shape(Uncovered uncovered, CountLimit limit);
    void Fill(int i);
    void Lower(int i, int n, const Step& step);
    void Fold(const WayToPay& way);

    int Encode(int i, Rides rides) const;
    Rides Decode(int i, int n) const;
    std::size_t Index(int i, int u, int n) const { return at_[i] + std::size_t(n) * uWidth_[i] + u; }
    std::size_t FoldIndex(int j, int n) const { return foldAt_[j - horizon_.revision] + n; }
    bool Crosses(int from, int j) const;
    std::int64_t Least(int from, int j, int u, int n) const;
    Step DayStep(int i, int u, int n) const;
    Step PassStep(int i, int offer, const PassSpan& span, int u, int n) const;
    Step Best(int i, int u, int n) const;

    const Horizon& horizon_;
    bool countUncovered_;
    bool dayPriced_;
    DayPrice dayPrice_;
    bool folding_;
    // Of the rides from the revision in the divided month's n: one more than those that the days
    // from the revision before day i can bring, so that no n is spent on a state no plan reaches.
    std::vector<int> stride_;
    std::vector<std::size_t> at_;  // where day i's entries start
    std::vector<int> uWidth_;
    std::vector<int> nWidth_;
    std::vector<std::int64_t> least_;
    std::vector<std::size_t> foldAt_;  // where row revision + k's folded entries start
    std::vector<std::int64_t> folded_;
    std::vector<int> foldedU_;
    Step start_;  // after the held pass, or the first day
};

}  // namespace velmo::planner::detail
