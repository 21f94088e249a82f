#include "planner/plan.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "planner/travel_days.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Past any sum of up to 366 pass prices of 32 bits, and safe to add one more price to.
constexpr std::int64_t Unreachable = std::numeric_limits<std::int64_t>::max() / 4;
constexpr int MaxPlanDays = 366 + 1;
constexpr int MaxMonthDays = 31;

struct PassOffer {
    int months = 0;
    std::int64_t price = 0;
};

// The horizon's days, indexed 0 .. count - 1 from `start`.
struct Horizon {
    sys_days start;
    int count = 0;
    std::span<const bool> travels;  // the first `count` entries
    std::vector<int> monthOf;       // a number for each day's calendar month; count + 1 entries
    std::vector<int> remaining;     // travel days from day i to the end; count + 1 entries
    std::vector<PassOffer> offers;
    std::vector<std::array<int, PassPeriods.size()>> passEnd;  // [i][offer]: the day after the pass, at most `count`

    bool NewMonth(int from, int to) const { return to == count || monthOf[to] != monthOf[from]; }
};

Horizon MakeHorizon(const storage::RouteRecord& route, std::span<const bool> travels, sys_days start, int months)
{
    Horizon horizon;
    horizon.start = start;
    horizon.count = int((PeriodEnd(start, months) - start).count());
    horizon.travels = travels.first(std::min<std::size_t>(horizon.count, travels.size()));
    horizon.count = int(horizon.travels.size());
    for (int k : PassPeriods) {
        if (route.passPrice[k - 1] > 0)
            horizon.offers.push_back({k, route.passPrice[k - 1]});
    }
    horizon.monthOf.resize(horizon.count + 1);
    horizon.remaining.resize(horizon.count + 1);
    horizon.passEnd.resize(horizon.count);
    for (int i = horizon.count - 1; i >= 0; --i)
        horizon.remaining[i] = horizon.remaining[i + 1] + horizon.travels[i];
    for (int i = 0; i < horizon.count; ++i) {
        const sys_days day = start + days{i};
        const year_month_day date{day};
        horizon.monthOf[i] = int(date.year()) * 12 + int(unsigned(date.month()));
        for (std::size_t o = 0; o < horizon.offers.size(); ++o) {
            const auto end = (PeriodEnd(day, horizon.offers[o].months) - start).count();
            horizon.passEnd[i][o] = int(std::min<std::int64_t>(end, horizon.count));
        }
    }
    horizon.monthOf[horizon.count] = -1;
    return horizon;
}

// Preconditions: `way` is offered by `route`.
WideAmount Price(const WayToPay& way, const storage::RouteRecord& route, std::span<const std::int64_t> travelDays)
{
    PeriodResult scratch;
    scratch.months = 1;
    return *way.price(route, travelDays, scratch);
}

// The passes of a plan as the choice made on each day: -1 leaves the day to the per-ride way.
struct Choice {
    std::vector<PlannedPass> passes;
    std::vector<bool> uncovered;  // travel days that no pass covers
};

Choice MakeChoice(const Horizon& horizon, const std::vector<int>& passAt)
{
    Choice choice;
    choice.uncovered.assign(horizon.count, false);
    for (int i = 0; i < horizon.count;) {
        if (passAt[i] < 0) {
            choice.uncovered[i] = horizon.travels[i];
            ++i;
            continue;
        }
        const PassOffer& offer = horizon.offers[passAt[i]];
        choice.passes.push_back({horizon.start + days{i}, offer.months, offer.price});
        i = horizon.passEnd[i][passAt[i]];
    }
    return choice;
}

// For ways priced on the number of rides alone: least[i][u] = the least price of passes over days
// i .. end that leave exactly u travel days uncovered (0 <= u <= remaining[i]).
class ByCountTable {
public:
    explicit ByCountTable(const Horizon& horizon) : horizon_(horizon), rowAt_(horizon.count + 2)
    {
        for (int i = horizon.count; i >= 0; --i)
            rowAt_[i] = rowAt_[i + 1] + horizon.remaining[i] + 1;
        least_.resize(rowAt_[0]);
        Row(horizon.count)[0] = 0;
        for (int i = horizon.count - 1; i >= 0; --i)
            Fill(i);
    }

    std::int64_t At(int i, int u) const { return u <= horizon_.remaining[i] ? least_[rowAt_[i + 1] + u] : Unreachable; }

    // Returns: the choices on each day of a plan that leaves `u` travel days uncovered at the least
    // price of passes; a day is left to the per-ride way whenever that is as cheap.
    std::vector<int> Trace(int u) const
    {
        std::vector<int> passAt(horizon_.count, -1);
        for (int i = 0; i < horizon_.count;) {
            const int t = horizon_.travels[i];
            if (u >= t && At(i + 1, u - t) == At(i, u)) {
                u -= t;
                ++i;
                continue;
            }
            const int before = i;
            for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
                const int j = horizon_.passEnd[i][o];
                if (horizon_.offers[o].price + At(j, u) == At(i, u)) {
                    passAt[i] = int(o);
                    i = j;
                    break;
                }
            }
            // No branch gives the table's figure: a fault in the table, which must not hang the window.
            if (i == before)
                throw std::logic_error("plan: no choice gives the least price");
        }
        return passAt;
    }

private:
    std::int64_t* Row(int i) { return least_.data() + rowAt_[i + 1]; }
    const std::int64_t* Row(int i) const { return least_.data() + rowAt_[i + 1]; }

    void Fill(int i)
    {
        std::int64_t* row = Row(i);
        const std::int64_t* next = Row(i + 1);
        const int width = horizon_.remaining[i] + 1;
        const int t = horizon_.travels[i];
        // Left to the per-ride way: day i adds t uncovered travel days.
        if (t)
            row[0] = Unreachable;
        std::copy(next, next + horizon_.remaining[i + 1] + 1, row + t);
        for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
            const int j = horizon_.passEnd[i][o];
            const std::int64_t price = horizon_.offers[o].price;
            const std::int64_t* after = Row(j);
            const int reach = std::min(width, horizon_.remaining[j] + 1);
            for (int u = 0; u < reach; ++u)
                row[u] = std::min(row[u], price + after[u]);
        }
    }

    const Horizon& horizon_;
    std::vector<std::size_t> rowAt_;  // row i starts at rowAt_[i + 1]
    std::vector<std::int64_t> least_;
};

// For ways priced month by month: least[i][c] = the least cost of days i .. end, passes and
// per-ride cost together, when c travel days of day i's month before it are left uncovered.
class ByMonthTable {
public:
    ByMonthTable(const Horizon& horizon, const std::array<WideAmount, MaxMonthDays + 1>& monthCost)
        : horizon_(horizon), monthCost_(monthCost), least_(std::size_t(horizon.count + 1) * Width)
    {
        for (int i = horizon.count - 1; i >= 0; --i) {
            for (int c = 0; c < Width; ++c)
                least_[Index(i, c)] = Best(i, c).first;
        }
    }

    WideAmount Total() const { return horizon_.count == 0 ? 0 : least_[Index(0, 0)]; }

    std::vector<int> Trace() const
    {
        std::vector<int> passAt(horizon_.count, -1);
        int c = 0;
        for (int i = 0; i < horizon_.count;) {
            const int choice = Best(i, c).second;
            if (choice < 0) {
                c += horizon_.travels[i];
                if (horizon_.NewMonth(i, i + 1))
                    c = 0;
                ++i;
                continue;
            }
            passAt[i] = choice;
            const int j = horizon_.passEnd[i][choice];
            if (horizon_.NewMonth(i, j))
                c = 0;
            i = j;
        }
        return passAt;
    }

private:
    static constexpr int Width = MaxMonthDays + 1;

    std::size_t Index(int i, int c) const { return std::size_t(i) * Width + c; }

    // The cost from day j on, with c uncovered travel days in day i's month so far.
    WideAmount From(int i, int j, int c) const
    {
        if (horizon_.NewMonth(i, j))
            return monthCost_[c] + (j == horizon_.count ? 0 : least_[Index(j, 0)]);
        return least_[Index(j, c)];
    }

    // Returns: the least cost and the choice that gives it (-1: per ride; ties keep the earlier).
    std::pair<WideAmount, int> Best(int i, int c) const
    {
        const int left = std::min(c + int(horizon_.travels[i]), MaxMonthDays);
        std::pair<WideAmount, int> best{From(i, i + 1, left), -1};
        for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
            const WideAmount cost = horizon_.offers[o].price + From(i, horizon_.passEnd[i][o], c);
            if (cost < best.first)
                best = {cost, int(o)};
        }
        return best;
    }

    const Horizon& horizon_;
    const std::array<WideAmount, MaxMonthDays + 1>& monthCost_;
    std::vector<WideAmount> least_;
};

// Returns: for each day, what the uncovered rides up to its end cost together by `way`.
std::vector<WideAmount> RideCostSoFar(const Horizon& horizon, const storage::RouteRecord& route, const WayToPay& way,
                                      const std::vector<bool>& uncovered)
{
    std::vector<WideAmount> soFar(horizon.count);
    const std::vector<std::int64_t> starts = MonthStarts(horizon.start, horizon.count);
    std::vector<std::int64_t> counts;
    WideAmount cost = 0;
    for (std::size_t m = 0; m + 1 < starts.size(); ++m) {
        counts.push_back(0);
        for (std::int64_t i = starts[m]; i < starts[m + 1]; ++i) {
            if (uncovered[i]) {
                ++counts.back();
                cost = Price(way, route, counts);
            }
            soFar[i] = cost;
        }
    }
    return soFar;
}

CostSeries Cumulative(const Horizon& horizon, const std::vector<PlannedPass>& passes,
                      const std::vector<WideAmount>& rideCostSoFar)
{
    CostSeries series{{horizon.start, 0}};
    WideAmount passTotal = 0;
    auto nextPass = passes.begin();
    for (int i = 0; i < horizon.count; ++i) {
        const sys_days day = horizon.start + days{i};
        const WideAmount before = series.back().amount;
        if (nextPass != passes.end() && nextPass->first == day) {
            if (series.back().day != day)
                series.push_back({day, before});
            passTotal += nextPass->price;
            ++nextPass;
        }
        const WideAmount after = passTotal + (rideCostSoFar.empty() ? 0 : rideCostSoFar[i]);
        if (after != series.back().amount)
            series.push_back({day, after});
    }
    const sys_days last = horizon.start + days{std::max(horizon.count - 1, 0)};
    if (series.back().day != last)
        series.push_back({last, series.back().amount});
    return series;
}

std::vector<PlanRow> Rows(const Horizon& horizon, const Choice& choice, CostOption way,
                          const std::vector<WideAmount>& rideCostSoFar)
{
    std::vector<PlanRow> rows;
    auto addPerRide = [&](int from, int to) {
        if (from >= to)
            return;
        const WideAmount before = from == 0 ? 0 : rideCostSoFar[from - 1];
        const auto travel = std::count(horizon.travels.begin() + from, horizon.travels.begin() + to, true);
        rows.push_back(
            {horizon.start + days{from}, horizon.start + days{to - 1}, way, 0, travel, rideCostSoFar[to - 1] - before});
    };
    int day = 0;
    for (const PlannedPass& pass : choice.passes) {
        const int first = int((pass.first - horizon.start).count());
        addPerRide(day, first);
        const sys_days end = PeriodEnd(pass.first, pass.months);
        day = int(std::min<std::int64_t>((end - horizon.start).count(), horizon.count));
        const auto travel = std::count(horizon.travels.begin() + first, horizon.travels.begin() + day, true);
        rows.push_back({pass.first, end - days{1}, CostOption::Pass, pass.months, travel, pass.price});
    }
    addPerRide(day, horizon.count);
    return rows;
}

struct Candidate {
    std::vector<int> passAt;
    const WayToPay* way = nullptr;
    WideAmount total = 0;
};

// One candidate per per-ride way, each the least for its way; the earlier way keeps a tie.
Candidate Cheapest(const Horizon& horizon, const storage::RouteRecord& route)
{
    std::optional<Candidate> best;
    auto consider = [&](const WayToPay& way, WideAmount total, auto trace) {
        if (!best || total < best->total)
            best = Candidate{trace(), &way, total};
    };
    std::optional<ByCountTable> byCount;
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced == Priced::PerPeriod || !way.offered(route))
            continue;
        if (way.priced == Priced::AllTogether) {
            if (!byCount)
                byCount.emplace(horizon);
            // Leaving every day uncovered is always a plan, so some u is reachable.
            int bestU = -1;
            WideAmount least = 0;
            for (int u = 0; u <= horizon.remaining[0]; ++u) {
                const std::int64_t passes = byCount->At(0, u);
                if (passes >= Unreachable)
                    continue;
                const std::int64_t travelDays = u;
                const WideAmount total = passes + Price(way, route, {&travelDays, 1});
                if (bestU < 0 || total < least) {
                    least = total;
                    bestU = u;
                }
            }
            consider(way, least, [&] { return byCount->Trace(bestU); });
        } else {
            std::array<WideAmount, MaxMonthDays + 1> monthCost{};
            for (std::int64_t c = 0; c <= MaxMonthDays; ++c)
                monthCost[c] = Price(way, route, {&c, 1});
            const ByMonthTable byMonth(horizon, monthCost);
            consider(way, byMonth.Total(), [&] { return byMonth.Trace(); });
        }
    }
    return *best;
}

std::vector<SingleWay> Singles(const Horizon& horizon, const storage::RouteRecord& route)
{
    std::vector<SingleWay> singles;
    const sys_days end = horizon.start + days{horizon.count};
    for (const PassOffer& offer : horizon.offers) {
        std::vector<PlannedPass> passes;
        for (sys_days first = horizon.start; first < end; first = PeriodEnd(first, offer.months))
            passes.push_back({first, offer.months, offer.price});
        singles.push_back({CostOption::Pass,
                           offer.months,
                           WideAmount{offer.price} * std::ssize(passes),
                           Cumulative(horizon, passes, {})});
    }
    const std::vector<bool> all(horizon.travels.begin(), horizon.travels.end());
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced == Priced::PerPeriod || !way.offered(route))
            continue;
        const std::vector<WideAmount> soFar = RideCostSoFar(horizon, route, way, all);
        singles.push_back({way.option, 0, soFar.empty() ? 0 : soFar.back(), Cumulative(horizon, {}, soFar)});
    }
    return singles;
}

// Returns: the least round trips, up to the period's days, from which `way` costs at least the
// pass; the round trips spread evenly: trip n on day floor(n * days / trips).
std::optional<std::int64_t> LeastRoundTrips(const WayToPay& way, const storage::RouteRecord& route, sys_days start,
                                            int periodDays, std::int64_t price)
{
    const std::vector<std::int64_t> starts = MonthStarts(start, periodDays);
    std::vector<std::int64_t> counts(starts.size() - 1);
    for (std::int64_t trips = 0; trips <= periodDays; ++trips) {
        // Trips n with floor(n * days / trips) >= a are those from ceil(a * trips / days).
        auto from = [&](std::int64_t a) { return (a * trips + periodDays - 1) / periodDays; };
        for (std::size_t m = 0; m < counts.size(); ++m)
            counts[m] = from(starts[m + 1]) - from(starts[m]);
        if (Price(way, route, counts) >= price)
            return trips;
    }
    return std::nullopt;
}

std::vector<BreakEven> BreakEvens(const storage::RouteRecord& route, std::span<const bool> travels, sys_days start)
{
    std::vector<BreakEven> breakEvens;
    for (int k : PassPeriods) {
        const std::int64_t price = route.passPrice[k - 1];
        if (price <= 0)
            continue;
        BreakEven breakEven;
        breakEven.months = k;
        breakEven.price = price;
        const int periodDays = int((PeriodEnd(start, k) - start).count());
        const auto reach = std::min<std::size_t>(periodDays, travels.size());
        breakEven.firstPeriodRoundTrips = std::count(travels.begin(), travels.begin() + reach, true);
        for (const WayToPay& way : WaysToPay()) {
            if (way.option == CostOption::Ticket)
                breakEven.againstTickets = LeastRoundTrips(way, route, start, periodDays, price);
            if (way.option == CostOption::IcCard && way.offered(route))
                breakEven.againstIcCard = LeastRoundTrips(way, route, start, periodDays, price);
        }
        breakEvens.push_back(breakEven);
    }
    return breakEvens;
}

}  // namespace

int PlanDays(sys_days start, int months)
{
    months = std::clamp(months, 1, 12);
    return int(std::max(PeriodEnd(start, months) - start, PeriodEnd(start, 6) - start).count());
}

Plan PlanPurchases(const storage::RouteRecord& route, std::span<const bool> travels, sys_days start, int months)
{
    months = std::clamp(months, 1, 12);
    const Horizon horizon = MakeHorizon(route, travels, start, months);
    const Candidate cheapest = Cheapest(horizon, route);
    const Choice choice = MakeChoice(horizon, cheapest.passAt);
    const std::vector<WideAmount> soFar = RideCostSoFar(horizon, route, *cheapest.way, choice.uncovered);

    Plan plan;
    plan.passes = choice.passes;
    plan.perRideWay = cheapest.way->option;
    plan.perRideCost = Price(*cheapest.way, route, SumByMonth(choice.uncovered, start, horizon.count, [](bool day) {
        return std::int64_t{day};
    }));
    plan.perRideTravelDays = std::count(choice.uncovered.begin(), choice.uncovered.end(), true);
    plan.total = cheapest.total;
    plan.first = start;
    plan.end = start + days{horizon.count};
    plan.travelDays = horizon.remaining[0];
    plan.rows = Rows(horizon, choice, plan.perRideWay, soFar);
    plan.cumulative = Cumulative(horizon, plan.passes, soFar);
    plan.singles = Singles(horizon, route);
    for (std::size_t s = 1; s < plan.singles.size(); ++s) {
        if (plan.singles[s].total < plan.singles[plan.bestSingle].total)
            plan.bestSingle = s;
    }
    plan.saving = plan.singles[plan.bestSingle].total - plan.total;
    plan.breakEvens = BreakEvens(route, travels, start);
    return plan;
}

Plan CheapestPlan(const std::filesystem::path& dataDirectory, int route, sys_days start, int months)
{
    std::array<bool, MaxPlanDays> travels{};
    const auto dayCount = std::min(PlanDays(start, months), MaxPlanDays);
    ReadTravelDays(dataDirectory, start, std::span(travels).first(dayCount));
    return PlanPurchases(storage::ReadRoute(dataDirectory, route), std::span(travels).first(dayCount), start, months);
}

}  // namespace velmo::planner
