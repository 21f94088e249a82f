/*
 * Builds a table of what each way to pay costs at 1, 2, 3 and more travel days a week, by giving
 * PlanPurchases an artificial calendar for each row, and draws conclusions from it. The first plan
 * fixes the columns; totals, rankings and the break-even of a pass all go by that column index.
 * VerdictAtPace places a measured pace between two rows and PaceRow finds the nearest one. The
 * reading functions fetch prices, calendar and pattern from the data files and hand them to these.
 */
#include "planner/days_a_week.h"

#include <algorithm>
#include <cmath>

#include "storage/routes.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::weekday;

constexpr int PlainWeek = 5;

std::array<bool, 7> TravelWeekdays(const WeekdayOrder& order, int k)
{
    // Indexed by c_encoding, Sunday 0 to Saturday 6. With k = 2 and an order that begins Monday,
    // Tuesday, entries 1 and 2 are set. A k outside 0 to 7 is read as none or all seven.
    std::array<bool, 7> travel{};
    for (int i = 0; i < std::clamp(k, 0, 7); ++i)
        travel[order[i].c_encoding()] = true;
    return travel;
}

// Gives nothing when the table holds only passes; FromDays then finds no break-even for them.
std::optional<WideAmount> BestPerRide(const DaysAWeekTable& table, const DaysAWeekRow& row)
{
    std::optional<WideAmount> best;
    for (std::size_t w = 0; w < table.ways.size(); ++w) {
        if (!table.ways[w].IsPass() && (!best || row.totals[w] < *best))
            best = row.totals[w];
    }
    return best;
}

// Expects row.cheapest to start at 0. The second loop needs the final cheapest, to pass over it:
// totals 500, 300, 300 give cheapest 1 and second 2. With a single way, second stays empty.
void RankRow(DaysAWeekRow& row)
{
    for (std::size_t w = 1; w < row.totals.size(); ++w) {
        if (row.totals[w] < row.totals[row.cheapest])
            row.cheapest = w;
    }
    for (std::size_t w = 0; w < row.totals.size(); ++w) {
        if (w != row.cheapest && (!row.second || row.totals[w] < row.totals[*row.second]))
            row.second = w;
    }
}

// Goes from few days to many and drops the answer whenever the pass fails to beat the best
// per-ride way, so what remains is the start of the unbroken run up to the last row. A pass that
// wins at 2, 4 and 5 days but not at 3 gives 4; one that loses on the last row gives nothing. An
// equal total counts as a loss.
std::optional<int> FromDays(const DaysAWeekTable& table, std::size_t pass)
{
    std::optional<int> from;
    for (const DaysAWeekRow& row : table.rows) {
        const std::optional<WideAmount> perRide = BestPerRide(table, row);
        if (perRide && row.totals[pass] < *perRide) {
            if (!from)
                from = row.days;
        } else {
            from.reset();
        }
    }
    return from;
}

// The pass named in the report: the one that pays from the fewest days a week (regular before
// off-peak, then the longest), or when none pays, the longest regular pass (else off-peak) offered.
std::optional<PassFromDays> PassToName(const DaysAWeekTable& table)
{
    auto better = [](const PassFromDays& a, const PassFromDays& b) {
        if (a.fromDays.has_value() != b.fromDays.has_value())
            return a.fromDays.has_value();
        // Here both passes have a value or neither has, so testing one covers the other.
        if (a.fromDays && *a.fromDays != *b.fromDays)
            return *a.fromDays < *b.fromDays;
        if (a.pass.way != b.pass.way)
            return a.pass.way == CostOption::Pass;
        return a.pass.months > b.pass.months;
    };
    std::optional<PassFromDays> named;
    for (const PassFromDays& pass : table.passes) {
        if (!named || better(pass, *named))
            named = pass;
    }
    return named;
}

}  // namespace

std::vector<storage::Usage> DaysAWeekCalendar(sys_days first, std::span<const CalendarDay> days,
                                              const WeekdayOrder& order, int k)
{
    const std::array<bool, 7> travel = TravelWeekdays(order, k);
    std::vector<storage::Usage> usages(days.size(), storage::Usage::NotTravelled);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const CalendarDay& day = days[i];
        // The weekday filter comes before the recorded usage, so a recorded travel day outside the
        // chosen weekdays adds nothing. A closed day is not made up for: with Monday to Wednesday
        // chosen and Tuesday closed, that week has two travel days.
        if (day.closed || day.markedOff || !travel[weekday{first + std::chrono::days{i}}.c_encoding()])
            continue;
        const bool peak = day.peakWeekday || day.usage == storage::Usage::Peak;
        usages[i] = peak ? storage::Usage::Peak : storage::Usage::Travelled;
    }
    return usages;
}

int WorkingWeekdays(const storage::RestDayFlags& restDays)
{
    // Counts only the first seven entries, one for each weekday; false means it is not a rest day.
    return int(std::count(restDays.begin(), restDays.begin() + 7, false));
}

DaysAWeekTable MakeDaysAWeekTable(const PriceList& prices, std::span<const CalendarDay> days,
                                  const PlanRequest& request, const WeekdayOrder& order, int workingWeekdays)
{
    DaysAWeekTable table;
    // Three working weekdays still give 5 rows, six give 6 and seven give 7.
    const int most = std::max(PlainWeek, std::min(workingWeekdays, 7));
    for (int k = 1; k <= most; ++k) {
        const Plan plan = PlanPurchases(prices, DaysAWeekCalendar(request.start, days, order, k), request);
        // Columns are named once, from the plan for k = 1, while each row adds totals in the order
        // of its own plan. This holds only as long as plan.singles lists the same ways in the same
        // order for each k.
        if (table.ways.empty()) {
            for (const SingleWay& single : plan.singles)
                table.ways.push_back({single.way, single.months});
        }
        DaysAWeekRow row;
        row.days = k;
        row.planTotal = plan.total;
        for (const SingleWay& single : plan.singles)
            row.totals.push_back(single.total);
        RankRow(row);
        table.rows.push_back(std::move(row));
    }
    // Must wait for the finished rows, as a later row can undo an earlier break-even.
    for (std::size_t w = 0; w < table.ways.size(); ++w) {
        if (table.ways[w].IsPass())
            table.passes.push_back({table.ways[w], FromDays(table, w)});
    }
    return table;
}

DaysAWeekTable ReadDaysAWeekTable(const std::filesystem::path& dataDirectory, const PlanRequest& request,
                                  const WeeklyPattern& pattern)
{
    const PriceList prices = PriceListOf(storage::ReadRoute(dataDirectory, request.route));
    // The prices are read first because PlanDays needs them to tell how many days of calendar the
    // plan will use.
    const std::vector<CalendarDay> days = ReadCalendarDays(dataDirectory, request.start, PlanDays(prices, request));
    return MakeDaysAWeekTable(
        prices, days, request, PatternOrder(pattern), WorkingWeekdays(storage::ReadRestDayFlags(dataDirectory)));
}

std::optional<PaceVerdict> ReadPaceVerdict(const std::filesystem::path& dataDirectory, int route, sys_days start,
                                           sys_days today)
{
    const WeeklyPattern pattern = ReadWeeklyPattern(dataDirectory, PatternSpan(today));
    // Tested before the table is built, which spares reading the route and making a plan for each
    // row.
    if (!pattern.Observed())
        return std::nullopt;
    PlanRequest request;
    request.route = route;
    request.start = start;
    request.months = 12;
    request.today = today;
    return VerdictAtPace(ReadDaysAWeekTable(dataDirectory, request, pattern), pattern);
}

std::optional<std::size_t> PaceRow(const DaysAWeekTable& table, const WeeklyPattern& pattern)
{
    if (!pattern.Measured() || table.rows.empty())
        return std::nullopt;
    // At a pace of 3.5 the rows for 3 and 4 days are both 0.5 away, and the strict comparison
    // stays with 3. A pace beyond the table ends at its nearest end row.
    const double pace = pattern.DaysPerWeek();
    std::size_t nearest = 0;
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        if (std::abs(table.rows[r].days - pace) < std::abs(table.rows[nearest].days - pace))
            nearest = r;
    }
    return nearest;
}

std::optional<PaceVerdict> VerdictAtPace(const DaysAWeekTable& table, const WeeklyPattern& pattern)
{
    if (!pattern.Measured() || table.rows.empty() || table.ways.empty())
        return std::nullopt;
    // The clamp keeps floor(pace) at 1 or more, so that `low` cannot wrap below 0. A pace of 0.4
    // is priced as 1, and 6.2 on a five-row table as 5.
    const double pace =
        std::clamp(pattern.DaysPerWeek(), double(table.rows.front().days), double(table.rows.back().days));
    // Rows are k = 1, 2, ...: row k - 1 holds k days a week.
    const auto low = std::size_t(std::floor(pace)) - 1;
    // On the last row there is no row above; high then equals low, and t is 0.
    const std::size_t high = std::min(low + 1, table.rows.size() - 1);
    // A pace of 3.25 gives low = 2, high = 3 and t = 0.25: a way with totals 1000 and 1400 there
    // costs 0.75 * 1000 + 0.25 * 1400 = 1100.
    const double t = pace - std::floor(pace);
    std::size_t best = 0;
    long double bestTotal = 0;
    for (std::size_t w = 0; w < table.ways.size(); ++w) {
        const long double total =
            (1 - t) * (long double)table.rows[low].totals[w] + t * (long double)table.rows[high].totals[w];
        if (w == 0 || total < bestTotal) {
            best = w;
            bestTotal = total;
        }
    }
    PaceVerdict verdict;
    // The pace goes out as measured, not clamped; maxDays shows whether it lies past the last row.
    verdict.daysPerWeek = pattern.DaysPerWeek();
    verdict.weeks = pattern.span.weeks;
    verdict.cheapest = table.ways[best];
    verdict.pass = PassToName(table);
    verdict.maxDays = table.rows.back().days;
    return verdict;
}

}  // namespace velmo::planner
