/*
 * Turns a computed plan into the names, table lines, tab text, CSV and summary sentences that
 * present it. PlanLines flattens the plan's rows into PlanLine records and ends them with a total;
 * both exports then pass those through LineHeader and Fields, so their columns agree. The name
 * helpers at the top serve the rows, the summary and the break-even lines alike, which keeps a way
 * of paying under one name. Nothing is kept between calls.
 */
#include "ui/dialogs/plan_texts.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDate>

#include "planner/report.h"
#include "ui/common/amounts.h"
#include "ui/common/csv.h"
#include "ui/common/dates.h"
#include "ui/common/language.h"

namespace velmo::ui {
namespace {

using planner::CostOption;

// The titles stand in the order in which Fields lists its values. Change the two together, or the
// exports put values under the wrong title.
QStringList LineHeader()
{
    return {QCoreApplication::translate("velmo::ui::PlanTexts", "開始日"),
            QCoreApplication::translate("velmo::ui::PlanTexts", "終了日"),
            QCoreApplication::translate("velmo::ui::PlanTexts", "購入"),
            QCoreApplication::translate("velmo::ui::PlanTexts", "乗車日数"),
            QCoreApplication::translate("velmo::ui::PlanTexts", "金額"),
            QCoreApplication::translate("velmo::ui::PlanTexts", "購入時期")};
}

QString PerRideName(CostOption way)
{
    switch (way) {
    case CostOption::Ticket:
        return QCoreApplication::translate("velmo::ui::PlanTexts", "切符");
    case CostOption::Coupon:
        return QCoreApplication::translate("velmo::ui::PlanTexts", "回数券");
    case CostOption::Prepaid:
        return QCoreApplication::translate("velmo::ui::PlanTexts", "プリペイドカード");
    case CostOption::IcCard:
        return QCoreApplication::translate("velmo::ui::PlanTexts", "ICカード");
    // Passes have no name without their months, so they end in the empty string; WayName sends
    // them elsewhere first. With no default case, a compiler can warn when a new CostOption is
    // missing here.
    case CostOption::Pass:
    case CostOption::OffPeakPass:
        break;
    }
    return QString();
}

QString PassName(int months)
{
    return QCoreApplication::translate("velmo::ui::PlanTexts", "%1ヶ月定期").arg(months);
}

bool IsPass(CostOption way)
{
    return way == CostOption::Pass || way == CostOption::OffPeakPass;
}

QString SingleName(const planner::SingleWay& single)
{
    return IsPass(single.way)
               ? QCoreApplication::translate("velmo::ui::PlanTexts", "%1を続けて買う")
                     .arg(WayName(single.way, single.months))
               : QCoreApplication::translate("velmo::ui::PlanTexts", "すべて%1").arg(PerRideName(single.way));
}

QString BreakEvenText(const QString& pass, const QString& against, const std::optional<std::int64_t>& trips)
{
    // No count of round trips means that the pass never beats `against`, however often one rides.
    if (!trips)
        return QCoreApplication::translate("velmo::ui::PlanTexts", "%1は%2より得になりません").arg(pass, against);
    return QCoreApplication::translate("velmo::ui::PlanTexts", "%1は%2往復以上で得（%3と比べて）")
        .arg(pass)
        .arg(*trips)
        .arg(against);
}

QStringList Fields(const PlanLine& line)
{
    // A refund happens on one day, so its first day also fills the end column and its travel days
    // stay blank. The total line shows a word in place of its start and leaves the end blank,
    // though the record carries both dates.
    const bool refund = line.kind == planner::PlanRowKind::Refund;
    return {line.total ? QCoreApplication::translate("velmo::ui::PlanTexts", "合計") : DateText(line.first),
            line.total ? QString() : DateText(refund ? line.first : line.last),
            line.way,
            refund ? QString() : QString::number(line.travelDays),
            QString::fromStdString(planner::DecimalText(line.amount)),
            line.buy};
}

}  // namespace

QString YenText(planner::WideAmount amount)
{
    return QCoreApplication::translate("velmo::ui::PlanTexts", "%1円").arg(GroupedDigits(amount));
}

// `months` counts only for the two kinds of pass; the ways paid by the ride ignore it.
QString WayName(CostOption way, int months)
{
    if (way == CostOption::OffPeakPass)
        return QCoreApplication::translate("velmo::ui::PlanTexts", "%1ヶ月オフピーク定期").arg(months);
    return way == CostOption::Pass ? PassName(months) : PerRideName(way);
}

QString SingleWayLineName(const planner::SingleWay& single)
{
    return QCoreApplication::translate("velmo::ui::PlanTexts", "%1のみ").arg(WayName(single.way, single.months));
}

QString HeldPassName(bool offPeak, std::chrono::sys_days through)
{
    return (offPeak ? QCoreApplication::translate("velmo::ui::PlanTexts", "手持ちのオフピーク定期")
                    : QCoreApplication::translate("velmo::ui::PlanTexts", "手持ちの定期")) +
           QCoreApplication::translate("velmo::ui::PlanTexts", "（～%1）").arg(DateText(through));
}

namespace {

// "2026/03/10～03/13", the year said once; one day alone, "2026/03/13".
QString DaysText(std::chrono::sys_days first, std::chrono::sys_days last)
{
    // Also covers a start that has moved past the end, as when a plan day later than the deadline
    // pushes it: 03/15 to 03/13 reads as 03/13 alone.
    if (first >= last)
        return DateText(last);
    const QDate end = ToQDate(last);
    if (InterfaceLanguage() != Language::Japanese)
        return QStringLiteral("%1 – %2").arg(DateText(first), DateText(last));
    // Across a new year the end keeps its year: "2026/12/28～2027/01/05".
    const bool sameYear = ToQDate(first).year() == end.year();
    return QStringLiteral("%1～%2").arg(DateText(first),
                                        sameYear ? end.toString(QStringLiteral("MM/dd")) : DateText(last));
}

}  // namespace

QString BuyText(const planner::PlanRow& row, std::chrono::sys_days planDay)
{
    using std::chrono::days;
    // Sale opens PassSaleDaysAhead days before the pass starts, but nobody can buy before the day
    // of planning, so the later of the two begins the period.
    const std::chrono::sys_days onSale = std::max(row.first - days{planner::PassSaleDaysAhead}, planDay);
    // Tested before buyFrom, so a row with both names the deadline for the fares before the
    // revision.
    if (row.buyBy)
        return QCoreApplication::translate("velmo::ui::PlanTexts", "%1に購入（改定前の運賃）")
            .arg(DaysText(onSale, *row.buyBy));
    if (row.buyFrom) {
        const std::chrono::sys_days from = std::max(*row.buyFrom, planDay);
        // The period closes on the day before the row starts.
        return QCoreApplication::translate("velmo::ui::PlanTexts", "%1に購入").arg(DaysText(from, row.first - days{1}));
    }
    return QString();
}

std::vector<PlanLine> PlanLines(const planner::Plan& plan, std::chrono::sys_days planDay)
{
    using planner::PlanRowKind;
    std::vector<PlanLine> lines;
    for (const planner::PlanRow& row : plan.rows) {
        // A bought row with neither rides nor cost says nothing to the reader. A pass that costs
        // money stays even if nobody travels on it, and held and refund rows stay in any case.
        if (row.kind == PlanRowKind::Bought && row.travelDays == 0 && row.amount == 0)
            continue;
        PlanLine line;
        line.first = row.first;
        line.last = row.last;
        line.way = WayName(row.way, row.months);
        line.travelDays = row.travelDays;
        line.amount = row.amount;
        line.kind = row.kind;
        // A held pass is named by the day it runs through, replacing the name set above. Neither
        // it nor a refund gets a time to buy, so `buy` stays empty for both.
        if (row.kind == PlanRowKind::Held)
            line.way = HeldPassName(row.way == CostOption::OffPeakPass, row.last);
        else if (row.kind == PlanRowKind::Refund)
            line.way += QCoreApplication::translate("velmo::ui::PlanTexts", " 払戻し");
        else
            line.buy = BuyText(row, planDay);
        lines.push_back(line);
    }
    // The sums come from the plan and are not added up from the lines, so rows skipped above
    // cannot change them.
    PlanLine total;
    total.first = plan.first;
    // `end` is the day after the last one: an end of 2026/10/01 shows as 2026/09/30.
    total.last = plan.end - std::chrono::days{1};
    total.travelDays = plan.travelDays;
    total.amount = plan.total;
    total.total = true;
    lines.push_back(total);
    return lines;
}

QString PlanLinesAsTabText(const std::vector<PlanLine>& lines)
{
    QString text = LineHeader().join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const PlanLine& line : lines)
        text += Fields(line).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QByteArray PlanLinesAsCsv(const std::vector<PlanLine>& lines)
{
    // The braces make a list of one record, the header; the lines follow it in their order.
    QList<QStringList> records{LineHeader()};
    for (const PlanLine& line : lines)
        records << Fields(line);
    return CsvBytes(records);
}

QString HorizonText(const planner::Plan& plan, int months)
{
    // With `months` at 0 the horizon was set by a last day, and the bracket says so in place of a
    // length.
    return QCoreApplication::translate("velmo::ui::PlanTexts", "%1～%2（%3）")
        .arg(DateText(plan.first),
             DateText(plan.end - std::chrono::days{1}),
             months > 0 ? QCoreApplication::translate("velmo::ui::PlanTexts", "%1ヶ月").arg(months)
                        : QCoreApplication::translate("velmo::ui::PlanTexts", "最終日まで"));
}

QStringList SummaryLines(const planner::Plan& plan)
{
    // Needs at least one single way in the plan and `bestSingle` within range; neither is checked
    // here.
    const planner::SingleWay& best = plan.singles[plan.bestSingle];
    QStringList lines;
    lines << QCoreApplication::translate("velmo::ui::PlanTexts", "このプラン：%1").arg(YenText(plan.total));
    lines << QCoreApplication::translate("velmo::ui::PlanTexts", "ひとつの買い方でいちばん安いのは")
          << QCoreApplication::translate("velmo::ui::PlanTexts", "　%1：%2").arg(SingleName(best), YenText(best.total));
    // A saving of 0 already counts as no gain, so the plan is praised only when it is strictly
    // cheaper.
    lines << (plan.saving > 0
                  ? QCoreApplication::translate("velmo::ui::PlanTexts", "このプランで %1 得").arg(YenText(plan.saving))
                  : QCoreApplication::translate("velmo::ui::PlanTexts", "組み合わせても安くなりません"));
    return lines;
}

namespace {

// The break-even lines of one price list; `firstPeriod` names the first period that they count.
// With `namePrice`, each says the pass price that it holds for.
QStringList PriceListBreakEvenLines(const std::vector<planner::BreakEven>& breakEvens,
                                    const std::vector<planner::OffPeakBreakEven>& offPeakBreakEvens,
                                    const QString& firstPeriod, bool namePrice = false)
{
    // Adds the old pass price to a line when `namePrice` is set, and otherwise returns the line as
    // it came.
    const auto atPrice = [namePrice](const QString& line, std::int64_t price) {
        return namePrice ? line + QCoreApplication::translate("velmo::ui::PlanTexts", "（改定前の定期代 %1で）")
                                      .arg(YenText(price))
                         : line;
    };
    QStringList lines;
    for (const planner::BreakEven& breakEven : breakEvens) {
        const QString pass = PassName(breakEven.months);
        lines << atPrice(BreakEvenText(pass, PerRideName(breakEven.against), breakEven.roundTrips), breakEven.price);
        // The number goes in through %n, so that a translation can pick singular or plural by it:
        // 1 month, 3 months.
        const QString months = QCoreApplication::translate("velmo::ui::PlanTexts", "%nヶ月", nullptr, breakEven.months);
        // The call with two texts fills %1 and %2 together; the next one takes the lowest marker
        // left, %3.
        lines << QCoreApplication::translate("velmo::ui::PlanTexts", "　%1%2は%3往復")
                     .arg(firstPeriod, months)
                     .arg(breakEven.firstPeriodRoundTrips);
    }
    for (const planner::OffPeakBreakEven& breakEven : offPeakBreakEvens) {
        const QString pass = WayName(CostOption::OffPeakPass, breakEven.months);
        // Tests whether there is a limit, not its size: a limit of 0 peak rides still reads as a
        // gain. Without one, the off-peak pass is set against the ordinary pass of the same
        // months.
        lines << atPrice(breakEven.peakRidesUpTo
                             ? QCoreApplication::translate("velmo::ui::PlanTexts", "%1はピーク時%2回までなら得")
                                   .arg(pass)
                                   .arg(*breakEven.peakRidesUpTo)
                             : QCoreApplication::translate("velmo::ui::PlanTexts", "%1は%2より得になりません")
                                   .arg(pass, PassName(breakEven.months)),
                         breakEven.price);
    }
    return lines;
}

}  // namespace

QStringList BreakEvenLines(const planner::Plan& plan)
{
    // Before a fare revision inside the horizon, the figures hold at the old prices: they say so.
    QStringList lines = PriceListBreakEvenLines(plan.breakEvens,
                                                plan.offPeakBreakEvens,
                                                QCoreApplication::translate("velmo::ui::PlanTexts", "最初の"),
                                                plan.revision.has_value());
    // No lines at all means no break-even was worked out for either kind of pass, so one sentence
    // about missing prices stands in for the list.
    if (lines.isEmpty())
        return {QCoreApplication::translate("velmo::ui::PlanTexts", "定期券の値段が登録されていません")};
    // A fare revision inside the horizon: the same figures again at the new prices.
    if (plan.revision) {
        const QStringList revised =
            PriceListBreakEvenLines(plan.revisedBreakEvens,
                                    plan.revisedOffPeakBreakEvens,
                                    QCoreApplication::translate("velmo::ui::PlanTexts", "改定後の最初の"));
        // The heading with the revision's date goes in only when figures follow it.
        if (!revised.isEmpty())
            lines << QCoreApplication::translate("velmo::ui::PlanTexts", "運賃改定（%1）から:")
                         .arg(DateText(*plan.revision))
                  << revised;
    }
    return lines;
}

}  // namespace velmo::ui
