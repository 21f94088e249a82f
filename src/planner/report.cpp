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

void Report::Header(const std::string& routeText)
{
    lines_.push_back("使用区間:");
    lines_.push_back(routeText);
}

void Report::NoPassPrices()
{
    lines_.push_back("定期券の値段が登録されていません");
}

void Report::RevisionNotice(std::chrono::sys_days firstDay)
{
    lines_.push_back(std::string(Space) + "運賃改定:" + DateText(firstDay) + "（運賃は各乗車日の運賃、定期代は" +
                     DateText(firstDay - std::chrono::days{1}) + "までに購入する改定前の値段）");
}

void Report::PeriodBlock(const PeriodResult& period)
{
    const std::string space = Space;
    lines_.push_back(space);
    lines_.push_back(DecimalText(period.months) + "\u30F6月");
    lines_.push_back(space + "使用回数:" + DecimalText(period.travelDays) + "往復(" +
                     DecimalText(2 * period.travelDays) + "回)");
    lines_.push_back(space + "定期代:" + DecimalText(period.passPrice) + "円");
    lines_.push_back(space + "切符代:" + DecimalText(period.ticketCost) + "円");
    if (period.couponOffered) {
        lines_.push_back(space + "回数券:" + DecimalText(period.couponCost) + "円");
        lines_.push_back(space + space + "(" + DecimalText(period.couponBooks) + "冊と切符" +
                         DecimalText(period.looseRides) + "枚)");
    }
    if (period.prepaidOffered) {
        lines_.push_back(space + "プリカ:" + DecimalText(period.prepaidCost) + "円");
        lines_.push_back(space + space + "(" + DecimalText(period.cards) + "枚と現金" + DecimalText(period.cash) +
                         "円)");
    }
    if (period.icOffered) {
        lines_.push_back(space + "ICカード:" + DecimalText(period.icCost) + "円");
        lines_.push_back(space + space + "(還元" + DecimalText(period.icEarned) + "円)");
    }
    if (period.offPeakOffered) {
        lines_.push_back(space + "オフピーク定期:" + DecimalText(period.offPeakCost) + "円");
        lines_.push_back(space + space + "(ピーク時" + DecimalText(period.peakRides) + "回 " +
                         DecimalText(period.peakCost) + "円)");
    }
    lines_.push_back(VerdictLine(period));
}

}  // namespace velmo::planner
