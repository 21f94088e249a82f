// The dynamic programme's table: filled from the horizon's last day back to its first, each entry
// the least over the steps out of its state.

#include "planner/plan_table.h"

#include <algorithm>
#include <stdexcept>

namespace velmo::planner::detail {

DayPrice TicketDayPrice(const Horizon& horizon)
{
    return {2 * std::int64_t{horizon.before.fare}, 2 * std::int64_t{horizon.after.fare}};
}

PlanTable::PlanTable(const Horizon& horizon, Uncovered uncovered, const WayToPay* fold, CountLimit limit)
    : PlanTable(horizon, uncovered, fold, limit, {})
{
}

PlanTable::PlanTable(const Horizon& horizon, DayPrice dayPrice)
    : PlanTable(horizon, Uncovered::DayPriced, nullptr, {}, dayPrice)
{
}

PlanTable::PlanTable(const Horizon& horizon, Uncovered uncovered, const WayToPay* fold, CountLimit limit,
                     DayPrice dayPrice)
    : horizon_(horizon),
      countUncovered_(uncovered == Uncovered::Counted),
      dayPriced_(uncovered == Uncovered::DayPriced),
      dayPrice_(dayPrice),
      folding_(fold && countUncovered_ && horizon.revision > 0 && horizon.revision < horizon.count)
{
    Shape(uncovered, limit);
    least_[at_[horizon.count]] = 0;  // past the last day: nothing left uncovered, every month settled
    for (int i = horizon.count - 1; i >= 0; --i) {
        if (folding_ && i == horizon.revision - 1)
            Fold(*fold);
        Fill(i);
    }
    start_ = {0, -1, 0, 0, 0};
    if (horizon.heldEnd > 0)
        start_ = PassStep(0, -1, horizon.held, 0, 0);
}

// Sets the widths of each row: u up to the travel days left (or the limit), n up to the IC rides
// that the days of the month before day i can bring.
void PlanTable::Shape(Uncovered uncovered, CountLimit limit)
{
    const Horizon& horizon = horizon_;
    const bool peakRides =
        horizon.icCard &&
        (horizon.heldOffPeak || std::any_of(horizon.offers.begin(), horizon.offers.end(), [](const PassOffer& offer) {
             return offer.offPeak;
         }));
    auto ridesOf = [&](int i) {
        if (!horizon.Travel(i))
            return 0;
        return uncovered != Uncovered::IcRides ? (peakRides && horizon.Peak(i) ? 1 : 0) : 2;
    };
    int beforeCap = 0;
    int afterCap = 0;
    for (int i = 0; i < horizon.count; ++i) {
        if (horizon.monthOf[i] == horizon.splitMonth)
            (horizon.Revised(i) ? afterCap : beforeCap) += ridesOf(i);
    }
    stride_.assign(horizon.count + 1, 1);
    at_.assign(horizon.count + 1, 0);
    uWidth_.assign(horizon.count + 1, 1);
    nWidth_.assign(horizon.count + 1, 1);
    std::size_t size = 0;
    int before = 0;  // IC rides that the days of the month before day i can bring
    int after = 0;   // and those of the divided month from the revision, before day i
    for (int i = 0; i <= horizon.count; ++i) {
        if (i > 0 && horizon.NewMonth(i - 1, i))
            before = 0;
        const int uncoveredDays = folding_ && i < horizon.revision
                                      ? horizon.remaining[i] - horizon.remaining[horizon.revision]
                                      : horizon.remaining[i];
        const int most = folding_ && i >= horizon.revision ? limit.after : limit.before;
        uWidth_[i] = countUncovered_ ? std::min(uncoveredDays, most) + 1 : 1;
        if (horizon.Split(i))
            stride_[i] = std::min(after, MaxMonthRides) + 1;
        nWidth_[i] = horizon.Split(i) ? (std::min(beforeCap, MaxMonthRides) + 1) * stride_[i]
                                      : std::min(before, MaxMonthRides) + 1;
        at_[i] = size;
        size += std::size_t(uWidth_[i]) * nWidth_[i];
        if (i < horizon.count)
            before += ridesOf(i);
        if (horizon.Split(i))
            after += ridesOf(i);
    }
    least_.assign(size, Unreachable);
}

inline int PlanTable::Encode(int i, Rides rides) const
{
    return horizon_.Split(i) ? rides.before * stride_[i] + rides.after : rides.before + rides.after;
}

inline Rides PlanTable::Decode(int i, int n) const
{
    return horizon_.Split(i) ? Rides{n / stride_[i], n % stride_[i]} : Rides{n, 0};
}

// Whether a step from day `from` to day j crosses into the rows whose uncovered days are folded.
inline bool PlanTable::Crosses(int from, int j) const
{
    return folding_ && from < horizon_.revision && j >= horizon_.revision;
}

// Returns: the least from day j on, for a step from day `from`; Unreachable for a state outside the table.
inline std::int64_t PlanTable::Least(int from, int j, int u, int n) const
{
    if (u < 0 || n >= nWidth_[j])
        return Unreachable;
    if (Crosses(from, j))
        return u == 0 ? folded_[FoldIndex(j, n)] : Unreachable;
    if (u >= uWidth_[j])
        return Unreachable;
    return least_[Index(j, u, n)];
}

// Returns: the step that leaves day i to the per-ride way, from IC rides n; its u is how many
// uncovered days it takes from u.
inline PlanTable::Step PlanTable::DayStep(int i, int u, int n) const
{
    Rides rides = Decode(i, n);
    const int t = horizon_.Travel(i);
    const std::int64_t fares = dayPriced_ ? t * (horizon_.Revised(i) ? dayPrice_.after : dayPrice_.before) : 0;
    if (!countUncovered_ && !dayPriced_)
        (horizon_.Revised(i) ? rides.after : rides.before) += 2 * t;
    const int left = countUncovered_ ? u - t : u;
    if (horizon_.NewMonth(i, i + 1))
        return {fares + horizon_.MonthCost(i, rides), -1, i + 1, left, 0};
    return {fares, -1, i + 1, left, Encode(i + 1, rides)};
}

// Returns: the step that buys `span` (offer `offer`) on day i, from IC rides n: the rides of the
// month it starts in are settled when that month ends inside it.
inline PlanTable::Step PlanTable::PassStep(int i, int offer, const PassSpan& span, int u, int n) const
{
    Rides rides = Decode(i, n);
    rides.before += span.first.before;
    rides.after += span.first.after;
    if (span.closesMonth)
        return {span.fixed + horizon_.MonthCost(i, rides), offer, span.end, u, Encode(span.end, span.carried)};
    return {span.fixed, offer, span.end, u, Encode(span.end, rides)};
}

// Lowers least[i][u][n] for every u to the step's cost plus the least from where it leads, the u
// there being u less the days the step leaves uncovered.
inline void PlanTable::Lower(int i, int n, const Step& step)
{
    if (step.n >= nWidth_[step.next])
        return;
    std::int64_t* row = least_.data() + Index(i, 0, n);
    const int width = uWidth_[i];
    const int shift = step.u;  // the step was made from u = 0
    if (Crosses(i, step.next)) {
        if (-shift >= 0 && -shift < width)
            row[-shift] = std::min(row[-shift], step.cost + folded_[FoldIndex(step.next, step.n)]);
        return;
    }
    const std::int64_t* next = least_.data() + Index(step.next, 0, step.n);
    const int to = std::min(width, uWidth_[step.next] - shift);
    for (int u = std::max(0, -shift); u < to; ++u)
        row[u] = std::min(row[u], step.cost + next[u + shift]);
}

// Sets least[i][u][n] for every u and n: the least over the steps out of each state.
void PlanTable::Fill(int i)
{
    const std::size_t offers = horizon_.offers.size();
    for (int n = 0; n < nWidth_[i]; ++n) {
        for (std::size_t o = 0; o <= offers; ++o)
            Lower(i, n, o == offers ? DayStep(i, 0, n) : PassStep(i, int(o), horizon_.passes[i][o], 0, n));
    }
}

// Prices the rows from the revision on, each u by `way` at the fares from the revision: the least
// over u, for each row and n, and the first u that gives it.
void PlanTable::Fold(const WayToPay& way)
{
    const int r = horizon_.revision;
    std::vector<std::int64_t> price(horizon_.remaining[r] + 1);
    for (std::int64_t u = 0; u < std::ssize(price); ++u)
        // A prepaid card of an absurd price can pass 2^63; far above the tickets' cost, it never wins.
        price[u] = std::int64_t(std::min<WideAmount>(horizon_.CountPrice(way, true, u), Unreachable / 4));
    foldAt_.assign(horizon_.count + 1 - r, 0);
    std::size_t size = 0;
    for (int j = r; j <= horizon_.count; ++j) {
        foldAt_[j - r] = size;
        size += nWidth_[j];
    }
    folded_.assign(size, Unreachable);
    foldedU_.assign(size, 0);
    for (int j = r; j <= horizon_.count; ++j) {
        for (int n = 0; n < nWidth_[j]; ++n) {
            const std::int64_t* costs = least_.data() + Index(j, 0, n);
            for (int u = uWidth_[j] - 1; u >= 0; --u) {
                if (Reached(costs[u]) && costs[u] + price[u] <= folded_[FoldIndex(j, n)]) {
                    folded_[FoldIndex(j, n)] = costs[u] + price[u];
                    foldedU_[FoldIndex(j, n)] = u;
                }
            }
        }
    }
}

// Returns: the least step from (i, u, n); ties keep the per-ride way, then the earlier offer.
PlanTable::Step PlanTable::Best(int i, int u, int n) const
{
    auto then = [&](Step step) {
        const std::int64_t after = Least(i, step.next, step.u, step.n);
        step.cost = Reached(after) ? step.cost + after : Unreachable;
        return step;
    };
    Step best = then(DayStep(i, u, n));
    for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
        const Step pass = then(PassStep(i, int(o), horizon_.passes[i][o], u, n));
        if (pass.cost < best.cost)
            best = pass;
    }
    return best;
}

std::int64_t PlanTable::Least(int u) const
{
    const std::int64_t after = Least(-1, start_.next, u, start_.n);
    return Reached(after) ? start_.cost + after : Unreachable;
}

std::vector<int> PlanTable::Trace(int u) const
{
    if (!Reached(Least(u)))
        throw std::logic_error("plan: no plan leaves that many days uncovered");
    std::vector<int> passAt(horizon_.count, -1);
    Step at{0, -1, start_.next, u, start_.n};
    if (Crosses(-1, at.next))
        at.u = foldedU_[FoldIndex(at.next, at.n)];
    while (at.next < horizon_.count) {
        const int i = at.next;
        Step step = Best(i, at.u, at.n);
        passAt[i] = step.offer;
        if (Crosses(i, step.next))
            step.u = foldedU_[FoldIndex(step.next, step.n)];
        at = step;
    }
    return passAt;
}

}  // namespace velmo::planner::detail
