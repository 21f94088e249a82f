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

// Past any sum of the prices and ride costs of a horizon, and safe to add a few more to.
constexpr std::int64_t Unreachable = std::numeric_limits<std::int64_t>::max() / 4;

// Whether a least cost is a plan: the table adds costs to Unreachable without checking (so that
// its rows fill in plain sweeps), which keeps any such sum far above half of it.
constexpr bool Reached(std::int64_t cost)
{
    return cost < Unreachable / 2;
}
constexpr int MaxPlanDays = 366 + 1;
constexpr int MaxMonthRides = 62;

struct PassOffer {
    int months = 0;
    std::int64_t price = 0;
    bool offPeak = false;
};

// What a pass bought on a day covers: where it ends, and the rides that its peak days leave to pay.
struct PassSpan {
    int end = 0;                  // the day after the pass, at most the horizon's count
    std::int64_t extra = 0;       // peak rides paid with tickets (a route without an IC card)
    int firstRides = 0;           // IC peak rides in the month of its first day
    bool closesMonth = false;     // the first day's month (or the horizon) ends inside the pass
    std::int64_t middleCost = 0;  // IC cost of the later months that end inside the pass
    int carried = 0;              // IC peak rides of the month of `end`, before it (when closesMonth)
};

// The horizon's days, indexed 0 .. count - 1 from `start`.
struct Horizon {
    sys_days start;
    int count = 0;
    std::vector<storage::Usage> days;
    std::vector<int> monthOf;      // a number for each day's calendar month; count + 1 entries
    std::vector<int> remaining;    // travel days from day i to the end; count + 1 entries
    std::vector<int> peaksBefore;  // peak days before day i; count + 1 entries
    std::vector<int> nextMonth;    // the first day of the month after day i's, at most count
    std::vector<PassOffer> offers;
    std::vector<std::array<PassSpan, 2 * PassPeriods.size()>> passes;  // [i][offer]
    bool icCard = false;
    std::array<std::int64_t, MaxMonthRides + 1> monthCost{};  // of a month's IC rides

    bool Travel(int i) const { return storage::IsTravel(days[i]); }
    bool Peak(int i) const { return IsPeak(days[i]); }
    bool NewMonth(int from, int to) const { return to == count || monthOf[to] != monthOf[from]; }
};

PassSpan SpanOf(const Horizon& horizon, const storage::RouteRecord& route, int i, const PassOffer& offer)
{
    PassSpan span;
    const auto end = (PeriodEnd(horizon.start + days{i}, offer.months) - horizon.start).count();
    span.end = int(std::min<std::int64_t>(end, horizon.count));
    if (!offer.offPeak) {
        // No rides inside: only whether the first day's month ends inside the pass matters.
        span.closesMonth = span.end == horizon.count || horizon.monthOf[span.end] != horizon.monthOf[i];
        return span;
    }
    const int peaks = horizon.peaksBefore[span.end] - horizon.peaksBefore[i];
    if (!horizon.icCard) {
        span.extra = std::int64_t{peaks} * route.fare;
        span.closesMonth = span.end == horizon.count || horizon.monthOf[span.end] != horizon.monthOf[i];
        return span;
    }
    // Month by month: each stretch from d to the end of its month or of the pass.
    int rides = 0;
    for (int d = i; d < span.end;) {
        const int to = std::min(horizon.nextMonth[d], span.end);
        rides = horizon.peaksBefore[to] - horizon.peaksBefore[d];
        if (to == horizon.nextMonth[d]) {
            if (span.closesMonth)
                span.middleCost += horizon.monthCost[rides];
            else
                span.firstRides = rides;
            span.closesMonth = true;
            rides = 0;
        }
        d = to;
    }
    if (span.closesMonth)
        span.carried = rides;
    else
        span.firstRides = rides;
    return span;
}

Horizon MakeHorizon(const storage::RouteRecord& route, std::span<const storage::Usage> usages, sys_days start,
                    int months)
{
    Horizon horizon;
    horizon.start = start;
    const auto count = (PeriodEnd(start, months) - start).count();
    horizon.days.assign(usages.begin(), usages.begin() + std::min<std::int64_t>(count, std::ssize(usages)));
    horizon.count = int(horizon.days.size());
    for (bool offPeak : {false, true}) {
        for (int k : PassPeriods) {
            const std::int64_t price = offPeak ? OffPeakPrice(route, k) : route.passPrice[k - 1];
            if (price > 0)
                horizon.offers.push_back({k, price, offPeak});
        }
    }
    horizon.icCard = route.icFare > 0;
    for (int n = 0; horizon.icCard && n <= MaxMonthRides; ++n)
        horizon.monthCost[n] = IcMonthCost(route, n);
    horizon.monthOf.resize(horizon.count + 1);
    horizon.remaining.resize(horizon.count + 1);
    for (int i = horizon.count - 1; i >= 0; --i)
        horizon.remaining[i] = horizon.remaining[i + 1] + horizon.Travel(i);
    for (int i = 0; i < horizon.count; ++i) {
        const year_month_day date{start + days{i}};
        horizon.monthOf[i] = int(date.year()) * 12 + int(unsigned(date.month()));
    }
    horizon.monthOf[horizon.count] = -1;
    horizon.peaksBefore.resize(horizon.count + 1);
    horizon.nextMonth.resize(horizon.count);
    for (int i = 0; i < horizon.count; ++i)
        horizon.peaksBefore[i + 1] = horizon.peaksBefore[i] + horizon.Peak(i);
    for (int i = horizon.count - 1; i >= 0; --i)
        horizon.nextMonth[i] = horizon.NewMonth(i, i + 1) ? i + 1 : horizon.nextMonth[i + 1];
    horizon.passes.resize(horizon.count);
    for (int i = 0; i < horizon.count; ++i) {
        for (std::size_t o = 0; o < horizon.offers.size(); ++o)
            horizon.passes[i][o] = SpanOf(horizon, route, i, horizon.offers[o]);
    }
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
    std::vector<bool> uncovered;    // travel days that no pass covers
    std::vector<bool> offPeakRide;  // peak days that an off-peak pass covers
};

Choice MakeChoice(const Horizon& horizon, const std::vector<int>& passAt)
{
    Choice choice;
    choice.uncovered.assign(horizon.count, false);
    choice.offPeakRide.assign(horizon.count, false);
    for (int i = 0; i < horizon.count;) {
        if (passAt[i] < 0) {
            choice.uncovered[i] = horizon.Travel(i);
            ++i;
            continue;
        }
        const PassOffer& offer = horizon.offers[passAt[i]];
        choice.passes.push_back({horizon.start + days{i}, offer.months, offer.price, offer.offPeak});
        const int end = horizon.passes[i][passAt[i]].end;
        for (; i < end; ++i)
            choice.offPeakRide[i] = offer.offPeak && horizon.Peak(i);
    }
    return choice;
}

// The dynamic programme: least[i][u][n] = the least cost of days i .. end (passes, the peak rides
// of off-peak passes, and the IC rides of each month from day i's on) when n IC rides of day i's
// month come before day i and u travel days of days i .. end are left uncovered. With `countUncovered`
// the per-ride way prices the uncovered days all together (afterwards, from u); without it, it is
// the IC card, whose uncovered days add two rides each to their month, and u is always 0.
class PlanTable {
public:
    PlanTable(const Horizon& horizon, bool countUncovered)
        : horizon_(horizon),
          countUncovered_(countUncovered),
          at_(horizon.count + 1),
          uWidth_(horizon.count + 1),
          nWidth_(horizon.count + 1)
    {
        const bool peakRides = horizon.icCard && std::any_of(horizon.offers.begin(),
                                                             horizon.offers.end(),
                                                             [](const PassOffer& offer) { return offer.offPeak; });
        std::size_t size = 0;
        int before = 0;  // IC rides that the days of the month before day i can bring
        for (int i = 0; i <= horizon.count; ++i) {
            if (i > 0 && horizon.NewMonth(i - 1, i))
                before = 0;
            uWidth_[i] = countUncovered ? horizon.remaining[i] + 1 : 1;
            nWidth_[i] = std::min(before, MaxMonthRides) + 1;
            at_[i] = size;
            size += std::size_t(uWidth_[i]) * nWidth_[i];
            if (i < horizon.count && horizon.Travel(i))
                before += countUncovered ? (peakRides && horizon.Peak(i) ? 1 : 0) : 2;
        }
        least_.assign(size, Unreachable);
        least_[at_[horizon.count]] = 0;  // past the last day: nothing left uncovered, every month settled
        for (int i = horizon.count - 1; i >= 0; --i) {
            for (int n = 0; n < nWidth_[i]; ++n)
                Fill(i, n);
        }
    }

    std::int64_t At(int i, int u, int n) const
    {
        if (u < 0 || u >= uWidth_[i] || n >= nWidth_[i])
            return Unreachable;
        return least_[Index(i, u, n)];
    }

    // Returns: the choices on each day of the least plan from day 0 that leaves `u` travel days
    // uncovered. Throws std::logic_error when the table holds no such plan.
    std::vector<int> Trace(int u) const
    {
        if (!Reached(At(0, u, 0)))
            throw std::logic_error("plan: no plan leaves that many days uncovered");
        std::vector<int> passAt(horizon_.count, -1);
        int n = 0;
        for (int i = 0; i < horizon_.count;) {
            const Step step = Best(i, u, n);
            passAt[i] = step.offer;
            i = step.next;
            u = step.u;
            n = step.n;
        }
        return passAt;
    }

private:
    struct Step {
        std::int64_t cost = Unreachable;
        int offer = -1;  // -1: the day is left to the per-ride way
        int next = 0;
        int u = 0;
        int n = 0;
    };

    // For each n, the entries of every u side by side, so that a row is filled in a few sweeps.
    std::size_t Index(int i, int u, int n) const { return at_[i] + std::size_t(n) * uWidth_[i] + u; }

    // Sets row[u] to min(row[u], cost + least[j][u + shift][n]) for each u, as Best does.
    void Improve(std::int64_t* row, int width, std::int64_t cost, int j, int shift, int n)
    {
        if (n >= nWidth_[j])
            return;
        const std::int64_t* next = least_.data() + Index(j, 0, n);
        const int from = std::max(0, -shift);
        const int to = std::min(width, uWidth_[j] - shift);
        for (int u = from; u < to; ++u)
            row[u] = std::min(row[u], cost + next[u + shift]);
    }

    // least[i][.][n]: Best for every u at once.
    void Fill(int i, int n)
    {
        std::int64_t* row = least_.data() + Index(i, 0, n);
        const int width = uWidth_[i];
        std::fill(row, row + width, Unreachable);
        const int t = horizon_.Travel(i);
        int next = countUncovered_ ? n : n + 2 * t;
        std::int64_t settled = 0;
        if (horizon_.NewMonth(i, i + 1) && next <= MaxMonthRides) {
            settled = horizon_.monthCost[next];
            next = 0;
        }
        Improve(row, width, settled, i + 1, countUncovered_ ? -t : 0, next);
        for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
            const PassStep pass = PassFrom(i, o, n);
            Improve(row, width, pass.cost, pass.end, 0, pass.carried);
        }
    }

    struct PassStep {
        std::int64_t cost = 0;  // up to the pass's end, rides of the months it closes included
        int end = 0;
        int carried = 0;  // IC rides of the month of `end`, before it
    };

    // Returns: offer o bought on day i, with n IC rides of day i's month before it.
    PassStep PassFrom(int i, std::size_t o, int n) const
    {
        const PassSpan& span = horizon_.passes[i][o];
        PassStep step{horizon_.offers[o].price + span.extra, span.end, n + span.firstRides};
        if (span.closesMonth) {
            step.cost += horizon_.monthCost[step.carried] + span.middleCost;
            step.carried = span.carried;
        }
        return step;
    }

    // Returns: `cost` plus the least from day j on, or Unreachable.
    std::int64_t Then(std::int64_t cost, int j, int u, int n) const
    {
        const std::int64_t after = At(j, u, n);
        return Reached(after) ? cost + after : Unreachable;
    }

    // Returns: the least step from (i, u, n); ties keep the per-ride way, then the earlier offer.
    Step Best(int i, int u, int n) const
    {
        const int t = horizon_.Travel(i);
        Step best{Unreachable, -1, i + 1, countUncovered_ ? u - t : u, countUncovered_ ? n : n + 2 * t};
        std::int64_t settled = 0;
        if (horizon_.NewMonth(i, i + 1) && best.n <= MaxMonthRides) {
            settled = horizon_.monthCost[best.n];
            best.n = 0;
        }
        best.cost = Then(settled, best.next, best.u, best.n);
        for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
            const PassStep pass = PassFrom(i, o, n);
            const std::int64_t cost = Then(pass.cost, pass.end, u, pass.carried);
            if (cost < best.cost)
                best = {cost, int(o), pass.end, u, pass.carried};
        }
        return best;
    }

    const Horizon& horizon_;
    bool countUncovered_;
    std::vector<std::size_t> at_;  // where day i's entries start
    std::vector<int> uWidth_;
    std::vector<int> nWidth_;
    std::vector<std::int64_t> least_;
};

// Returns: for each day, what the rides up to its end cost together: the uncovered rides by `way`
// and the peak rides of off-peak passes, each IC ride numbered within its month.
std::vector<WideAmount> RideCostSoFar(const Horizon& horizon, const storage::RouteRecord& route, const WayToPay& way,
                                      const Choice& choice)
{
    std::vector<WideAmount> soFar(horizon.count);
    const bool icWay = way.option == CostOption::IcCard;
    const std::vector<std::int64_t> starts = MonthStarts(horizon.start, horizon.count);
    std::int64_t uncovered = 0;
    WideAmount uncoveredCost = 0;
    WideAmount settled = 0;  // the IC rides of the months before, and tickets for peak rides
    for (std::size_t m = 0; m + 1 < starts.size(); ++m) {
        std::int64_t icRides = 0;
        for (std::int64_t i = starts[m]; i < starts[m + 1]; ++i) {
            if (choice.uncovered[i] && icWay)
                icRides += 2;
            if (choice.uncovered[i] && !icWay)
                uncoveredCost = Price(way, route, {&++uncovered, 1});
            if (choice.offPeakRide[i] && horizon.icCard)
                ++icRides;
            if (choice.offPeakRide[i] && !horizon.icCard)
                settled += route.fare;
            soFar[i] = settled + horizon.monthCost[icRides] + uncoveredCost;
        }
        settled += horizon.monthCost[icRides];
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

std::int64_t TravelDaysIn(const Horizon& horizon, int from, int to)
{
    return std::count_if(horizon.days.begin() + from, horizon.days.begin() + to, storage::IsTravel);
}

std::vector<PlanRow> Rows(const Horizon& horizon, const Choice& choice, CostOption way,
                          const std::vector<WideAmount>& rideCostSoFar)
{
    std::vector<PlanRow> rows;
    // The growth of the rides' cost over days from .. to - 1.
    auto growth = [&](int from, int to) {
        return rideCostSoFar[to - 1] - (from == 0 ? WideAmount{0} : rideCostSoFar[from - 1]);
    };
    auto addPerRide = [&](int from, int to) {
        if (from < to)
            rows.push_back({horizon.start + days{from},
                            horizon.start + days{to - 1},
                            way,
                            0,
                            TravelDaysIn(horizon, from, to),
                            growth(from, to)});
    };
    int day = 0;
    for (const PlannedPass& pass : choice.passes) {
        const int first = int((pass.first - horizon.start).count());
        addPerRide(day, first);
        const sys_days end = PeriodEnd(pass.first, pass.months);
        day = int(std::min<std::int64_t>((end - horizon.start).count(), horizon.count));
        rows.push_back({pass.first,
                        end - days{1},
                        pass.offPeak ? CostOption::OffPeakPass : CostOption::Pass,
                        pass.months,
                        TravelDaysIn(horizon, first, day),
                        pass.price + (pass.offPeak ? growth(first, day) : 0)});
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
    std::optional<PlanTable> byCount;
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced == Priced::PerPeriod || !way.offered(route))
            continue;
        if (way.priced == Priced::AllTogether) {
            if (!byCount)
                byCount.emplace(horizon, true);
            // Leaving every day uncovered is always a plan, so some u is reachable.
            int bestU = -1;
            WideAmount least = 0;
            for (int u = 0; u <= horizon.remaining[0]; ++u) {
                const std::int64_t passes = byCount->At(0, u, 0);
                if (!Reached(passes))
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
            const PlanTable byMonth(horizon, false);
            consider(way, byMonth.At(0, 0, 0), [&] { return byMonth.Trace(0); });
        }
    }
    return *best;
}

const WayToPay& TicketWay()
{
    const auto ways = WaysToPay();
    return *std::find_if(
        ways.begin(), ways.end(), [](const WayToPay& way) { return way.option == CostOption::Ticket; });
}

SingleWay SingleOf(const Horizon& horizon, const storage::RouteRecord& route, const WayToPay& way, const Choice& choice)
{
    const std::vector<WideAmount> soFar = RideCostSoFar(horizon, route, way, choice);
    WideAmount total = soFar.empty() ? 0 : soFar.back();
    for (const PlannedPass& pass : choice.passes)
        total += pass.price;
    return {way.option, 0, total, Cumulative(horizon, choice.passes, soFar)};
}

std::vector<SingleWay> Singles(const Horizon& horizon, const storage::RouteRecord& route)
{
    std::vector<SingleWay> singles;
    for (std::size_t o = 0; o < horizon.offers.size(); ++o) {
        std::vector<int> passAt(horizon.count, -1);
        for (int i = 0; i < horizon.count; i = horizon.passes[i][o].end)
            passAt[i] = int(o);
        SingleWay single = SingleOf(horizon, route, TicketWay(), MakeChoice(horizon, passAt));
        single.way = horizon.offers[o].offPeak ? CostOption::OffPeakPass : CostOption::Pass;
        single.months = horizon.offers[o].months;
        singles.push_back(std::move(single));
    }
    const std::vector<int> noPasses(horizon.count, -1);
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced != Priced::PerPeriod && way.offered(route))
            singles.push_back(SingleOf(horizon, route, way, MakeChoice(horizon, noPasses)));
    }
    return singles;
}

// Returns: `trips` spread evenly over the `periodDays` days from the first of `starts` (trip n on
// day floor(n * days / trips)), counted in each calendar month of `starts`.
std::vector<std::int64_t> SpreadByMonth(const std::vector<std::int64_t>& starts, std::int64_t trips,
                                        std::int64_t periodDays)
{
    // Trips n with floor(n * days / trips) >= a are those from ceil(a * trips / days).
    auto from = [&](std::int64_t a) { return (a * trips + periodDays - 1) / periodDays; };
    std::vector<std::int64_t> counts(starts.size() - 1);
    for (std::size_t m = 0; m < counts.size(); ++m)
        counts[m] = from(starts[m + 1]) - from(starts[m]);
    return counts;
}

// Returns: the least round trips, up to the period's days, from which `way` costs at least the
// pass; the round trips spread evenly.
std::optional<std::int64_t> LeastRoundTrips(const WayToPay& way, const storage::RouteRecord& route, sys_days start,
                                            int periodDays, std::int64_t price)
{
    const std::vector<std::int64_t> starts = MonthStarts(start, periodDays);
    for (std::int64_t trips = 0; trips <= periodDays; ++trips) {
        if (Price(way, route, SpreadByMonth(starts, trips, periodDays)) >= price)
            return trips;
    }
    return std::nullopt;
}

// Returns: the most peak rides, up to the period's days and spread evenly, for which the off-peak
// pass of `price` costs less than the regular pass of `regularPrice`.
std::optional<std::int64_t> MostPeakRides(const storage::RouteRecord& route, sys_days start, int periodDays,
                                          std::int64_t price, std::int64_t regularPrice)
{
    const std::vector<std::int64_t> starts = MonthStarts(start, periodDays);
    for (std::int64_t rides = 0; rides <= periodDays; ++rides) {
        if (price + PeakRidesCost(route, SpreadByMonth(starts, rides, periodDays)) >= regularPrice)
            return rides == 0 ? std::nullopt : std::optional<std::int64_t>(rides - 1);
    }
    return periodDays;
}

std::vector<BreakEven> BreakEvens(const storage::RouteRecord& route, std::span<const storage::Usage> usages,
                                  sys_days start)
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
        const auto reach = std::min<std::size_t>(periodDays, usages.size());
        breakEven.firstPeriodRoundTrips = std::count_if(usages.begin(), usages.begin() + reach, storage::IsTravel);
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

std::vector<OffPeakBreakEven> OffPeakBreakEvens(const storage::RouteRecord& route, sys_days start)
{
    std::vector<OffPeakBreakEven> breakEvens;
    for (int k : PassPeriods) {
        const std::int64_t price = OffPeakPrice(route, k);
        const std::int64_t regularPrice = route.passPrice[k - 1];
        if (price <= 0 || regularPrice <= 0)
            continue;
        const int periodDays = int((PeriodEnd(start, k) - start).count());
        breakEvens.push_back({k, price, regularPrice, MostPeakRides(route, start, periodDays, price, regularPrice)});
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
    std::vector<storage::Usage> usages(travels.size());
    std::transform(travels.begin(), travels.end(), usages.begin(), [](bool travel) {
        return travel ? storage::Usage::Travelled : storage::Usage::NotTravelled;
    });
    return PlanPurchases(route, usages, start, months);
}

Plan PlanPurchases(const storage::RouteRecord& route, std::span<const storage::Usage> usages, sys_days start,
                   int months)
{
    months = std::clamp(months, 1, 12);
    const Horizon horizon = MakeHorizon(route, usages, start, months);
    const Candidate cheapest = Cheapest(horizon, route);
    const Choice choice = MakeChoice(horizon, cheapest.passAt);
    const std::vector<WideAmount> soFar = RideCostSoFar(horizon, route, *cheapest.way, choice);

    Plan plan;
    plan.passes = choice.passes;
    plan.perRideWay = cheapest.way->option;
    plan.perRideCost = soFar.empty() ? 0 : soFar.back();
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
    plan.breakEvens = BreakEvens(route, usages, start);
    plan.offPeakBreakEvens = OffPeakBreakEvens(route, start);
    return plan;
}

Plan CheapestPlan(const std::filesystem::path& dataDirectory, int route, sys_days start, int months)
{
    std::array<storage::Usage, MaxPlanDays> usages{};
    const auto dayCount = std::min(PlanDays(start, months), MaxPlanDays);
    ReadDayUsages(dataDirectory, start, std::span(usages).first(dayCount));
    return PlanPurchases(storage::ReadRoute(dataDirectory, route), std::span(usages).first(dayCount), start, months);
}

Plan CheapestPlan(const std::filesystem::path& dataDirectory, const PlanRequest& request)
{
    // TODO held pass, fare revision and last day
    return CheapestPlan(dataDirectory, request.route, request.start, request.months);
}

}  // namespace velmo::planner
