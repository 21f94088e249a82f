// Prints every figure of the plans of seeded random requests, one line per request: its number,
// the plan's total and a hash of everything else. Built from two versions of the planner, the
// outputs are compared with diff: any line that differs names a request whose plan changed.
//
//   velmo_plan_compare [requests] [seed]       one line per request
//   velmo_plan_compare --show N [seed]         every figure of request N, in words

#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "planner/plan.h"

namespace {

using namespace std::chrono;
using velmo::planner::CostOption;
using velmo::planner::WideAmount;
namespace planner = velmo::planner;
namespace storage = velmo::storage;

std::string Text(WideAmount value)
{
    return std::to_string(static_cast<long long>(value));
}

// Days are printed as a count from 1 January 1970, so 1 January 2025 appears as 20089.
std::string Text(sys_days day)
{
    return std::to_string(day.time_since_epoch().count());
}

// An empty optional prints as a dash, which keeps it apart from an amount of 0.
template <typename T>
std::string Text(const std::optional<T>& value)
{
    return value ? Text(*value) : std::string("-");
}

// All draws come from one generator, so each request depends on every draw before it. Adding,
// removing or reordering a draw changes the requests that follow, and outputs can be compared only
// between builds that draw alike.
class Requests {
public:
    explicit Requests(unsigned seed) : random_(seed) {}

    // Both ends are included. The standard fixes the generator's numbers but not how a
    // distribution maps them, so one seed gives the same requests only with the same standard
    // library.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // True for three of the four values, so three times in four.
    bool Often() { return Between(0, 3) > 0; }

    storage::RouteRecord Route()
    {
        storage::RouteRecord route;
        route.fare = Between(100, 600);
        // A month's pass costs 8 to 24 round trips: with a fare of 200 and a draw of 15, 6000. The
        // longer passes cost 2.5 to 3.1 and 5 to 6.2 times that, so they can be dearer than the
        // shorter ones they replace.
        const int month = route.fare * 2 * Between(8, 24);
        route.passPrice[0] = Often() ? month : 0;
        route.passPrice[2] = Often() ? month * Between(25, 31) / 10 : 0;
        route.passPrice[5] = Often() ? month * Between(50, 62) / 10 : 0;
        for (int slot = 0; slot < 3; ++slot) {
            // An off-peak pass can exist without its regular one; its price then starts from the
            // month's price times the months. At 6000 a month and 80 %, three months cost 18000 *
            // 80 / 100 = 14400.
            const int regular = route.passPrice[planner::PassPeriods[slot] - 1];
            if (Between(0, 1))
                route.offPeakPrice[slot] =
                    (regular > 0 ? regular : month * planner::PassPeriods[slot]) * Between(70, 95) / 100;
        }
        if (Often()) {
            // The price covers up to two rides fewer than the coupon holds, so some coupons give
            // no discount.
            route.couponRides = std::int16_t(Between(3, 12));
            route.couponPrice = route.fare * (route.couponRides - Between(0, 2));
        }
        if (Often()) {
            route.prepaidPrice = Between(500, 3000);
            // The value can fall below the price paid, down to 95 %.
            route.prepaidValue = route.prepaidPrice * Between(95, 125) / 100;
        }
        if (Often()) {
            route.icFare = route.fare - Between(0, 9);
            const int shape = Between(0, 3);
            route.icRuleShape = storage::IcRuleShape(shape == 3 ? 7 : shape);  // 7: no known shape
            // These ranges take in zero and negative values, so the output also covers how the
            // planner treats unusual rules.
            route.icRebateFrom = std::int16_t(Between(-1, 20));
            route.icRebatePercent = std::int16_t(Between(-30, 30));
            route.icPointsPerMille = std::int16_t(Between(-20, 20));
            route.icFixedPoints = std::int16_t(Between(0, 2) ? 0 : Between(-5, 10));
            // The count is drawn once, before the first band. Bands are drawn independently, so
            // their thresholds may repeat or run out of order.
            for (std::size_t band = 0, count = Between(0, 4); band < count; ++band)
                route.icBands[band] = {std::int16_t(Between(1, 40)), std::int16_t(Between(-50, 200))};
        }
        return route;
    }

    void AddRevision(storage::RouteRecord& route, sys_days day)
    {
        // One value in five drops to 0; the others move to between 85 and 130 %, so a revision can
        // lower a price. A value already 0 stays 0 but still takes its draws.
        auto move = [&](std::int32_t value) { return Between(0, 4) == 0 ? 0 : value * Between(85, 130) / 100; };
        // The revision's day is a count from 30 December 1899, so 1 January 1900 is 2.
        route.revision.firstDay = int((day - sys_days{1899y / 12 / 30}).count());
        route.revision.fare = move(route.fare);
        route.revision.icFare = move(route.icFare);
        // A braced list is evaluated left to right, which fixes the order of these draws; function
        // arguments would not.
        route.revision.passPrice = {move(route.passPrice[0]), move(route.passPrice[2]), move(route.passPrice[5])};
        for (int slot = 0; slot < 3; ++slot)
            route.revision.offPeakPrice[slot] = move(route.offPeakPrice[slot]);
    }

    std::vector<storage::Usage> Usages(int count)
    {
        // Both rates are drawn once per request, so some calendars hold hardly any travel and
        // others travel every day. The peak rate applies to travelled days only.
        std::bernoulli_distribution travel(std::uniform_real_distribution<double>(0.05, 1.0)(random_));
        std::bernoulli_distribution peak(std::uniform_real_distribution<double>(0.0, 0.6)(random_));
        std::vector<storage::Usage> days(count);
        for (storage::Usage& day : days)
            day = !travel(random_) ? storage::Usage::NotTravelled
                  : peak(random_)  ? storage::Usage::Peak
                                   : storage::Usage::Travelled;
        return days;
    }

    // A request of one of eight shapes: any mix of a held pass, a revision and a last day.
    planner::Plan Next(int number)
    {
        // The three low bits of the number choose the shape: 5 is binary 101, a held pass and a
        // last day without a revision.
        const bool held = number & 1;
        const bool revision = number & 2;
        const bool lastDay = number & 4;
        storage::RouteRecord route = Route();
        planner::PlanRequest request;
        request.start = sys_days{2025y / 1 / 1} + days{Between(0, 1500)};
        request.months = Between(1, 12);
        // Adding months can name a day that does not exist, which sys_days carries into the next
        // month: 31 January 2025 plus one month becomes 3 March, 31 days on.
        const int monthsDays =
            int((sys_days{year_month_day{request.start} + months{request.months}} - request.start).count());
        request.today = request.start + days{Between(-40, 5)};
        if (revision) {
            // Cases 0 and 1 put the revision after the start, 2 and 3 on the start or up to 14
            // days before it. Cases 1 and 2 set today before the revision, 3 on or after it, and 0
            // keeps the day drawn above.
            const int where = Between(0, 3);
            const sys_days day = where <= 1 ? request.start + days{Between(1, std::max(1, monthsDays - 1))}
                                            : request.start - days{Between(0, 14)};
            AddRevision(route, day);
            if (where == 1 || where == 2)
                request.today = day - days{Between(1, 20)};
            if (where == 3)
                request.today = day + days{Between(0, 10)};
        }
        // The held pass can end just before the start, inside the months or just past them.
        if (held)
            request.held = planner::HeldPass{Between(0, 1) == 1, request.start + days{Between(-3, monthsDays + 3)}};
        if (lastDay)
            request.lastDay = request.start + days{Between(0, 400)};
        const planner::PriceList prices = planner::PriceListOf(route);
        // The request must be complete here, since PlanDays works out from it how many days of
        // usage to draw. That count also decides where the generator stands for the next request.
        const std::vector<storage::Usage> usages = Usages(planner::PlanDays(prices, request));
        // The plain overloads as well, now and then.
        if (!held && !revision && !lastDay && number % 16 == 0) {
            std::vector<bool> flags;
            for (storage::Usage usage : usages)
                flags.push_back(storage::IsTravel(usage));
            // std::vector<bool> packs its values and cannot back a span of bool, so the flags are
            // copied to a plain array that lives until the call returns.
            std::unique_ptr<bool[]> travels(new bool[flags.size()]);
            std::copy(flags.begin(), flags.end(), travels.get());
            return planner::PlanPurchases(
                prices, std::span<const bool>(travels.get(), flags.size()), request.start, request.months);
        }
        return planner::PlanPurchases(prices, usages, request);
    }

private:
    std::mt19937 random_;
};

// The series ends the line itself, so callers write their label first and no newline after.
void Write(std::ostream& out, const planner::CostSeries& series)
{
    for (const planner::CostPoint& point : series)
        out << ' ' << Text(point.day) << ':' << Text(point.amount);
    out << '\n';
}

void Write(std::ostream& out, const planner::BreakEven& b)
{
    // Enumerators are printed as their numbers, so renumbering an enum changes the output even
    // where the plan is the same.
    out << "breakEven " << b.months << ' ' << b.price << ' ' << Text(b.roundTrips) << ' ' << int(b.against) << ' '
        << Text(b.againstTickets) << ' ' << Text(b.againstIcCard) << ' ' << b.firstPeriodRoundTrips << '\n';
}

void Write(std::ostream& out, const planner::OffPeakBreakEven& b)
{
    out << "offPeakBreakEven " << b.months << ' ' << b.price << ' ' << b.regularPrice << ' ' << Text(b.peakRidesUpTo)
        << '\n';
}

// Only what is written here reaches the hash, so a difference in a figure left out would go
// unnoticed. Both builds must print the same fields in the same order.
std::string Describe(const planner::Plan& plan)
{
    std::ostringstream out;
    for (const planner::PlannedPass& pass : plan.passes)
        out << "pass " << Text(pass.first) << ' ' << pass.months << ' ' << pass.price << ' ' << pass.offPeak << ' '
            << pass.refund << '\n';
    out << "perRide " << int(plan.perRideWay) << ' ' << Text(plan.perRideCost) << ' ' << plan.perRideTravelDays
        << " total " << Text(plan.total) << '\n';
    out << "horizon " << Text(plan.first) << ' ' << Text(plan.end) << ' ' << plan.travelDays << '\n';
    for (const planner::PlanRow& row : plan.rows)
        out << "row " << Text(row.first) << ' ' << Text(row.last) << ' ' << int(row.way) << ' ' << row.months << ' '
            << row.travelDays << ' ' << Text(row.amount) << ' ' << int(row.kind) << ' ' << Text(row.buyBy) << ' '
            << Text(row.buyFrom) << '\n';
    out << "cumulative";
    Write(out, plan.cumulative);
    for (const planner::SingleWay& single : plan.singles) {
        out << "single " << int(single.way) << ' ' << single.months << ' ' << Text(single.total);
        Write(out, single.cumulative);
    }
    out << "best " << plan.bestSingle << " saving " << Text(plan.saving) << '\n';
    for (const planner::BreakEven& b : plan.breakEvens)
        Write(out, b);
    for (const planner::OffPeakBreakEven& b : plan.offPeakBreakEvens)
        Write(out, b);
    out << "held " << (plan.held ? std::to_string(plan.held->offPeak) + ' ' + Text(plan.held->through) : "-")
        << " refunds " << Text(plan.refunds) << " revision " << Text(plan.revision) << '\n';
    for (const planner::BreakEven& b : plan.revisedBreakEvens)
        Write(out, b);
    for (const planner::OffPeakBreakEven& b : plan.revisedOffPeakBreakEvens)
        Write(out, b);
    return out.str();
}

std::uint64_t Hash(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Going through unsigned char keeps bytes above 127 from being sign-extended before the xor.
    // The product wraps modulo 2^64, as unsigned arithmetic does.
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

int main(int argc, char** argv)
{
    // `show` also counts as 0 or 1 below, moving the other arguments along by one: in "--show 12
    // 7" the request is argv[2] and the seed argv[3].
    const bool show = argc > 1 && std::string(argv[1]) == "--show";
    const int count = argc > 1 + show ? std::stoi(argv[1 + show]) : 30000;
    const unsigned seed = argc > 2 + show ? unsigned(std::stoul(argv[2 + show])) : 20261217;
    Requests requests(seed);
    // Showing request N still makes requests 0 to N - 1, because their draws bring the generator
    // to the state in which N is made.
    for (int number = 0; number < (show ? count + 1 : count); ++number) {
        const planner::Plan plan = requests.Next(number);
        if (show && number < count)
            continue;
        const std::string text = Describe(plan);
        // std::hex stays in force on the stream, so std::dec after the hash keeps the next
        // request's number decimal.
        if (show)
            std::cout << text;
        else
            std::cout << number << ' ' << Text(plan.total) << ' ' << std::hex << Hash(text) << std::dec << '\n';
    }
    return 0;
}
