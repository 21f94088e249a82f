#pragma once
// What a route costs, as the planner prices it: the ticket, the IC card with its ride-point rule,
// the coupons, the prepaid card, the passes by their length, the off-peak passes, and a fare
// revision. Made from a stored route record by PriceListOf alone; nothing else in the planner
// reads the record.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "storage/routes.h"

namespace velmo::planner {

// The months of the passes a route can offer, shortest first.
inline constexpr std::array<int, 3> PassPeriods{1, 3, 6};

// The price of each length of pass; 0 or less: none of that length.
struct PassPrices {
    std::int64_t oneMonth = 0;
    std::int64_t threeMonths = 0;
    std::int64_t sixMonths = 0;

    // Returns: the price of the pass of `months` months; 0 for a length that is never sold.
    constexpr std::int64_t Of(int months) const
    {
        switch (months) {
        case 1:
            return oneMonth;
        case 3:
            return threeMonths;
        case 6:
            return sixMonths;
        default:
            return 0;
        }
    }
    // Preconditions: `months` is 1, 3 or 6.
    constexpr std::int64_t& Of(int months) { return months == 1 ? oneMonth : months == 3 ? threeMonths : sixMonths; }

    bool operator==(const PassPrices&) const = default;
};

// The shape of an IC card's ride-point rule.
enum class IcRuleShape {
    OneFareBack,  // one whole fare at ride rebateFrom, rebatePercent % for each ride after it
    RideBands,    // each ride earns the rate of the band its number falls in
    MonthBand     // every ride of a month earns the rate of the band that the month's rides reach
};

// A band of a ride-point rule: from ride `from` of a calendar month, `perMille` of the fare.
struct IcBand {
    std::int64_t from = 0;  // 1 or more
    std::int64_t perMille = 0;

    bool operator==(const IcBand&) const = default;
};

// What an IC card's rides earn back, on top of the fare.
struct IcRule {
    IcRuleShape shape = IcRuleShape::OneFareBack;
    std::int64_t rebateFrom = 0;      // the ride of a month that earns a whole fare back; 0 or less: none
    std::int64_t rebatePercent = 0;   // of the fare, for each ride after it
    std::int64_t pointsPerMille = 0;  // of the fare, for every ride
    std::int64_t fixedPoints = 0;     // yen, for every ride
    std::array<IcBand, storage::IcBandCount> bands{};  // the first `bandCount` are used
    std::size_t bandCount = 0;

    bool operator==(const IcRule&) const = default;
};

// A book of coupon tickets; a price or rides of 0 or less: no coupons.
struct Coupons {
    std::int64_t price = 0;
    std::int64_t rides = 0;

    bool operator==(const Coupons&) const = default;
};

// A prepaid card; a price of 0 or less: none.
struct PrepaidCard {
    std::int64_t price = 0;
    std::int64_t value = 0;  // the fare value one card carries

    bool operator==(const PrepaidCard&) const = default;
};

// A fare revision: from `firstDay` on, each new value above 0 replaces the one in force.
struct FareChange {
    std::chrono::sys_days firstDay;
    std::int64_t fare = 0;
    std::int64_t icFare = 0;
    PassPrices passes;
    PassPrices offPeakPasses;

    bool operator==(const FareChange&) const = default;
};

struct PriceList {
    std::int64_t fare = 0;    // one ride, one way
    std::int64_t icFare = 0;  // one ride on the IC card; 0 or less: no IC card
    IcRule icRule;
    Coupons coupons;
    PrepaidCard prepaid;
    PassPrices passes;
    PassPrices offPeakPasses;
    std::optional<FareChange> revision;

    bool HasIcCard() const { return icFare > 0; }
    // Rides per book of 0 or less (a hand-edited file) leave no way to count books: no coupons.
    bool HasCoupons() const { return coupons.price > 0 && coupons.rides > 0; }
    bool HasPrepaidCard() const { return prepaid.price > 0; }

    bool operator==(const PriceList&) const = default;
};

// Returns: the prices of a stored route. A revision whose day number is 0 or less, or lies past the
// year 9999, is none; a rule shape byte of no known shape reads as OneFareBack; the bands end at
// the first with a start of 0.
PriceList PriceListOf(const storage::RouteRecord& route);

}  // namespace velmo::planner
