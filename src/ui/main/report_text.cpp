/*
 * Turns the planner's report lines into display text, one string for each line and in the same
 * order. The kind of a line picks the sentence, and its figures, day or text fill the gaps.
 * Amounts and the blank line also depend on the interface language, which is asked for anew on
 * each call, so no state is kept here.
 */
#include "ui/main/report_text.h"

#include <algorithm>
#include <limits>

#include "ui/common/amounts.h"
#include "ui/common/dates.h"
#include "ui/common/language.h"

namespace velmo::ui {

namespace {

// Japanese amounts stay as the report has always written them, without separators.
QString Figure(planner::WideAmount value)
{
    if (InterfaceLanguage() == Language::Japanese)
        return QString::fromStdString(planner::DecimalText(value));
    return GroupedDigits(value);
}

// Qt's plural argument is an int, so a wider amount is clamped: -1 becomes 0, and anything above
// the int maximum becomes that maximum.
int Count(planner::WideAmount value)
{
    return int(std::clamp<planner::WideAmount>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

QStringList ReportText::Lines(const planner::Report& report)
{
    QStringList lines;
    for (const planner::ReportLine& line : report.Items())
        lines << Line(line);
    return lines;
}

QString ReportText::Line(const planner::ReportLine& line)
{
    using enum planner::ReportLineKind;
    // Both figures are formatted before the kind is known, so even a line that shows neither must
    // have these two elements.
    const auto a = Figure(line.figures[0]);
    const auto b = Figure(line.figures[1]);
    switch (line.kind) {
    case RouteHeading:
        return tr("使用区間:");
    case RouteText:
        return QString::fromStdString(line.text);
    case NoPassPrices:
        return tr("定期券の値段が登録されていません");
    case RevisionNotice:
        // The old prices hold until the day before the revision: for a revision on 1 April the
        // second date is 31 March.
        return tr("　運賃改定:%1（運賃は各乗車日の運賃、定期代は%2までに購入する改定前の値段）")
            .arg(DateText(line.day), DateText(line.day - std::chrono::days{1}));
    case Blank:
        // The Japanese report has always put an ideographic space between its periods.
        return InterfaceLanguage() == Language::Japanese ? QStringLiteral("\u3000") : QString();
    case Period:
        return tr("%nヶ月", nullptr, Count(line.figures[0]));
    case Uses:
        // The clamped count only selects the plural form here; the numbers shown are the full a
        // and b. In Period, %n prints the clamped count itself.
        return tr("　使用回数:%1往復(%2回)", nullptr, Count(line.figures[0])).arg(a, b);
    case Pass:
        return tr("　定期代:%1円").arg(a);
    case Tickets:
        return tr("　切符代:%1円").arg(a);
    case Coupons:
        return tr("　回数券:%1円").arg(a);
    case CouponDetail:
        return tr("　　(%1冊と切符%2枚)").arg(a, b);
    case Prepaid:
        return tr("　プリカ:%1円").arg(a);
    case PrepaidDetail:
        return tr("　　(%1枚と現金%2円)").arg(a, b);
    case IcCard:
        return tr("　ICカード:%1円").arg(a);
    case IcDetail:
        return tr("　　(還元%1円)").arg(a);
    case OffPeak:
        return tr("　オフピーク定期:%1円").arg(a);
    case OffPeakDetail:
        return tr("　　(ピーク時%1回 %2円)").arg(a, b);
    case Verdict:
        return VerdictText(line);
    }
    // Reached only by a kind that has no case above.
    return QString();
}

QString ReportText::VerdictText(const planner::ReportLine& line)
{
    switch (line.winner) {
    case planner::CostOption::Ticket:
        return tr("　切符購入が得");
    case planner::CostOption::Pass:
        // For a winning pass, figures[0] is its length in months.
        return tr("　%nヶ月定期が得", nullptr, Count(line.figures[0]));
    case planner::CostOption::Coupon:
        return tr("　回数券が得");
    case planner::CostOption::Prepaid:
        return tr("　プリペイドカードが得");
    case planner::CostOption::OffPeakPass:
        return tr("　オフピーク定期が得");
    case planner::CostOption::IcCard:
        // Leaves the switch for the shared return below, which also serves a winner without a
        // case.
        break;
    }
    return tr("　ICカードが得");
}

}  // namespace velmo::ui
