#include "planner/plan.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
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

// A pass bought for a day, as the tables step over it: what it costs, where it ends, and the
// rides that its peak days leave to pay. (Kept small: every table reads every one.)
struct PassSpan {
    std::int64_t fixed = 0;    // price less refund, peak rides paid with tickets, IC months closed after the first
    int end = 0;               // the day after the pass, at most the horizon's count
    bool closesMonth = false;  // the first day's month (or the horizon) ends inside the pass
    Rides first;               // IC peak rides in the month of its first day
    Rides carried;             // IC peak rides of the month of `end`, before it (when closesMonth)
};

// What a pass bought for a day costs, as the plan lists it.
struct PassBought {
    std::int64_t price = 0;   // as bought: before the revision or after it
    std::int64_t refund = 0;  // when it runs past the last day
};

// The horizon's days, indexed 0 .. count - 1 from `start`, and the prices that hold on them.
struct Horizon {
    sys_days start;
    int count = 0;
    std::vector<storage::Usage> days;
    storage::RouteRecord before;  // the prices before the fare revision
    storage::RouteRecord after;   // and from it; the same when the route has none
    std::optional<sys_days> revisionDay;
    sys_days today;       // the day the plan is made
    int revision = 0;     // the index of the revision's first day, within 0 .. count (count: none)
    int splitMonth = -2;  // the number of the calendar month that the revision divides; -2: none
    int heldEnd = 0;      // the day after the held pass, within 0 .. count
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
    std::vector<PassOffer> offers;
    std::vector<std::array<PassSpan, 2 * PassPeriods.size()>> passes;    // [i][offer]
    std::vector<std::array<PassBought, 2 * PassPeriods.size()>> bought;  // [i][offer]
    bool icCard = false;
    std::array<std::int64_t, MonthRideSlots> monthCostBefore{};  // of a month's IC rides
    std::array<std::int64_t, MonthRideSlots> monthCostAfter{};
    std::vector<std::int64_t> splitCost;  // of the divided month: [before * MonthRideSlots + after]
    int splitBefore = 0;                  // the most rides that splitCost holds before the revision
    int splitAfter = 0;                   // and from it
    // What each way priced all together costs for 0 .. the travel days before the revision at
    // their fares ([0]) and for 0 .. those from it at theirs ([1]); filled when first asked, as the
    // plan asks for the same counts again and again. One entry per way to pay.
    mutable std::vector<std::array<std::vector<WideAmount>, 2>> countPrices;

    // Returns: what `way` costs for 0 .. the travel days before the revision at the fares before
    // it, or for 0 .. those from it at the fares from it. Preconditions: `way` is offered.
    std::span<const WideAmount> CountPrices(const WayToPay& way, bool revised) const;
    WideAmount CountPrice(const WayToPay& way, bool revised, std::int64_t travelDays) const
    {
        return CountPrices(way, revised)[travelDays];
    }

    bool Travel(int i) const { return storage::IsTravel(days[i]); }
    bool Peak(int i) const { return IsPeak(days[i]); }
    bool NewMonth(int from, int to) const { return to == count || monthOf[to] != monthOf[from]; }
    bool Revised(int i) const { return i >= revision; }
    const storage::RouteRecord& RouteOn(int i) const { return Revised(i) ? after : before; }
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
    Rides PeaksIn(int from, int to) const
    {
        const int cut = std::clamp(revision, from, to);
        return {peaksBefore[cut] - peaksBefore[from], peaksBefore[to] - peaksBefore[cut]};
    }
};

// Sets `span` to the pass from day i to `end`. Written in place: a span returned by value was
// copied in wide loads from parts just stored, which stalls, for every day and offer.
void SetSpan(PassSpan& span, const Horizon& horizon, int i, int end, bool offPeak, std::int64_t price,
             std::int64_t refund)
{
    span = {};
    span.end = end;
    span.fixed = price - refund;
    if (!offPeak || !horizon.icCard) {
        if (offPeak)
            span.fixed += horizon.peakFaresBefore[end] - horizon.peakFaresBefore[i];
        // No IC rides inside: only whether the first day's month ends inside the pass matters.
        span.closesMonth = end == horizon.count || horizon.monthOf[end] != horizon.monthOf[i];
        return;
    }
    // The rides of its first month, the months it covers whole, and those of its last month.
    const int firstEnd = horizon.nextMonth[i];
    if (firstEnd > end) {
        span.first = horizon.PeaksIn(i, end);
        return;
    }
    span.first = horizon.PeaksIn(i, firstEnd);
    span.closesMonth = true;
    const int last = end == horizon.count ? end : horizon.monthStart[end];
    span.fixed += horizon.monthsFrom[firstEnd] - horizon.monthsFrom[last];
    span.carried = horizon.PeaksIn(last, end);
}

std::int64_t PassPrice(const storage::RouteRecord& prices, int months, bool offPeak)
{
    return offPeak ? OffPeakPrice(prices, months) : prices.passPrice[months - 1];
}

// The ends of the periods of 1 .. 6 months from the days of one calendar month, without working
// out the calendar for each: PeriodEnd of the month's 1st gives the first day of each end month,
// and a day that the end month lacks moves, as in PeriodEnd, to the first day after it.
class MonthPeriodEnds {
public:
    explicit MonthPeriodEnds(sys_days day)
    {
        const year_month_day date{day};
        first_ = date.year() / date.month() / 1;
        for (int k = 1; k < std::ssize(ends_); ++k)
            ends_[k] = PeriodEnd(first_, k);
    }

    // Returns: whether `day` lies in the month.
    bool Holds(sys_days day) const { return day >= first_ && day < ends_[1]; }

    // Returns: PeriodEnd(day, months). Preconditions: Holds(day); 1 <= months <= 6.
    sys_days End(sys_days day, int months) const
    {
        return ends_[months] + std::min(day - first_, ends_[months + 1] - ends_[months]);
    }

private:
    sys_days first_;
    std::array<sys_days, PassPeriods.back() + 2> ends_;  // [k]: PeriodEnd of the 1st for k months
};

// Sets horizon.splitCost[b][a]: what the IC rides of the divided month cost when b of them come
// before the revision day (at the fare before it) and a from it, each earning by the same rule.
void PriceDividedMonth(Horizon& horizon, int beforeCap, int afterCap)
{
    horizon.splitBefore = beforeCap;
    horizon.splitAfter = afterCap;
    horizon.splitCost.assign(std::size_t(MonthRideSlots) * MonthRideSlots, 0);
    std::array<std::int64_t, MonthRideSlots + 1> before{};  // the first k rides at the old fare
    std::array<std::int64_t, MonthRideSlots + 1> after{};   // rides k + 1 .. n at the new fare
    std::array<std::int64_t, MonthRideSlots> earnings{};    // of ride k + 1 of the n
    for (int n = 0; n <= std::min(beforeCap + afterCap, MaxMonthRides); ++n) {
        // Only the splits that the caps allow: b from low to high.
        const int low = std::max(0, n - afterCap);
        const int high = std::min(n, beforeCap);
        IcRideEarnings(horizon.before, n, std::span(earnings).first(high));
        for (int k = 1; k <= high; ++k)
            before[k] = before[k - 1] + horizon.before.icFare - earnings[k - 1];
        IcRideEarnings(horizon.after, n, std::span(earnings).first(n));
        after[n] = 0;
        for (int k = n; k > low; --k)
            after[k - 1] = after[k] + horizon.after.icFare - earnings[k - 1];
        for (int b = low; b <= high; ++b)
            horizon.splitCost[std::size_t(b) * MonthRideSlots + (n - b)] = before[b] + after[b];
    }
}

// `end`: the first day after the horizon; `refunds`: whether a pass running past it is refunded.
Horizon MakeHorizon(const storage::RouteRecord& route, std::span<const storage::Usage> usages, sys_days start,
                    sys_days end, bool refunds, const std::optional<HeldPass>& held, sys_days today)
{
    Horizon horizon;
    horizon.start = start;
    horizon.today = today;
    const auto count = (end - start).count();
    horizon.days.assign(usages.begin(), usages.begin() + std::min<std::int64_t>(count, std::ssize(usages)));
    horizon.count = int(horizon.days.size());
    horizon.before = route;
    horizon.after = RevisedRoute(route);
    horizon.revisionDay = RevisionDay(route);
    horizon.revision = horizon.revisionDay
                           ? int(std::clamp<std::int64_t>((*horizon.revisionDay - start).count(), 0, horizon.count))
                           : horizon.count;
    for (bool offPeak : {false, true}) {
        for (int k : PassPeriods) {
            if (PassPrice(route, k, offPeak) > 0)
                horizon.offers.push_back({k, offPeak});
        }
    }
    horizon.icCard = route.icFare > 0;
    horizon.countPrices.resize(WaysToPay().size());
    for (int n = 0; horizon.icCard && n <= MaxMonthRides; ++n)
        horizon.monthCostBefore[n] = IcMonthCost(horizon.before, n);
    horizon.monthCostAfter = horizon.monthCostBefore;
    for (int n = 0; horizon.icCard && horizon.revisionDay && n <= MaxMonthRides; ++n)
        horizon.monthCostAfter[n] = IcMonthCost(horizon.after, n);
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
    horizon.peakFaresBefore.resize(horizon.count + 1);
    horizon.nextMonth.resize(horizon.count);
    for (int i = 0; i < horizon.count; ++i) {
        horizon.peaksBefore[i + 1] = horizon.peaksBefore[i] + horizon.Peak(i);
        horizon.peakFaresBefore[i + 1] = horizon.peakFaresBefore[i] + (horizon.Peak(i) ? horizon.RouteOn(i).fare : 0);
    }
    for (int i = horizon.count - 1; i >= 0; --i)
        horizon.nextMonth[i] = horizon.NewMonth(i, i + 1) ? i + 1 : horizon.nextMonth[i + 1];
    const int r = horizon.revision;
    if (horizon.icCard && r > 0 && r < horizon.count && horizon.monthOf[r - 1] == horizon.monthOf[r]) {
        horizon.splitMonth = horizon.monthOf[r];
        // Up to two rides a travel day on each side of the revision day.
        int beforeCap = 0;
        int afterCap = 0;
        for (int i = 0; i < horizon.count; ++i) {
            if (horizon.monthOf[i] == horizon.splitMonth)
                (i < r ? beforeCap : afterCap) += 2 * horizon.Travel(i);
        }
        PriceDividedMonth(horizon, std::min(beforeCap, MaxMonthRides), std::min(afterCap, MaxMonthRides));
    }
    horizon.monthStart.resize(horizon.count + 1, horizon.count);
    for (int i = 0; i < horizon.count; ++i)
        horizon.monthStart[i] = i > 0 && !horizon.NewMonth(i - 1, i) ? horizon.monthStart[i - 1] : i;
    horizon.monthsFrom.assign(horizon.count + 1, 0);
    for (int i = horizon.count - 1; horizon.icCard && i >= 0; --i) {
        if (horizon.monthStart[i] == i) {
            const int next = horizon.nextMonth[i];
            horizon.monthsFrom[i] = horizon.MonthCost(i, horizon.PeaksIn(i, next)) + horizon.monthsFrom[next];
        }
    }
    if (held && held->through >= start) {
        horizon.heldEnd = int(std::min<std::int64_t>((held->through - start).count() + 1, horizon.count));
        horizon.heldOffPeak = held->offPeak;
        SetSpan(horizon.held, horizon, 0, horizon.heldEnd, held->offPeak, 0, 0);
    }
    // Each offer's price, and the 1- and 3-month prices its refund charges, from either price list.
    struct OfferPrices {
        std::int64_t price = 0;
        std::int64_t oneMonth = 0;
        std::int64_t threeMonths = 0;
    };
    std::array<std::array<OfferPrices, 2 * PassPeriods.size()>, 2> offerPrices;
    for (int list = 0; list < 2; ++list) {
        const storage::RouteRecord& prices = list == 0 ? horizon.before : horizon.after;
        for (std::size_t o = 0; o < horizon.offers.size(); ++o) {
            const PassOffer& offer = horizon.offers[o];
            offerPrices[list][o] = {PassPrice(prices, offer.months, offer.offPeak),
                                    PassPrice(prices, 1, offer.offPeak),
                                    PassPrice(prices, 3, offer.offPeak)};
        }
    }
    horizon.passes.resize(horizon.count);
    horizon.bought.resize(horizon.count);
    std::optional<MonthPeriodEnds> monthEnds;
    for (int i = 0; i < horizon.count; ++i) {
        const sys_days first = start + days{i};
        // As BoughtBeforeRevision, without finding the revision day again for every day.
        const bool oldPrices =
            !horizon.revisionDay || std::max(first - days{PassSaleDaysAhead}, today) < *horizon.revisionDay;
        const auto& prices = offerPrices[oldPrices ? 0 : 1];
        if (!monthEnds || !monthEnds->Holds(first))
            monthEnds.emplace(first);
        auto endOf = [&](int k) { return monthEnds->End(first, k); };
        for (std::size_t o = 0; o < horizon.offers.size(); ++o) {
            const PassOffer& offer = horizon.offers[o];
            const std::int64_t price = prices[o].price;
            const auto passEnd = (endOf(offer.months) - start).count();
            std::int64_t refund = 0;
            // MonthsUsed through the refund day, which the pass's own end passes.
            int used = 1;
            while (refunds && passEnd > horizon.count && endOf(used) <= start + days{horizon.count})
                ++used;
            if (refunds && passEnd > horizon.count)
                refund = PassRefund(offer.months, used, price, prices[o].oneMonth, prices[o].threeMonths);
            SetSpan(horizon.passes[i][o],
                    horizon,
                    i,
                    int(std::min<std::int64_t>(passEnd, horizon.count)),
                    offer.offPeak,
                    price,
                    refund);
            horizon.bought[i][o] = {price, refund};
        }
    }
    return horizon;
}

std::span<const WideAmount> Horizon::CountPrices(const WayToPay& way, bool revised) const
{
    std::vector<WideAmount>& prices = countPrices[&way - WaysToPay().data()][revised];
    if (prices.empty()) {
        const std::int64_t most = revised ? remaining[revision] : remaining[0] - remaining[revision];
        prices.resize(most + 1);
        // Price's work without its fresh scratch each time: a way's price depends on its count alone.
        PeriodResult scratch;
        scratch.months = 1;
        for (std::int64_t u = 0; u <= most; ++u)
            prices[u] = *way.price(revised ? after : before, {&u, 1}, scratch);
    }
    return prices;
}

// LowerBy for long rows: vectorised, and built again for processors with wider vector units
// (picked when the program loads).
[[gnu::target_clones("avx2", "default"), gnu::optimize("O3")]] void LowerByWide(std::int64_t* __restrict row,
                                                                                const std::int64_t* __restrict next,
                                                                                std::int64_t cost, int width)
{
    for (int k = 0; k < width; ++k)
        row[k] = std::min(row[k], cost + next[k]);
}

// Sets row[k] to min(row[k], cost + next[k]) for k in 0 .. width - 1: the tables' inner loop.
// Most rows are a few entries wide, for which the call to the vectorised loop costs more than
// the loop.
inline void LowerBy(std::int64_t* row, const std::int64_t* next, std::int64_t cost, int width)
{
    if (width >= 16) {
        LowerByWide(row, next, cost, width);
        return;
    }
    for (int k = 0; k < width; ++k)
        row[k] = std::min(row[k], cost + next[k]);
}

// The passes of a plan as the choice made on each day: -1 leaves the day to the per-ride way.
struct Choice {
    std::vector<PlannedPass> passes;
    // Bytes rather than bits: read day by day for every single way.
    std::vector<char> uncovered;    // travel days that no pass covers
    std::vector<char> offPeakRide;  // peak days that an off-peak pass covers
};

PlannedPass PassOn(const Horizon& horizon, int i, int offer)
{
    const PassBought& bought = horizon.bought[i][offer];
    const PassOffer& kind = horizon.offers[offer];
    return {horizon.start + days{i}, kind.months, bought.price, kind.offPeak, bought.refund};
}

Choice MakeChoice(const Horizon& horizon, const std::vector<int>& passAt)
{
    Choice choice;
    choice.uncovered.assign(horizon.count, 0);
    choice.offPeakRide.assign(horizon.count, 0);
    for (int i = 0; i < horizon.heldEnd; ++i)
        choice.offPeakRide[i] = horizon.heldOffPeak && horizon.Peak(i);
    for (int i = horizon.heldEnd; i < horizon.count;) {
        if (passAt[i] < 0) {
            choice.uncovered[i] = horizon.Travel(i);
            ++i;
            continue;
        }
        const PassOffer& offer = horizon.offers[passAt[i]];
        const PassSpan& span = horizon.passes[i][passAt[i]];
        choice.passes.push_back(PassOn(horizon, i, passAt[i]));
        for (; i < span.end; ++i)
            choice.offPeakRide[i] = offer.offPeak && horizon.Peak(i);
    }
    return choice;
}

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

DayPrice TicketDayPrice(const Horizon& horizon)
{
    return {2 * std::int64_t{horizon.before.fare}, 2 * std::int64_t{horizon.after.fare}};
}

// The most uncovered days that a count table keeps: before the revision (or in all, when the
// table does not fold) and from it.
struct CountLimit {
    int before = std::numeric_limits<int>::max();
    int after = std::numeric_limits<int>::max();
};

// The dynamic programme: least[i][u][n] = the least cost of days i .. end (passes, the peak rides
// of off-peak passes, and the IC rides of each month from day i's on) when the IC rides of day i's
// month before day i are n (in the month that the revision divides, from its day on: n encodes the
// rides before it and from it) and u travel days of days i .. end are left uncovered. Only with
// Uncovered::Counted does u count (else it is always 0) and the per-ride way price the uncovered
// days all together, afterwards. Such a way prices the days before a revision and those from it
// apart: given that way (`fold`), the table adds the price of the uncovered days from the revision
// at the rows where a plan crosses it, and u before the revision counts the days before it alone.
class PlanTable {
public:
    // `limit`: with Uncovered::Counted, the most uncovered days that the table keeps: it holds
    // no plan that leaves more.
    PlanTable(const Horizon& horizon, Uncovered uncovered, const WayToPay* fold = nullptr, CountLimit limit = {})
        : PlanTable(horizon, uncovered, fold, limit, {})
    {
    }

    // Each uncovered travel day priced at `dayPrice`.
    PlanTable(const Horizon& horizon, DayPrice dayPrice)
        : PlanTable(horizon, Uncovered::DayPriced, nullptr, {}, dayPrice)
    {
    }

private:
    PlanTable(const Horizon& horizon, Uncovered uncovered, const WayToPay* fold, CountLimit limit, DayPrice dayPrice)
        : horizon_(horizon),
          countUncovered_(uncovered == Uncovered::Counted),
          dayPriced_(uncovered == Uncovered::DayPriced),
          dayPrice_(dayPrice),
          folding_(fold && countUncovered_ && horizon.revision > 0 && horizon.revision < horizon.count),
          at_(horizon.count + 1),
          uWidth_(horizon.count + 1),
          nWidth_(horizon.count + 1)
    {
        const bool peakRides =
            horizon.icCard && (horizon.heldOffPeak ||
                               std::any_of(horizon.offers.begin(), horizon.offers.end(), [](const PassOffer& offer) {
                                   return offer.offPeak;
                               }));
        // The IC rides that each day can bring to its month.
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
        // Not cleared: each row is filled whole before a row before it reads it.
        least_ = std::make_unique_for_overwrite<std::int64_t[]>(size);
        least_[at_[horizon.count]] = 0;  // past the last day: nothing left uncovered, every month settled
        FillFrom(horizon.count - 1, fold);
        if (horizon.heldEnd > 0)
            start_ = Through(0, horizon.held, 0);
        else
            start_ = {0, 0, 0};
    }

public:
    // Prices the uncovered days from the revision by `way` instead: the rows from the revision
    // on do not depend on the way, so only those before it are filled again.
    void Refold(const WayToPay& way)
    {
        if (folding_)
            FillFrom(horizon_.revision - 1, &way);
    }

    // Returns: the least cost of a plan from the first day (the held pass's peak rides included)
    // that leaves `u` travel days uncovered (before the revision, when folding).
    std::int64_t Least(int u) const { return Then(start_.cost, -1, start_.end, u, start_.carried); }

    // Returns: the choices on each day of the least plan from the first day that leaves `u` travel
    // days uncovered. Throws std::logic_error when the table holds no such plan.
    std::vector<int> Trace(int u) const
    {
        if (!Reached(Least(u)))
            throw std::logic_error("plan: no plan leaves that many days uncovered");
        std::vector<int> passAt(horizon_.count, -1);
        int i = start_.end;
        int n = start_.carried;
        if (Crosses(-1, i))
            u = foldedU_[FoldIndex(i, n)];
        while (i < horizon_.count) {
            Step step = Best(i, u, n);
            passAt[i] = step.offer;
            if (Crosses(i, step.next))
                step.u = foldedU_[FoldIndex(step.next, step.n)];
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

    struct PassStep {
        std::int64_t cost = 0;  // up to the pass's end, rides of the months it closes included
        int end = 0;
        int carried = 0;  // IC rides of the month of `end`, before it
    };

    int Encode(int i, Rides rides) const
    {
        return horizon_.Split(i) ? rides.before * stride_[i] + rides.after : rides.before + rides.after;
    }
    Rides Decode(int i, int n) const { return horizon_.Split(i) ? Rides{n / stride_[i], n % stride_[i]} : Rides{n, 0}; }

    void FillFrom(int last, const WayToPay* fold)
    {
        for (int i = last; i >= 0; --i) {
            if (folding_ && i == horizon_.revision - 1)
                Fold(*fold);
            if (countUncovered_) {
                if (!FillCounted(i)) {
                    for (int n = 0; n < nWidth_[i]; ++n)
                        Fill(i, n);
                }
            } else if (!FillNarrow(i)) {
                FillNarrowEach(i);
            }
        }
    }

    // Fills row i of a table without u (one entry per n, side by side) in one pass per way out of
    // the day, as Fill does entry by entry. Returns false, having filled nothing, when a pass
    // from the day would end inside its first month (none does: a pass runs a month at least).
    bool FillNarrow(int i)
    {
        // A pass closes the month it starts in: what follows is the same for every n.
        FirstMonths firsts;
        const std::optional<std::size_t> distinct = PassesByFirstMonth(i, firsts);
        if (!distinct)
            return false;
        const int width = nWidth_[i];
        std::int64_t* row = least_.get() + at_[i];
        std::fill(row, row + width, Unreachable);
        if (horizon_.monthOf[i] == horizon_.splitMonth) {
            FillDivided(i, row, firsts, *distinct);
            return true;
        }
        const auto& monthCost = horizon_.Revised(i) ? horizon_.monthCostAfter : horizon_.monthCostBefore;
        // The day left to the per-ride way: its fares, or its IC rides added to the month's.
        const int t = horizon_.Travel(i);
        const std::int64_t fares = dayPriced_ ? t * DayPriceOn(i) : 0;
        const int rides = dayPriced_ ? 0 : 2 * t;
        const std::int64_t* next = least_.get() + at_[i + 1];
        if (horizon_.NewMonth(i, i + 1))
            LowerBy(row, monthCost.data() + rides, fares + next[0], width);
        else
            LowerBy(row, next + rides, fares, std::min(width, nWidth_[i + 1] - rides));
        for (std::size_t at = 0; at < *distinct; ++at)
            LowerBy(row, monthCost.data() + firsts[at].before + firsts[at].after, firsts[at].cost, width);
        return true;
    }

    // Passes from a day that bring the same IC rides to its month (all regular ones, all off-peak
    // ones) differ only in what they cost up to their end and after it: the least of that.
    // (No initialisers: a row's array is filled as far as it is read, and clearing it cost more.)
    struct FirstMonth {
        int before;  // the rides before the revision
        int after;   // and from it
        std::int64_t cost;
    };
    using FirstMonths = std::array<FirstMonth, 2 * PassPeriods.size()>;

    // Sets `firsts` to the passes from day i grouped by the rides of the day's month. Returns: the
    // number of groups; nothing when a pass ends inside that month.
    std::optional<std::size_t> PassesByFirstMonth(int i, FirstMonths& firsts) const
    {
        std::size_t distinct = 0;
        for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
            const PassSpan& span = horizon_.passes[i][o];
            if (!span.closesMonth)
                return std::nullopt;
            const int carried = Encode(span.end, span.carried);
            if (carried >= nWidth_[span.end])
                continue;
            const std::int64_t cost = span.fixed + least_[at_[span.end] + carried];
            std::size_t at = 0;
            while (at < distinct && (firsts[at].before != span.first.before || firsts[at].after != span.first.after))
                ++at;
            if (at == distinct)
                firsts[distinct++] = {span.first.before, span.first.after, cost};
            firsts[at].cost = std::min(firsts[at].cost, cost);
        }
        return distinct;
    }

    // FillNarrow for a row of the divided month, whose n holds the rides before the revision
    // (b) and, from the revision on, those from it (a).
    void FillDivided(int i, std::int64_t* row, const FirstMonths& firsts, std::size_t distinct)
    {
        const int stride = horizon_.Split(i) ? stride_[i] : 1;
        const int befores = nWidth_[i] / stride;
        const std::int64_t* monthCost = horizon_.splitCost.data();
        const int t = horizon_.Travel(i);
        const std::int64_t fares = dayPriced_ ? t * DayPriceOn(i) : 0;
        const int rides = dayPriced_ ? 0 : 2 * t;
        const bool revised = horizon_.Revised(i);
        const bool monthEnds = horizon_.NewMonth(i, i + 1);
        for (int b = 0; revised && b < befores; ++b) {
            // The day's rides join those from the revision: the next n follow side by side.
            if (monthEnds)
                LowerBy(row + b * stride,
                        monthCost + std::size_t(b) * MonthRideSlots + rides,
                        fares + least_[at_[i + 1]],
                        stride);
            else
                LowerBy(row + b * stride,
                        least_.get() + at_[i + 1] + b * stride_[i + 1] + rides,
                        fares,
                        std::min(stride, stride_[i + 1] - rides));
        }
        for (int b = 0; !revised && b < befores; ++b) {
            for (int a = 0; a < stride; ++a) {
                const Rides then{b + rides, a};
                std::int64_t& least = row[b * stride + a];
                if (monthEnds) {
                    least = std::min(
                        least,
                        fares + monthCost[std::size_t(then.before) * MonthRideSlots + then.after] + least_[at_[i + 1]]);
                    continue;
                }
                const int next = Encode(i + 1, then);
                if (next < nWidth_[i + 1])
                    least = std::min(least, fares + least_[at_[i + 1] + next]);
            }
        }
        for (std::size_t at = 0; at < distinct; ++at) {
            for (int b = 0; b < befores; ++b)
                LowerBy(row + b * stride,
                        monthCost + std::size_t(b + firsts[at].before) * MonthRideSlots + firsts[at].after,
                        firsts[at].cost,
                        stride);
        }
    }

    // Fills row i of the count table as Fill does for each n, with what every n shares worked out
    // once. Returns false, having filled nothing, for a row of the divided month, which Fill
    // handles.
    bool FillCounted(int i)
    {
        if (horizon_.monthOf[i] == horizon_.splitMonth)
            return false;
        struct Way {
            std::int64_t fixed;
            const std::int64_t* monthCost;  // from the rides of the first month
            const std::int64_t* then;       // null when the pass leads nowhere
            int width;                      // or, crossing into the folded rows, 0
        };
        std::array<Way, 2 * PassPeriods.size()> ways;
        const auto& monthCost = horizon_.Revised(i) ? horizon_.monthCostAfter : horizon_.monthCostBefore;
        const int width = uWidth_[i];
        for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
            const PassSpan& span = horizon_.passes[i][o];
            if (!span.closesMonth)
                return false;
            const int carried = Encode(span.end, span.carried);
            Way& way = ways[o];
            way = {span.fixed, monthCost.data() + span.first.before + span.first.after, nullptr, 0};
            if (carried >= nWidth_[span.end])
                continue;
            // A pass that crosses leaves nothing uncovered up to the revision: u = 0 alone.
            if (Crosses(i, span.end))
                way.then = folded_.data() + FoldIndex(span.end, carried);
            else
                way = {way.fixed,
                       way.monthCost,
                       least_.get() + Index(span.end, 0, carried),
                       std::min(width, uWidth_[span.end])};
        }
        // The day left to the per-ride way: one uncovered day fewer after it, when it is a travel day.
        const int t = horizon_.Travel(i);
        const bool monthEnds = horizon_.NewMonth(i, i + 1);
        const bool crosses = Crosses(i, i + 1);
        const int to = std::min(width, uWidth_[i + 1] + t);
        for (int n = 0; n < nWidth_[i]; ++n) {
            std::int64_t* row = least_.get() + Index(i, 0, n);
            std::fill(row, row + width, Unreachable);
            const int next = monthEnds ? 0 : n;
            const std::int64_t settled = monthEnds ? monthCost[n] : 0;
            if (next < nWidth_[i + 1] && crosses && t < width)
                row[t] = std::min(row[t], settled + folded_[FoldIndex(i + 1, next)]);
            else if (next < nWidth_[i + 1] && !crosses && to > t)
                LowerBy(row + t, least_.get() + Index(i + 1, 0, next), settled, to - t);
            for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
                const Way& way = ways[o];
                if (way.then && way.width == 0)
                    row[0] = std::min(row[0], way.fixed + way.monthCost[n] + *way.then);
                else if (way.then)
                    LowerBy(row, way.then, way.fixed + way.monthCost[n], way.width);
            }
        }
        return true;
    }

    // FillNarrow entry by entry, for a row that FillNarrow turns away.
    void FillNarrowEach(int i)
    {
        std::int64_t* row = least_.get() + at_[i];
        for (int n = 0; n < nWidth_[i]; ++n) {
            const auto [settled, next] = DayStep(i, n);
            std::int64_t least = Unreachable;
            if (next < nWidth_[i + 1])
                least = std::min(least, settled + least_[at_[i + 1] + next]);
            for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
                const PassStep pass = Through(i, horizon_.passes[i][o], n);
                if (pass.carried < nWidth_[pass.end])
                    least = std::min(least, pass.cost + least_[at_[pass.end] + pass.carried]);
            }
            row[n] = least;
        }
    }

    std::int64_t DayPriceOn(int i) const { return horizon_.Revised(i) ? dayPrice_.after : dayPrice_.before; }

    // Whether a step from day `from` to day j crosses into the rows whose uncovered days are folded.
    bool Crosses(int from, int j) const { return folding_ && from < horizon_.revision && j >= horizon_.revision; }

    std::size_t FoldIndex(int j, int n) const { return foldAt_[j - horizon_.revision] + n; }

    // For each n, the entries of every u side by side, so that a row is filled in a few sweeps.
    std::size_t Index(int i, int u, int n) const { return at_[i] + std::size_t(n) * uWidth_[i] + u; }

    // Returns: the least from day j on, for a step from day `from`.
    std::int64_t Least(int from, int j, int u, int n) const
    {
        if (u < 0 || n >= nWidth_[j])
            return Unreachable;
        if (Crosses(from, j))
            return u == 0 ? folded_[FoldIndex(j, n)] : Unreachable;
        if (u >= uWidth_[j])
            return Unreachable;
        return least_[Index(j, u, n)];
    }

    // The rows from the revision on, each u priced by `way` at the fares from the revision: the
    // least over u, for each row and n, and the u that gives it.
    void Fold(const WayToPay& way)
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
                const std::int64_t* costs = least_.get() + Index(j, 0, n);
                std::int64_t least = Unreachable;
                int first = -1;  // the first u that gives it
                for (int u = 0; u < uWidth_[j]; ++u) {
                    if (Reached(costs[u]) && costs[u] + price[u] < least) {
                        least = costs[u] + price[u];
                        first = u;
                    }
                }
                if (first < 0)
                    continue;
                folded_[FoldIndex(j, n)] = least;
                foldedU_[FoldIndex(j, n)] = first;
            }
        }
    }

    // Sets row[u] to min(row[u], cost + least[j][u + shift][n]) for each u, as Best does.
    void Improve(std::int64_t* row, int width, std::int64_t cost, int i, int j, int shift, int n)
    {
        if (n >= nWidth_[j])
            return;
        if (Crosses(i, j)) {
            const int u = -shift;
            if (u >= 0 && u < width)
                row[u] = std::min(row[u], cost + folded_[FoldIndex(j, n)]);
            return;
        }
        const std::int64_t* next = least_.get() + Index(j, 0, n);
        const int from = std::max(0, -shift);
        const int to = std::min(width, uWidth_[j] - shift);
        if (to - from == 1)
            row[from] = std::min(row[from], cost + next[from + shift]);
        else if (to > from)
            LowerBy(row + from, next + from + shift, cost, to - from);
    }

    // Returns: the day step from (i, n): its settled cost and the n of the next day.
    [[gnu::always_inline]] std::pair<std::int64_t, int> DayStep(int i, int n) const
    {
        Rides rides = Decode(i, n);
        const int t = horizon_.Travel(i);
        const std::int64_t fares = dayPriced_ ? t * DayPriceOn(i) : 0;
        if (!countUncovered_ && !dayPriced_)
            (horizon_.Revised(i) ? rides.after : rides.before) += 2 * t;
        if (horizon_.NewMonth(i, i + 1))
            return {fares + horizon_.MonthCost(i, rides), 0};
        return {fares, Encode(i + 1, rides)};
    }

    // least[i][.][n]: Best for every u at once.
    void Fill(int i, int n)
    {
        std::int64_t* row = least_.get() + Index(i, 0, n);
        const int width = uWidth_[i];
        std::fill(row, row + width, Unreachable);
        const int t = horizon_.Travel(i);
        const auto [settled, next] = DayStep(i, n);
        Improve(row, width, settled, i, i + 1, countUncovered_ ? -t : 0, next);
        for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
            const PassStep pass = Through(i, horizon_.passes[i][o], n);
            Improve(row, width, pass.cost, i, pass.end, 0, pass.carried);
        }
    }

    // Returns: the pass of `span` bought on day i, with IC rides n of day i's month before it.
    // Inlined: it runs for every pass offer on every row.
    [[gnu::always_inline]] PassStep Through(int i, const PassSpan& span, int n) const
    {
        // The common case, kept short: no divided month at either end.
        if (horizon_.monthOf[i] != horizon_.splitMonth && horizon_.monthOf[span.end] != horizon_.splitMonth) {
            const int rides = n + span.first.before + span.first.after;
            if (!span.closesMonth)
                return {span.fixed, span.end, rides};
            const auto& monthCost = horizon_.Revised(i) ? horizon_.monthCostAfter : horizon_.monthCostBefore;
            return {span.fixed + monthCost[rides], span.end, span.carried.before + span.carried.after};
        }
        return ThroughDivided(i, span, n);
    }

    PassStep ThroughDivided(int i, const PassSpan& span, int n) const
    {
        Rides rides = Decode(i, n);
        rides.before += span.first.before;
        rides.after += span.first.after;
        PassStep step{span.fixed, span.end, 0};
        if (span.closesMonth) {
            step.cost += horizon_.MonthCost(i, rides);
            step.carried = Encode(span.end, span.carried);
        } else {
            step.carried = Encode(span.end, rides);
        }
        return step;
    }

    // Returns: `cost` plus the least from day j on (for a step from day `from`), or Unreachable.
    std::int64_t Then(std::int64_t cost, int from, int j, int u, int n) const
    {
        const std::int64_t after = Least(from, j, u, n);
        return Reached(after) ? cost + after : Unreachable;
    }

    // Returns: the least step from (i, u, n); ties keep the per-ride way, then the earlier offer.
    Step Best(int i, int u, int n) const
    {
        const int t = horizon_.Travel(i);
        const auto [settled, next] = DayStep(i, n);
        Step best{Unreachable, -1, i + 1, countUncovered_ ? u - t : u, next};
        best.cost = Then(settled, i, best.next, best.u, best.n);
        for (std::size_t o = 0; o < horizon_.offers.size(); ++o) {
            const PassStep pass = Through(i, horizon_.passes[i][o], n);
            const std::int64_t cost = Then(pass.cost, i, pass.end, u, pass.carried);
            if (cost < best.cost)
                best = {cost, int(o), pass.end, u, pass.carried};
        }
        return best;
    }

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
    std::unique_ptr<std::int64_t[]> least_;
    std::vector<std::size_t> foldAt_;  // where row revision + k's folded entries start
    std::vector<std::int64_t> folded_;
    std::vector<int> foldedU_;
    PassStep start_;  // the held pass, or nothing
};

// Returns: for each day, what the rides up to its end cost together: the uncovered rides by `way`
// (before the revision and from it apart, at their fares) and the peak rides of off-peak passes,
// each IC ride numbered within its month.
std::vector<WideAmount> RideCostSoFar(const Horizon& horizon, const WayToPay& way, const Choice& choice)
{
    std::vector<WideAmount> soFar(horizon.count);
    const bool icWay = way.option == CostOption::IcCard;
    std::int64_t uncoveredBefore = 0;
    std::int64_t uncoveredAfter = 0;
    // The IC rides of the months before, tickets for peak rides, and the uncovered rides'
    // cost before the revision and from it.
    WideAmount settled = 0;
    WideAmount costBefore = 0;
    WideAmount costAfter = 0;
    Rides month;
    std::int64_t monthCost = 0;  // of `month`'s rides: it changes only with them
    WideAmount sum = 0;          // of them all
    // The way's prices by count, on either side of the revision where there are days.
    std::span<const WideAmount> pricesBefore;
    std::span<const WideAmount> pricesAfter;
    if (!icWay && horizon.revision > 0)
        pricesBefore = horizon.CountPrices(way, false);
    if (!icWay && horizon.revision < horizon.count)
        pricesAfter = horizon.CountPrices(way, true);
    for (int i = 0; i < horizon.count; ++i) {
        bool changed = i == 0;
        if (i > 0 && horizon.NewMonth(i - 1, i)) {
            settled += horizon.MonthCost(i - 1, month);
            month = {};
            changed = true;
        }
        const bool revised = horizon.Revised(i);
        int& icRides = revised ? month.after : month.before;
        if (choice.uncovered[i] && icWay) {
            icRides += 2;
            changed = true;
        }
        if (choice.uncovered[i] && !icWay && revised) {
            costAfter = pricesAfter[++uncoveredAfter];
            changed = true;
        }
        if (choice.uncovered[i] && !icWay && !revised) {
            costBefore = pricesBefore[++uncoveredBefore];
            changed = true;
        }
        if (choice.offPeakRide[i] && horizon.icCard) {
            ++icRides;
            changed = true;
        }
        if (choice.offPeakRide[i] && !horizon.icCard) {
            settled += horizon.RouteOn(i).fare;
            changed = true;
        }
        // Within a month the cost of its rides depends on them alone (the divided month has its
        // own table), so it is looked up, and the sum made, again only when something changes.
        if (changed) {
            monthCost = horizon.MonthCost(i, month);
            sum = settled + monthCost + costBefore + costAfter;
        }
        soFar[i] = sum;
    }
    return soFar;
}

CostSeries Cumulative(const Horizon& horizon, const std::vector<PlannedPass>& passes,
                      const std::vector<WideAmount>& rideCostSoFar)
{
    // At most a point a day, two a pass and three more: written in place, the rest cut off after.
    CostSeries series(horizon.count + 2 * passes.size() + 3);
    std::size_t size = 0;
    CostPoint back{horizon.start, 0};  // the last point written
    auto add = [&](sys_days day, WideAmount amount) {
        back = {day, amount};
        series[size++] = back;
    };
    add(horizon.start, 0);
    WideAmount passTotal = 0;
    WideAmount refunds = 0;
    auto nextPass = passes.begin();
    for (int i = 0; i < horizon.count; ++i) {
        const sys_days day = horizon.start + days{i};
        if (nextPass != passes.end() && nextPass->first == day) {
            if (back.day != day)
                add(day, back.amount);
            passTotal += nextPass->price;
            refunds += nextPass->refund;
            ++nextPass;
        }
        const WideAmount after = passTotal + (rideCostSoFar.empty() ? 0 : rideCostSoFar[i]);
        if (after != back.amount)
            add(day, after);
    }
    const sys_days last = horizon.start + days{std::max(horizon.count - 1, 0)};
    if (back.day != last)
        add(last, back.amount);
    if (refunds > 0)  // given back the day after: shown on the last day, after its rides
        add(last, back.amount - refunds);
    series.resize(size);
    return series;
}

std::int64_t TravelDaysIn(const Horizon& horizon, int from, int to)
{
    return std::count_if(horizon.days.begin() + from, horizon.days.begin() + to, storage::IsTravel);
}

// Sets when to buy a pass that starts on or after a revision still to come on the plan's day.
void SetWhenToBuy(const Horizon& horizon, PlanRow& row)
{
    if (!horizon.revisionDay || *horizon.revisionDay <= horizon.today || row.first < *horizon.revisionDay)
        return;
    if (BoughtBeforeRevision(horizon.before, row.first, horizon.today))
        row.buyBy = *horizon.revisionDay - days{1};
    else
        row.buyFrom = row.first - days{PassSaleDaysAhead};
}

std::vector<PlanRow> Rows(const Horizon& horizon, const Choice& choice, CostOption way,
                          const std::vector<WideAmount>& rideCostSoFar, const std::optional<HeldPass>& held)
{
    std::vector<PlanRow> rows;
    // The growth of the rides' cost over days from .. to - 1.
    auto growth = [&](int from, int to) {
        return from == to ? WideAmount{0}
                          : rideCostSoFar[to - 1] - (from == 0 ? WideAmount{0} : rideCostSoFar[from - 1]);
    };
    auto addPerRide = [&](int from, int to) {
        if (from < to)
            rows.push_back(MakePlanRow(horizon.start + days{from},
                                       horizon.start + days{to - 1},
                                       way,
                                       0,
                                       TravelDaysIn(horizon, from, to),
                                       growth(from, to)));
    };
    int day = horizon.heldEnd;
    if (day > 0)
        rows.push_back(MakePlanRow(horizon.start,
                                   held->through,
                                   held->offPeak ? CostOption::OffPeakPass : CostOption::Pass,
                                   0,
                                   TravelDaysIn(horizon, 0, day),
                                   held->offPeak ? growth(0, day) : 0,
                                   PlanRowKind::Held));
    for (const PlannedPass& pass : choice.passes) {
        const int first = int((pass.first - horizon.start).count());
        addPerRide(day, first);
        const sys_days end = PeriodEnd(pass.first, pass.months);
        day = int(std::min<std::int64_t>((end - horizon.start).count(), horizon.count));
        const CostOption kind = pass.offPeak ? CostOption::OffPeakPass : CostOption::Pass;
        PlanRow row = MakePlanRow(pass.first,
                                  end - days{1},
                                  kind,
                                  pass.months,
                                  TravelDaysIn(horizon, first, day),
                                  pass.price + (pass.offPeak ? growth(first, day) : 0));
        SetWhenToBuy(horizon, row);
        rows.push_back(row);
        if (pass.refund > 0) {
            const sys_days refundDay = horizon.start + days{horizon.count};
            rows.push_back(
                MakePlanRow(refundDay, refundDay, kind, pass.months, 0, -WideAmount{pass.refund}, PlanRowKind::Refund));
        }
    }
    addPerRide(day, horizon.count);
    return rows;
}

struct Candidate {
    std::vector<int> passAt;
    const WayToPay* way = nullptr;
    WideAmount total = 0;
};

// Returns: what the plan of `passAt` costs with each of `ways` (priced all together) for the
// days that no pass covers. Only the uncovered days' price depends on the way, and it depends on
// their counts before the revision and from it alone: the rides are priced once, with the first.
std::vector<WideAmount> CostsWith(const Horizon& horizon, const std::vector<const WayToPay*>& ways,
                                  const std::vector<int>& passAt)
{
    const Choice choice = MakeChoice(horizon, passAt);
    std::int64_t before = 0;
    std::int64_t after = 0;
    for (int i = 0; i < horizon.count; ++i)
        (horizon.Revised(i) ? after : before) += choice.uncovered[i];
    // As RideCostSoFar adds them up: nothing for a side without uncovered days.
    auto uncoveredPrice = [&](const WayToPay& way) {
        return (before > 0 ? horizon.CountPrice(way, false, before) : 0) +
               (after > 0 ? horizon.CountPrice(way, true, after) : 0);
    };
    const std::vector<WideAmount> soFar = RideCostSoFar(horizon, *ways.front(), choice);
    WideAmount first = soFar.empty() ? 0 : soFar.back();
    for (const PlannedPass& pass : choice.passes)
        first += pass.price - pass.refund;
    std::vector<WideAmount> totals;
    for (const WayToPay* way : ways)
        totals.push_back(first - uncoveredPrice(*ways.front()) + uncoveredPrice(*way));
    return totals;
}

// A lower bound on the totals of the plans that leave u travel days uncovered (before the
// revision, when it divides the horizon, and from it), for a way priced all together. A table that
// prices each uncovered day apart, at `dayPrice`, holds the least of passes, IC rides and day prices
// over the same plans; so any plan's passes and IC rides cost at least that least less the day
// prices of the days it leaves uncovered, and its total at least that plus its way's price. It tells
// how many uncovered days the count table must keep: with more, no plan can cost less than one
// already found.
class CountBound {
public:
    CountBound(const Horizon& horizon, bool divided, DayPrice dayPrice)
        : horizon_(horizon), divided_(divided), dayPrice_(dayPrice), table_(horizon, dayPrice), least_(table_.Least(0))
    {
        const int cut = divided ? std::max(horizon.revision, horizon.heldEnd) : horizon.count;
        beforeDays_ = horizon.remaining[horizon.heldEnd] - horizon.remaining[cut];
        afterDays_ = divided ? horizon.remaining[cut] : 0;
    }

    // Returns: the passes of the least plan of the table that prices each day apart: a plan
    // whose total with a way gives a ceiling for Limit.
    std::vector<int> Plan() const { return Reached(least_) ? table_.Trace(0) : std::vector<int>(horizon_.count, -1); }

    // Returns: whether a table that keeps `limit` uncovered days finds the least total of `way`
    // (at the fares from the revision when `revisedFares`), given that the least it found is
    // `least`: no plan that leaves more days uncovered can cost less.
    bool Enough(const WayToPay& way, bool revisedFares, CountLimit limit, WideAmount least, int most) const
    {
        const CountLimit needed = Limit(way, revisedFares, least, most);
        return needed.before <= limit.before && needed.after <= limit.after;
    }

    // Returns: the most uncovered days (among 0 .. most before the revision, or in all, and among
    // the travel days from it) with which a plan could cost `ceiling` or less with `way` (at the
    // fares from the revision when `revisedFares`); all of them when the table finds no plan.
    CountLimit Limit(const WayToPay& way, bool revisedFares, WideAmount ceiling, int most) const
    {
        if (!Reached(least_))
            return {most, afterDays_};
        // The way's price less the day prices, for each number of uncovered days on either side.
        const std::span<const WideAmount> prices = horizon_.CountPrices(way, revisedFares);
        std::vector<WideAmount> before(std::min(most, beforeDays_) + 1);
        for (int u = 0; u < std::ssize(before); ++u)
            before[u] = prices[u] - WideAmount{dayPrice_.before} * u;
        std::vector<WideAmount> after(afterDays_ + 1);
        const std::span<const WideAmount> revisedPrices =
            divided_ ? horizon_.CountPrices(way, true) : std::span<const WideAmount>{};
        for (int u = 0; divided_ && u <= afterDays_; ++u)
            after[u] = revisedPrices[u] - WideAmount{dayPrice_.after} * u;
        const WideAmount leastBefore = *std::min_element(before.begin(), before.end());
        const WideAmount leastAfter = *std::min_element(after.begin(), after.end());
        CountLimit limit{0, 0};
        for (int u = std::ssize(before) - 1; u > 0; --u) {
            if (least_ + before[u] + leastAfter <= ceiling) {
                limit.before = u;
                break;
            }
        }
        for (int u = afterDays_; u > 0; --u) {
            if (least_ + leastBefore + after[u] <= ceiling) {
                limit.after = u;
                break;
            }
        }
        return limit;
    }

private:
    const Horizon& horizon_;
    bool divided_ = false;
    DayPrice dayPrice_;
    PlanTable table_;         // prices each day apart
    std::int64_t least_ = 0;  // of table_
    int beforeDays_ = 0;      // travel days that may be left uncovered (before the revision, when divided)
    int afterDays_ = 0;       // travel days from the revision, when divided
};

// Returns: the price of an uncovered day for CountBound: nine tenths of what the cheapest of the
// counted ways costs a day on average over the days it may price (no more than the tickets' two
// fares, no less than 0). Below each way's rate, its price less the day prices grows with the days
// left uncovered, which is what bounds them; close to it, the table's least stays close to the
// plans the ways would pick.
DayPrice BoundDayPrice(const Horizon& horizon, bool divided, bool revisedFares,
                       const std::vector<const WayToPay*>& counted)
{
    const int cut = divided ? std::max(horizon.revision, horizon.heldEnd) : horizon.count;
    const std::int64_t beforeDays = horizon.remaining[horizon.heldEnd] - horizon.remaining[cut];
    const std::int64_t afterDays = horizon.remaining[cut];
    const DayPrice tickets = TicketDayPrice(horizon);
    auto price = [&](bool revised, std::int64_t days, std::int64_t ticketsDay) {
        if (days == 0 || ticketsDay <= 0)
            return std::int64_t{0};
        WideAmount least = ticketsDay;
        for (const WayToPay* way : counted)
            least = std::min(least, horizon.CountPrice(*way, revised, days) * 9 / (10 * days));
        return std::int64_t(std::max<WideAmount>(least, 0));
    };
    if (!divided) {
        const std::int64_t day = price(revisedFares, beforeDays, revisedFares ? tickets.after : tickets.before);
        return {day, day};
    }
    return {price(false, beforeDays, tickets.before), price(true, afterDays, tickets.after)};
}

// Returns: the most uncovered days that the count table must keep for any of the counted ways:
// those with which a plan could cost no more than the bound's own plan, or the tickets' plan
// when there is one, priced by that way.
CountLimit NeededLimit(const Horizon& horizon, const CountBound& bound, const std::vector<const WayToPay*>& counted,
                       bool revisedFares, const PlanTable* tickets)
{
    const std::vector<WideAmount> boundPlan = CostsWith(horizon, counted, bound.Plan());
    const std::vector<WideAmount> ticketPlan =
        tickets ? CostsWith(horizon, counted, tickets->Trace(0)) : std::vector<WideAmount>{};
    CountLimit limit{0, 0};
    for (std::size_t w = 0; w < counted.size(); ++w) {
        const WideAmount ceiling = tickets ? std::min(boundPlan[w], ticketPlan[w]) : boundPlan[w];
        const CountLimit needed = bound.Limit(*counted[w], revisedFares, ceiling, horizon.remaining[0]);
        limit = {std::max(limit.before, needed.before), std::max(limit.after, needed.after)};
    }
    return limit;
}

// One candidate per per-ride way, each the least for its way; the earlier way keeps a tie.
Candidate Cheapest(const Horizon& horizon)
{
    std::optional<Candidate> best;
    auto consider = [&](const WayToPay& way, WideAmount total, auto trace) {
        if (!best || total < best->total)
            best = Candidate{trace(), &way, total};
    };
    const bool divided = horizon.revision > 0 && horizon.revision < horizon.count;
    const auto ways = WaysToPay();
    const bool othersCounted = std::any_of(ways.begin(), ways.end(), [&](const WayToPay& other) {
        return other.priced == Priced::AllTogether && other.option != CostOption::Ticket &&
               other.offered(horizon.before);
    });
    // The ways that the count table prices.
    auto counted = [&](const WayToPay& way) {
        return way.priced == Priced::AllTogether && way.offered(horizon.before) &&
               !(way.option == CostOption::Ticket && (divided || !othersCounted));
    };
    std::vector<const WayToPay*> countedWays;
    for (const WayToPay& way : ways) {
        if (counted(way))
            countedWays.push_back(&way);
    }
    std::optional<PlanTable> tickets;  // tickets day by day; its plan also bounds the count
    std::optional<PlanTable> byCount;  // shared by the ways priced all together
    // Before the revision when it divides the horizon, else at the fares of every day.
    const bool revisedFares = !divided && horizon.Revised(0);
    const int most = horizon.remaining[0];
    CountLimit limit{most, most};
    std::optional<CountBound> bound;
    // The least total of `way` over the uncovered days the table keeps, and the least such days.
    auto leastOf = [&](const WayToPay& way) {
        int bestU = -1;
        WideAmount least = 0;
        const std::span<const WideAmount> prices = horizon.CountPrices(way, revisedFares);
        for (int u = 0; u <= most; ++u) {
            const std::int64_t passes = byCount->Least(u);
            if (!Reached(passes))
                continue;
            const WideAmount total = passes + prices[u];
            if (bestU < 0 || total < least) {
                least = total;
                bestU = u;
            }
        }
        return std::pair{bestU, least};
    };
    for (const WayToPay& way : ways) {
        if (way.priced == Priced::PerPeriod || !way.offered(horizon.before))
            continue;
        if (way.priced == Priced::AllTogether && !counted(way)) {
            // Fares add up day by day: no count needed (unless the count is made anyway).
            if (!tickets)
                tickets.emplace(horizon, TicketDayPrice(horizon));
            consider(way, tickets->Least(0), [&] { return tickets->Trace(0); });
        } else if (way.priced == Priced::AllTogether) {
            if (!byCount) {
                bound.emplace(horizon, divided, BoundDayPrice(horizon, divided, revisedFares, countedWays));
                limit = NeededLimit(horizon, *bound, countedWays, revisedFares, tickets ? &*tickets : nullptr);
                byCount.emplace(horizon, Uncovered::Counted, &way, limit);
            } else {
                byCount->Refold(way);
            }
            auto [bestU, least] = leastOf(way);
            if (bestU < 0 || !bound->Enough(way, revisedFares, limit, least, most)) {
                limit = {most, most};
                byCount.emplace(horizon, Uncovered::Counted, &way, limit);
                std::tie(bestU, least) = leastOf(way);
            }
            consider(way, least, [&, u = bestU] { return byCount->Trace(u); });
        } else {
            const PlanTable byMonth(horizon, Uncovered::IcRides);
            consider(way, byMonth.Least(0), [&] { return byMonth.Trace(0); });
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

// `soFar`: RideCostSoFar of the passes' choice.
SingleWay SingleOf(const Horizon& horizon, CostOption way, const std::vector<PlannedPass>& passes,
                   const std::vector<WideAmount>& soFar)
{
    WideAmount total = soFar.empty() ? 0 : soFar.back();
    for (const PlannedPass& pass : passes)
        total += pass.price - pass.refund;
    return {way, 0, total, Cumulative(horizon, passes, soFar)};
}

std::vector<SingleWay> Singles(const Horizon& horizon)
{
    std::vector<SingleWay> singles;
    // Passes back to back cover every day after the held pass, so the rides left to pay (the
    // peak rides of off-peak passes) are the same whatever their months: priced once a kind.
    std::array<std::vector<WideAmount>, 2> passRides;  // regular, off-peak
    std::array<bool, 2> priced{};
    for (std::size_t o = 0; o < horizon.offers.size(); ++o) {
        const PassOffer& offer = horizon.offers[o];
        std::vector<PlannedPass> passes;
        for (int i = horizon.heldEnd; i < horizon.count; i = horizon.passes[i][o].end)
            passes.push_back(PassOn(horizon, i, int(o)));
        if (!priced[offer.offPeak]) {
            std::vector<int> passAt(horizon.count, -1);
            for (const PlannedPass& pass : passes)
                passAt[(pass.first - horizon.start).count()] = int(o);
            passRides[offer.offPeak] = RideCostSoFar(horizon, TicketWay(), MakeChoice(horizon, passAt));
            priced[offer.offPeak] = true;
        }
        const CostOption kind = offer.offPeak ? CostOption::OffPeakPass : CostOption::Pass;
        SingleWay single = SingleOf(horizon, kind, passes, passRides[offer.offPeak]);
        single.months = offer.months;
        singles.push_back(std::move(single));
    }
    const Choice noPasses = MakeChoice(horizon, std::vector<int>(horizon.count, -1));
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced != Priced::PerPeriod && way.offered(horizon.before))
            singles.push_back(SingleOf(horizon, way.option, noPasses.passes, RideCostSoFar(horizon, way, noPasses)));
    }
    return singles;
}

// The trips spread evenly over the `periodDays` days of a period (trip n on day
// floor(n * days / trips)) that fall into each of its calendar months, for 0, 1, 2, ... trips in
// turn. Trips n with floor(n * days / trips) >= a are those from ceil(a * trips / days): each
// month's first such trip is kept as a running quotient and remainder, so that no step divides.
class EvenSpread {
public:
    // `starts`: MonthStarts of the period.
    EvenSpread(std::vector<std::int64_t> starts, std::int64_t periodDays)
        : periodDays_(periodDays),
          starts_(std::move(starts)),
          from_(starts_.size(), 0),
          remainder_(starts_.size(), periodDays - 1),
          counts_(starts_.size() - 1, 0)
    {
    }

    // Returns: the trips of each calendar month.
    const std::vector<std::int64_t>& Counts() const { return counts_; }

    // One trip more.
    void Next()
    {
        for (std::size_t m = 0; m < starts_.size(); ++m) {
            // (a * trips + days - 1) grows by a <= days: the quotient by one at most.
            remainder_[m] += starts_[m];
            if (remainder_[m] >= periodDays_) {
                remainder_[m] -= periodDays_;
                ++from_[m];
            }
        }
        for (std::size_t m = 0; m < counts_.size(); ++m)
            counts_[m] = from_[m + 1] - from_[m];
    }

private:
    std::int64_t periodDays_;
    std::vector<std::int64_t> starts_;
    std::vector<std::int64_t> from_;       // ceil(start * trips / days) for each month's start
    std::vector<std::int64_t> remainder_;  // of (start * trips + days - 1) / days
    std::vector<std::int64_t> counts_;
};

// Returns: the cost of the round trips `spread` (by calendar month) with `way`; the IC card's from
// `icMonths`, what a month's rides cost by their number (as PriceIcCard adds them up).
WideAmount SpreadCost(const WayToPay& way, const storage::RouteRecord& route, const std::vector<std::int64_t>& spread,
                      const std::array<std::int64_t, MonthRideSlots>& icMonths, PeriodResult& scratch)
{
    if (way.option != CostOption::IcCard)
        return *way.price(route, spread, scratch);
    std::int64_t cost = 0;
    for (const std::int64_t days : spread)
        cost += 2 * days < MonthRideSlots ? icMonths[2 * days] : IcMonthCost(route, 2 * days);
    return cost;
}

// Sets the least round trips, up to the period's days and spread evenly, from which tickets, the
// IC card, and every per-ride way the route offers each cost at least the pass; and the way that
// is cheapest at the last of these (or, when there is none, at a round trip a day).
void SetRoundTrips(const storage::RouteRecord& route, sys_days start, int periodDays,
                   const std::array<std::int64_t, MonthRideSlots>& icMonths, BreakEven& breakEven)
{
    // The per-ride ways the route offers, in the report's order: asked once, not for every count.
    std::vector<const WayToPay*> ways;
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced != Priced::PerPeriod && way.offered(route))
            ways.push_back(&way);
    }
    const bool icCard =
        std::any_of(ways.begin(), ways.end(), [](const WayToPay* way) { return way->option == CostOption::IcCard; });
    EvenSpread even(MonthStarts(start, periodDays), periodDays);
    PeriodResult scratch;  // shared: a way's price depends on the rides alone
    scratch.months = 1;
    for (std::int64_t trips = 0; trips <= periodDays; ++trips, even.Next()) {
        const std::vector<std::int64_t>& spread = even.Counts();
        std::optional<WideAmount> least;
        CostOption cheapest = CostOption::Ticket;
        // Once a way costs less than the pass, so does the cheapest: on a count before the last
        // (whose cheapest way is the answer when none breaks even) only the IC card's own break-even
        // is still looked for, until the round trips are found.
        bool below = false;
        for (const WayToPay* offered : ways) {
            const WayToPay& way = *offered;
            if (below && !(way.option == CostOption::IcCard && !breakEven.againstIcCard))
                continue;
            const WideAmount cost = SpreadCost(way, route, spread, icMonths, scratch);
            below = below || (cost < breakEven.price && !breakEven.roundTrips && trips < periodDays);
            if (!least || cost < *least) {
                least = cost;
                cheapest = way.option;
            }
            if (cost >= breakEven.price && way.option == CostOption::Ticket && !breakEven.againstTickets)
                breakEven.againstTickets = trips;
            if (cost >= breakEven.price && way.option == CostOption::IcCard && !breakEven.againstIcCard)
                breakEven.againstIcCard = trips;
        }
        if (!breakEven.roundTrips && !below) {
            breakEven.against = cheapest;
            if (*least >= breakEven.price)
                breakEven.roundTrips = trips;
        }
        if (breakEven.roundTrips && breakEven.againstTickets && (breakEven.againstIcCard || !icCard))
            return;
    }
}

// Returns: the most peak rides, up to the period's days and spread evenly, for which the off-peak
// pass of `price` costs less than the regular pass of `regularPrice`.
// `icMonths`: what a month's IC rides cost, by their number.
std::optional<std::int64_t> MostPeakRides(const storage::RouteRecord& route, sys_days start, int periodDays,
                                          std::int64_t price, std::int64_t regularPrice,
                                          const std::array<std::int64_t, MonthRideSlots>& icMonths)
{
    EvenSpread even(MonthStarts(start, periodDays), periodDays);
    for (std::int64_t rides = 0; rides <= periodDays; ++rides, even.Next()) {
        const std::vector<std::int64_t>& spread = even.Counts();
        // PeakRidesCost, with the IC card's months from the table.
        std::int64_t cost = 0;
        for (const std::int64_t monthRides : spread) {
            if (route.icFare <= 0)
                cost += monthRides * route.fare;
            else
                cost += monthRides < MonthRideSlots ? icMonths[monthRides] : IcMonthCost(route, monthRides);
        }
        if (price + cost >= regularPrice)
            return rides == 0 ? std::nullopt : std::optional<std::int64_t>(rides - 1);
    }
    return periodDays;
}

// `route`: the fares and pass prices to compare; `usages` from `start` on; `icMonths`: what a
// month's IC rides cost at those fares, by their number.
std::vector<BreakEven> BreakEvens(const storage::RouteRecord& route, std::span<const storage::Usage> usages,
                                  sys_days start, const std::array<std::int64_t, MonthRideSlots>& icMonths)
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
        SetRoundTrips(route, start, periodDays, icMonths, breakEven);
        breakEvens.push_back(breakEven);
    }
    return breakEvens;
}

std::vector<OffPeakBreakEven> OffPeakBreakEvens(const storage::RouteRecord& route, sys_days start,
                                                const std::array<std::int64_t, MonthRideSlots>& icMonths)
{
    std::vector<OffPeakBreakEven> breakEvens;
    for (int k : PassPeriods) {
        const std::int64_t price = OffPeakPrice(route, k);
        const std::int64_t regularPrice = route.passPrice[k - 1];
        if (price <= 0 || regularPrice <= 0)
            continue;
        const int periodDays = int((PeriodEnd(start, k) - start).count());
        breakEvens.push_back(
            {k, price, regularPrice, MostPeakRides(route, start, periodDays, price, regularPrice, icMonths)});
    }
    return breakEvens;
}

// Returns: the fares in force on the horizon's first day, with the pass prices at which a pass
// from that day is bought.
storage::RouteRecord PricesAtStart(const Horizon& horizon)
{
    storage::RouteRecord prices = horizon.RouteOn(0);
    const storage::RouteRecord& list =
        BoughtBeforeRevision(horizon.before, horizon.start, horizon.today) ? horizon.before : horizon.after;
    prices.passPrice = list.passPrice;
    prices.offPeakPrice = list.offPeakPrice;
    return prices;
}

// The first day after the horizon of `request`, and whether passes running past it are refunded.
struct HorizonEnd {
    sys_days end;
    bool refunds = false;
};

HorizonEnd EndOf(const PlanRequest& request)
{
    const sys_days yearEnd = PeriodEnd(request.start, 12);
    if (!request.lastDay)
        return {PeriodEnd(request.start, std::clamp(request.months, 1, 12)), false};
    if (*request.lastDay < request.start)
        throw std::invalid_argument("plan: the last day is before the first day");
    // Past a year the plan stops at the year's end and the commuter still rides on: no refund.
    const sys_days end = *request.lastDay + days{1};
    return {std::min(end, yearEnd), end <= yearEnd};
}

}  // namespace

int PlanDays(sys_days start, int months)
{
    months = std::clamp(months, 1, 12);
    return int(std::max(PeriodEnd(start, months) - start, PeriodEnd(start, 6) - start).count());
}

int PlanDays(const storage::RouteRecord& route, const PlanRequest& request)
{
    const sys_days end = EndOf(request).end;
    sys_days needed = std::max(end, PeriodEnd(request.start, 6));
    const std::optional<sys_days> revision = RevisionDay(route);
    if (revision && *revision > request.start && *revision < end)
        needed = std::max(needed, PeriodEnd(*revision, 6));
    return int((needed - request.start).count());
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
    PlanRequest request;
    request.start = start;
    request.months = months;
    request.today = start;
    return PlanPurchases(route, usages, request);
}

Plan PlanPurchases(const storage::RouteRecord& route, std::span<const storage::Usage> usages,
                   const PlanRequest& request)
{
    const sys_days start = request.start;
    const HorizonEnd end = EndOf(request);
    const sys_days today = std::min(request.today, start);  // a plan from the past is made on its first day
    const Horizon horizon = MakeHorizon(route, usages, start, end.end, end.refunds, request.held, today);
    const Candidate cheapest = Cheapest(horizon);
    const Choice choice = MakeChoice(horizon, cheapest.passAt);
    const std::vector<WideAmount> soFar = RideCostSoFar(horizon, *cheapest.way, choice);

    Plan plan;
    plan.passes = choice.passes;
    plan.perRideWay = cheapest.way->option;
    plan.perRideCost = soFar.empty() ? 0 : soFar.back();
    plan.perRideTravelDays = std::count(choice.uncovered.begin(), choice.uncovered.end(), char{1});
    plan.total = cheapest.total;
    plan.first = start;
    plan.end = start + days{horizon.count};
    plan.travelDays = horizon.remaining[0];
    plan.held = request.held;
    for (const PlannedPass& pass : plan.passes)
        plan.refunds += pass.refund;
    plan.rows = Rows(horizon, choice, plan.perRideWay, soFar, request.held);
    plan.cumulative = Cumulative(horizon, plan.passes, soFar);
    plan.singles = Singles(horizon);
    for (std::size_t s = 1; s < plan.singles.size(); ++s) {
        if (plan.singles[s].total < plan.singles[plan.bestSingle].total)
            plan.bestSingle = s;
    }
    plan.saving = plan.singles[plan.bestSingle].total - plan.total;
    const storage::RouteRecord prices = PricesAtStart(horizon);
    // The IC card's month costs at the first day's fares, which the horizon has worked out.
    const auto& icMonths = horizon.Revised(0) ? horizon.monthCostAfter : horizon.monthCostBefore;
    plan.breakEvens = BreakEvens(prices, usages, start, icMonths);
    plan.offPeakBreakEvens = OffPeakBreakEvens(prices, start, icMonths);
    if (horizon.revision > 0 && horizon.revision < horizon.count) {
        plan.revision = horizon.revisionDay;
        const auto from = std::min<std::size_t>(horizon.revision, usages.size());
        plan.revisedBreakEvens =
            BreakEvens(horizon.after, usages.subspan(from), *horizon.revisionDay, horizon.monthCostAfter);
        plan.revisedOffPeakBreakEvens = OffPeakBreakEvens(horizon.after, *horizon.revisionDay, horizon.monthCostAfter);
    }
    return plan;
}

Plan CheapestPlan(const std::filesystem::path& dataDirectory, int route, sys_days start, int months)
{
    PlanRequest request;
    request.route = route;
    request.start = start;
    request.months = months;
    request.today = start;
    return CheapestPlan(dataDirectory, request);
}

Plan CheapestPlan(const std::filesystem::path& dataDirectory, const PlanRequest& request)
{
    const storage::RouteRecord route = storage::ReadRoute(dataDirectory, request.route);
    std::vector<storage::Usage> usages(PlanDays(route, request));
    ReadDayUsages(dataDirectory, request.start, usages);
    return PlanPurchases(route, usages, request);
}

PlanRow MakePlanRow(sys_days first, sys_days last, CostOption way, int months, std::int64_t travelDays,
                    WideAmount amount, PlanRowKind kind)
{
    PlanRow row;
    row.first = first;
    row.last = last;
    row.way = way;
    row.months = months;
    row.travelDays = travelDays;
    row.amount = amount;
    row.kind = kind;
    return row;
}

}  // namespace velmo::planner
