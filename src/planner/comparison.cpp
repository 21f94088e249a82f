/*
 * Prices each pass period of a route and writes the figures into a report. Without a fare revision
 * ComparePeriods does the work; with one, ComparePeriodAcrossRevision splits the days at the
 * revision, prices both parts with ComparePeriod and adds them up. The IC card and the off-peak
 * pass are worked out afresh instead, since a month of rides has to be priced as one, and the
 * winner is picked last, from the final costs. The report is filled strictly in order: header,
 * period blocks or the line for no pass prices, then the revision notice.
 */
#include "planner/comparison.h"

#include <algorithm>
#include <numeric>

#include "planner/fare_revision.h"
#include "storage/routes.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

std::int64_t Sum(std::span<const std::int64_t> counts)
{
    // The std::int64_t start value sets the type of the running total; a plain 0 would add in int.
    return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

// Returns: what the IC card earns back on a month's `rides` rides in date order, the first `before`
// of them at the fares of `old`, the rest at those of `revised`, each by its number in the month.
std::int64_t MixedMonthEarning(const PriceList& old, const PriceList& revised, std::int64_t before, std::int64_t rides)
{
    // A month wholly on one side of the revision needs no walk ride by ride. A month without rides
    // has before == rides == 0 and ends here too.
    if (before == rides)
        return IcMonthEarning(old, rides);
    if (before == 0)
        return IcMonthEarning(revised, rides);
    // Each ride keeps its number in the whole month: with before = 10 and rides = 30, rides 1 to
    // 10 earn at the old fares and 11 to 30 at the new ones, all within a 30-ride month. Two
    // separate months of 10 and 20 rides would restart the numbering.
    std::int64_t earned = 0;  // the month of the revision: at most 62 rides
    for (std::int64_t ride = 1; ride <= rides; ++ride)
        earned += IcRideEarning(ride <= before ? old : revised, ride, rides);
    return earned;
}

// Returns: what `before` and `from` rides a month cost on the IC card, or in tickets without one.
std::int64_t MixedRidesCost(const PriceList& old, const PriceList& revised, std::span<const std::int64_t> before,
                            std::span<const std::int64_t> from)
{
    // Entry m of both spans is the same month, and `from` is read up to before.size(), so it must
    // be at least as long.
    std::int64_t cost = 0;
    for (std::size_t m = 0; m < before.size(); ++m) {
        // The old list decides for both parts, as RevisedPrices gives no IC fare to a route
        // without the card. In tickets, 10 rides at 200 and 20 at 220 cost 2000 + 4400 = 6400; on
        // the card, what the 30 rides earn together comes off.
        if (old.HasIcCard())
            cost += before[m] * old.icFare + from[m] * revised.icFare -
                    MixedMonthEarning(old, revised, before[m], before[m] + from[m]);
        else
            cost += before[m] * old.fare + from[m] * revised.fare;
    }
    return cost;
}

// Turns travel days into rides, two a day. It works on its own copy, so the caller's day counts
// remain for the sum of fares.
std::vector<std::int64_t> Doubled(std::vector<std::int64_t> days)
{
    for (std::int64_t& count : days)
        count *= 2;
    return days;
}

// The way with the least cost, in the report's order, a later one only when strictly cheaper.
CostOption CheapestWayOfPeriod(const PeriodResult& period)
{
    // A way that is not offered keeps its row, but its cost is not compared, so whatever that
    // field holds cannot win.
    const struct {
        CostOption way;
        bool offered;
        WideAmount cost;
    } ways[] = {
        {CostOption::Pass, true, period.passPrice},
        {CostOption::Ticket, true, period.ticketCost},
        {CostOption::Coupon, period.couponOffered, period.couponCost},
        {CostOption::Prepaid, period.prepaidOffered, period.prepaidCost},
        {CostOption::IcCard, period.icOffered, period.icCost},
        {CostOption::OffPeakPass, period.offPeakOffered, period.offPeakCost},
    };
    // The pass counts as offered without a check: CompareCosts asks only for periods whose pass
    // price is above 0.
    CostOption winner = CostOption::Pass;
    WideAmount least = period.passPrice;
    for (const auto& way : ways) {
        if (way.offered && way.cost < least) {
            least = way.cost;
            winner = way.way;
        }
    }
    return winner;
}

}  // namespace

PeriodResult ComparePeriodAcrossRevision(const PriceList& prices, const PriceList& passPrices, int months,
                                         std::span<const storage::Usage> days, sys_days start)
{
    // With no revision the day lies so far ahead that the split falls at dayCount and all rides
    // stay at the old fares.
    const sys_days revision = RevisionDay(prices).value_or(sys_days::max());
    const PriceList revised = RevisedPrices(prices);
    // A `days` shorter than the period ends the counting early, which keeps the copy below within
    // the span.
    const auto dayCount = std::min<std::int64_t>((PeriodEnd(start, months) - start).count(), std::ssize(days));
    std::vector<storage::Usage> before(days.begin(), days.begin() + dayCount);
    std::vector<storage::Usage> from = before;
    // Index of the first day at the new fares: a revision 40 days after the start leaves days 0 to
    // 39 in `before` and puts day 40 onwards in `from`. A revision before the start gives 0, one
    // past the end dayCount.
    const auto split = std::clamp<std::int64_t>((revision - start).count(), 0, dayCount);
    std::fill(before.begin() + split, before.end(), storage::Usage::NotTravelled);
    std::fill(from.begin(), from.begin() + split, storage::Usage::NotTravelled);
    // Both parts keep the full length, with the other side's days blanked, and are counted from
    // the same start. Their month counts therefore line up entry by entry, as MixedRidesCost
    // needs.
    const auto count = [&](const std::vector<storage::Usage>& part, bool (*counted)(storage::Usage)) {
        return SumByMonth(part, start, dayCount, [counted](storage::Usage day) { return std::int64_t{counted(day)}; });
    };
    const auto travel = [](storage::Usage day) { return storage::IsTravel(day); };
    const auto peak = [](storage::Usage day) { return IsPeak(day); };
    const std::vector<std::int64_t> travelBefore = count(before, travel), travelFrom = count(from, travel);
    const std::vector<std::int64_t> peakBefore = count(before, peak), peakFrom = count(from, peak);

    // Tickets, coupons and the prepaid card price the rides before the revision and those from it apart.
    const PeriodResult old = ComparePeriod(prices, months, travelBefore);
    const PeriodResult now = ComparePeriod(revised, months, travelFrom);
    // The flags for coupons, prepaid card and IC card stay those of the old list, since a revision
    // adds none of these ways.
    PeriodResult period = old;
    period.travelDays = old.travelDays + now.travelDays;
    period.passPrice = passPrices.passes.Of(months);
    period.ticketCost += now.ticketCost;
    period.couponCost += now.couponCost;
    period.couponBooks += now.couponBooks;
    period.looseRides += now.looseRides;
    period.prepaidCost += now.prepaidCost;
    period.cards += now.cards;
    period.cash += now.cash;
    if (period.icOffered) {
        const std::vector<std::int64_t> ridesBefore = Doubled(travelBefore), ridesFrom = Doubled(travelFrom);
        period.icCost = MixedRidesCost(prices, revised, ridesBefore, ridesFrom);
        // Full fares of all rides less the cost just found, so cost and earning together make up
        // the fares.
        period.icEarned = 2 * Sum(travelBefore) * prices.icFare + 2 * Sum(travelFrom) * revised.icFare - period.icCost;
    }
    const std::int64_t offPeakPrice = passPrices.offPeakPasses.Of(months);
    period.offPeakOffered = offPeakPrice > 0;
    if (period.offPeakOffered) {
        // A peak day counts here as one ride, not two. With 5 peak days at a ticket fare of 200,
        // the off-peak way costs its pass plus 1000.
        period.peakRides = Sum(peakBefore) + Sum(peakFrom);
        period.peakCost = MixedRidesCost(prices, revised, peakBefore, peakFrom);
        period.offPeakCost = offPeakPrice + period.peakCost;
    }
    // Has to follow all the costs above; the winner copied from `old` knows nothing of the rides
    // after the revision.
    period.winner = CheapestWayOfPeriod(period);
    return period;
}

ComparisonStatus CompareCosts(const std::filesystem::path& dataDirectory, int currentRoute, sys_days startDate,
                              sys_days today, const std::string& routeText, Report& report)
{
    if (currentRoute < 0)
        return ComparisonStatus::NoRoute;
    // The header goes out before any file is read: a failed read leaves it in the report.
    report.Clear();
    report.Header(routeText);
    const UsageTable table = BuildUsageTable(dataDirectory, startDate);
    const PriceList stored = PriceListOf(storage::ReadRoute(dataDirectory, currentRoute));
    const auto revisionDay = RevisionDay(stored);
    const bool oldPasses = revisionDay && BoughtBeforeRevision(stored, startDate, DayMadeOn(today, startDate));
    std::vector<PeriodResult> periods;
    if (!revisionDay) {
        periods = ComparePeriods(stored, table, startDate);
    } else {
        const PriceList passPrices = oldPasses ? stored : RevisedPrices(stored);
        // A period without a pass price is left out of the report, even though its rides could be
        // priced.
        for (int months : PassPeriods) {
            if (passPrices.passes.Of(months) > 0)
                periods.push_back(ComparePeriodAcrossRevision(stored, passPrices, months, table, startDate));
        }
    }
    if (periods.empty())
        report.NoPassPrices();
    for (const PeriodResult& period : periods)
        report.PeriodBlock(period);
    // oldPasses is true only when revisionDay holds a value, which makes the dereference valid.
    if (oldPasses)
        report.RevisionNotice(*revisionDay);
    return ComparisonStatus::Done;
}

ComparisonStatus CompareCosts(const std::filesystem::path& dataDirectory, int currentRoute, sys_days startDate,
                              const std::string& routeText, Report& report)
{
    return CompareCosts(dataDirectory, currentRoute, startDate, startDate, routeText, report);
}

}  // namespace velmo::planner
