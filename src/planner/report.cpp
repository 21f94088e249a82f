/*
 * Turns priced periods into a flat list of lines, each a kind with bare figures and no wording.
 * Lines are appended in the order of the calls, so the caller decides the layout: the header, then
 * a block for each period or the line for missing pass prices, then the revision notice.
 */
#include "planner/report.h"

namespace velmo::planner {

std::string DecimalText(WideAmount value)
{
    using Magnitude = unsigned __int128;
    // Negating after the cast to unsigned also works for the lowest value, whose positive form a
    // signed 128-bit integer cannot hold.
    Magnitude magnitude = value < 0 ? -static_cast<Magnitude>(value) : static_cast<Magnitude>(value);
    std::string reversed;
    // Digits come out lowest first, so -120 is built as "021-" and turned round at the end. The
    // loop body runs once even for 0, which gives "0".
    do {
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        reversed.push_back('-');
    return {reversed.rbegin(), reversed.rend()};
}

void Report::Add(ReportLineKind kind, WideAmount first, WideAmount second)
{
    items_.push_back({kind, {first, second}, {}, {}, {}});
}

void Report::Header(const std::string& routeText)
{
    Add(ReportLineKind::RouteHeading);
    items_.push_back({ReportLineKind::RouteText, {}, routeText, {}, {}});
}

void Report::NoPassPrices()
{
    Add(ReportLineKind::NoPassPrices);
}

void Report::RevisionNotice(std::chrono::sys_days firstDay)
{
    items_.push_back({ReportLineKind::RevisionNotice, {}, {}, firstDay, {}});
}

void Report::PeriodBlock(const PeriodResult& period)
{
    using enum ReportLineKind;
    Add(Blank);
    Add(Period, period.months);
    Add(Uses, period.travelDays, 2 * period.travelDays);
    Add(Pass, period.passPrice);
    Add(Tickets, period.ticketCost);
    // A way that is not offered gets no lines at all, so its zero figures are not shown as a cost.
    if (period.couponOffered) {
        Add(Coupons, period.couponCost);
        Add(CouponDetail, period.couponBooks, period.looseRides);
    }
    if (period.prepaidOffered) {
        Add(Prepaid, period.prepaidCost);
        Add(PrepaidDetail, period.cards, period.cash);
    }
    if (period.icOffered) {
        Add(IcCard, period.icCost);
        Add(IcDetail, period.icEarned);
    }
    if (period.offPeakOffered) {
        Add(OffPeak, period.offPeakCost);
        Add(OffPeakDetail, period.peakRides, period.peakCost);
    }
    items_.push_back({Verdict, {period.months, 0}, {}, {}, period.winner});
}

}  // namespace velmo::planner
