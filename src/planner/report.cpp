#include "planner/report.h"

namespace velmo::planner {

namespace {

constexpr char Space[] = "\u3000";  // ideographic space

std::string VerdictLine(const PeriodResult& period)
{
    switch (period.winner) {
    case CostOption::Ticket:
        return std::string(Space) + "切符購入が得";
    case CostOption::Pass:
        return Space + DecimalText(period.months) + "\u30F6月定期が得";
    case CostOption::Coupon:
        return std::string(Space) + "回数券が得";
    case CostOption::Prepaid:
        return std::string(Space) + "プリペイドカードが得";
    case CostOption::OffPeakPass:
        return std::string(Space) + "オフピーク定期が得";
    case CostOption::IcCard:
        break;
    }
    return std::string(Space) + "ICカードが得";
}

// Returns: `value` in at least `width` digits, zeros in front.
std::string PaddedText(WideAmount value, std::size_t width)
{
    std::string text = DecimalText(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

ReportLine Item(ReportLineKind kind, WideAmount first = 0, WideAmount second = 0)
{
    return {kind, {first, second}, {}, {}, {}};
}

// Returns: "2026/03/14".
std::string DateText(std::chrono::sys_days day)
{
    const std::chrono::year_month_day date{day};
    return PaddedText(static_cast<int>(date.year()), 4) + "/" + PaddedText(static_cast<unsigned>(date.month()), 2) +
           "/" + PaddedText(static_cast<unsigned>(date.day()), 2);
}

}  // namespace

std::string DecimalText(WideAmount value)
{
    using Magnitude = unsigned __int128;
    Magnitude magnitude = value < 0 ? -static_cast<Magnitude>(value) : static_cast<Magnitude>(value);
    std::string reversed;
    do {
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        reversed.push_back('-');
    return {reversed.rbegin(), reversed.rend()};
}

void Report::Add(std::string line, ReportLine item)
{
    lines_.push_back(std::move(line));
    items_.push_back(std::move(item));
}

void Report::Header(const std::string& routeText)
{
    Add("使用区間:", Item(ReportLineKind::RouteHeading));
    Add(routeText, ReportLine{ReportLineKind::RouteText, {}, routeText, {}, {}});
}

void Report::NoPassPrices()
{
    Add("定期券の値段が登録されていません", Item(ReportLineKind::NoPassPrices));
}

void Report::RevisionNotice(std::chrono::sys_days firstDay)
{
    Add(std::string(Space) + "運賃改定:" + DateText(firstDay) + "（運賃は各乗車日の運賃、定期代は" +
            DateText(firstDay - std::chrono::days{1}) + "までに購入する改定前の値段）",
        ReportLine{ReportLineKind::RevisionNotice, {}, {}, firstDay, {}});
}

void Report::PeriodBlock(const PeriodResult& period)
{
    using enum ReportLineKind;
    const std::string space = Space;
    Add(space, Item(Blank));
    Add(DecimalText(period.months) + "\u30F6月", Item(Period, period.months));
    Add(space + "使用回数:" + DecimalText(period.travelDays) + "往復(" + DecimalText(2 * period.travelDays) + "回)",
        Item(Uses, period.travelDays, 2 * period.travelDays));
    Add(space + "定期代:" + DecimalText(period.passPrice) + "円", Item(Pass, period.passPrice));
    Add(space + "切符代:" + DecimalText(period.ticketCost) + "円", Item(Tickets, period.ticketCost));
    if (period.couponOffered) {
        Add(space + "回数券:" + DecimalText(period.couponCost) + "円", Item(Coupons, period.couponCost));
        Add(space + space + "(" + DecimalText(period.couponBooks) + "冊と切符" + DecimalText(period.looseRides) + "枚)",
            Item(CouponDetail, period.couponBooks, period.looseRides));
    }
    if (period.prepaidOffered) {
        Add(space + "プリカ:" + DecimalText(period.prepaidCost) + "円", Item(Prepaid, period.prepaidCost));
        Add(space + space + "(" + DecimalText(period.cards) + "枚と現金" + DecimalText(period.cash) + "円)",
            Item(PrepaidDetail, period.cards, period.cash));
    }
    if (period.icOffered) {
        Add(space + "ICカード:" + DecimalText(period.icCost) + "円", Item(IcCard, period.icCost));
        Add(space + space + "(還元" + DecimalText(period.icEarned) + "円)", Item(IcDetail, period.icEarned));
    }
    if (period.offPeakOffered) {
        Add(space + "オフピーク定期:" + DecimalText(period.offPeakCost) + "円", Item(OffPeak, period.offPeakCost));
        Add(space + space + "(ピーク時" + DecimalText(period.peakRides) + "回 " + DecimalText(period.peakCost) + "円)",
            Item(OffPeakDetail, period.peakRides, period.peakCost));
    }
    Add(VerdictLine(period), ReportLine{Verdict, {period.months, 0}, {}, {}, period.winner});
}

}  // namespace velmo::planner
