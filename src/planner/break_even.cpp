// Break-even: each count of round trips (or peak rides) in turn, spread evenly over the period's
// days, until the pass pays.

#include "planner/break_even.h"

#include <algorithm>
#include <optional>

namespace velmo::planner::detail {

namespace {

using std::chrono::sys_days;

// Returns: how many of `trips` trips spread evenly over the `periodDays` days of a period (trip n
// on day floor(n * days / trips)) fall into each of its calendar months; `starts`: MonthStarts of
// the period. The trips on or after day a are those from ceil(a * trips / days).
std::vector<std::int64_t> Spread(const std::vector<std::int64_t>& starts, std::int64_t periodDays, std::int64_t trips)
{
    std::vector<std::int64_t> counts(starts.size() - 1);
    for (std::size_t m = 0; m < counts.size(); ++m)
        counts[m] =
            (starts[m + 1] * trips + periodDays - 1) / periodDays - (starts[m] * trips + periodDays - 1) / periodDays;
    return counts;
}

// Sets the least round trips, up to the period's days and spread evenly, from which tickets, the
// IC card, and every per-ride way the route offers each cost at least the pass; and the way that
// is cheapest at the break-even (or, when there is none, at a round trip a day).
void SetRoundTrips(const PriceList& prices, sys_days start, int periodDays, BreakEven& breakEven)
{
    std::vector<const WayToPay*> ways;
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced != Priced::PerPeriod && way.offered(prices))
            ways.push_back(&way);
    }
    const bool icCard =
        std::any_of(ways.begin(), ways.end(), [](const WayToPay* way) { return way->option == CostOption::IcCard; });
    const std::vector<std::int64_t> starts = MonthStarts(start, periodDays);
    for (std::int64_t trips = 0; trips <= periodDays; ++trips) {
        const std::vector<std::int64_t> spread = Spread(starts, periodDays, trips);
        std::optional<WideAmount> least;
        CostOption cheapest = CostOption::Ticket;
        for (const WayToPay* way : ways) {
            PeriodResult scratch;
            scratch.months = 1;
            const WideAmount cost = *way->price(prices, spread, scratch);
            if (!least || cost < *least) {
                least = cost;
                cheapest = way->option;
            }
            if (cost >= breakEven.price && way->option == CostOption::Ticket && !breakEven.againstTickets)
                breakEven.againstTickets = trips;
            if (cost >= breakEven.price && way->option == CostOption::IcCard && !breakEven.againstIcCard)
                breakEven.againstIcCard = trips;
        }
        if (!breakEven.roundTrips && least && (*least >= breakEven.price || trips == periodDays)) {
            breakEven.against = cheapest;
            if (*least >= breakEven.price)
                breakEven.roundTrips = trips;
        }
        if (breakEven.roundTrips && breakEven.againstTickets && (breakEven.againstIcCard || !icCard))
            return;
    }
}

// Returns: the most peak rides, up to the period's days and spread evenly, for which the off-peak
// pass of `price` with those rides costs less than the regular pass of `regularPrice`.
std::optional<std::int64_t> MostPeakRides(const PriceList& prices, sys_days start, int periodDays, std::int64_t price,
                                          std::int64_t regularPrice)
{
    const std::vector<std::int64_t> starts = MonthStarts(start, periodDays);
    for (std::int64_t rides = 0; rides <= periodDays; ++rides) {
        if (price + PeakRidesCost(prices, Spread(starts, periodDays, rides)) >= regularPrice)
            return rides == 0 ? std::nullopt : std::optional<std::int64_t>(rides - 1);
    }
    return periodDays;
}

int PeriodDays(sys_days start, int months)
{
    return int((PeriodEnd(start, months) - start).count());
}

}  // namespace

std::vector<BreakEven> BreakEvens(const PriceList& prices, std::span<const storage::Usage> usages, sys_days start)
{
    std::vector<BreakEven> breakEvens;
    for (int k : PassPeriods) {
        const std::int64_t price = prices.passes.Of(k);
        if (price <= 0)
            continue;
        BreakEven breakEven;
        breakEven.months = k;
        breakEven.price = price;
        const int periodDays = PeriodDays(start, k);
        const auto reach = std::min<std::size_t>(periodDays, usages.size());
        breakEven.firstPeriodRoundTrips = std::count_if(usages.begin(), usages.begin() + reach, storage::IsTravel);
        SetRoundTrips(prices, start, periodDays, breakEven);
        breakEvens.push_back(breakEven);
    }
    return breakEvens;
}

std::vector<OffPeakBreakEven> OffPeakBreakEvens(const PriceList& prices, sys_days start)
{
    std::vector<OffPeakBreakEven> breakEvens;
    for (int k : PassPeriods) {
        const std::int64_t price = prices.offPeakPasses.Of(k);
        const std::int64_t regularPrice = prices.passes.Of(k);
        if (price <= 0 || regularPrice <= 0)
            continue;
        const int periodDays = PeriodDays(start, k);
        breakEvens.push_back({k, price, regularPrice, MostPeakRides(prices, start, periodDays, price, regularPrice)});
    }
    return breakEvens;
}

}  // namespace velmo::planner::detail
