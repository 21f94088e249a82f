// The comparison report as a user reads, copies and prints it: the Japanese lines byte for byte as
// they have always been written, and the English lines with each figure in its place.

#include <gtest/gtest.h>

#include "support/japanese_text.h"
#include "support/window_test.h"
#include "ui/common/language.h"
#include "ui/main/report_text.h"

namespace velmo::ui {
namespace {

using planner::CostOption;

// One month with every way offered: the off-peak pass wins.
planner::PeriodResult EveryWay()
{
    planner::PeriodResult period;
    period.months = 1;
    period.travelDays = 18;
    period.passPrice = 23580;
    period.ticketCost = 25200;
    period.couponOffered = true;
    period.couponCost = 23100;
    period.couponBooks = 3;
    period.looseRides = 3;
    period.prepaidOffered = true;
    period.prepaidCost = 24000;
    period.cards = 2;
    period.cash = 4000;
    period.icOffered = true;
    period.icCost = 24900;
    period.icEarned = 300;
    period.offPeakOffered = true;
    period.offPeakCost = 20000;
    period.peakRides = 4;
    period.peakCost = 2800;
    period.winner = CostOption::OffPeakPass;
    return period;
}

// Three months on a route without an IC card, coupons, prepaid cards or off-peak passes.
planner::PeriodResult PassOnly()
{
    planner::PeriodResult period;
    period.months = 3;
    period.travelDays = 1;
    period.passPrice = 67200;
    period.ticketCost = 1400;
    period.winner = CostOption::Ticket;
    return period;
}

// A period of six months on a route with IC card rules, won by the pass.
planner::PeriodResult IcRules()
{
    planner::PeriodResult period;
    period.months = 6;
    period.travelDays = 120;
    period.passPrice = 1234567;
    period.ticketCost = 1300000;
    period.icOffered = true;
    period.icCost = 1290000;
    period.icEarned = 10000;
    period.winner = CostOption::Pass;
    return period;
}

class ReportTextTest : public testing::WindowTest {
protected:
    ~ReportTextTest() override { UseLanguage(testing::TestApplication(), Language::Japanese); }

    static planner::Report Full()
    {
        planner::Report report;
        report.Header("中央線 (新宿-八王子)");
        report.PeriodBlock(EveryWay());
        report.PeriodBlock(PassOnly());
        report.PeriodBlock(IcRules());
        report.RevisionNotice(std::chrono::sys_days{std::chrono::year{2026} / 4 / 1});
        return report;
    }
};

// Written from the wording the report has always had; "　" is the ideographic space U+3000.
TEST_F(ReportTextTest, TheJapaneseReportKeepsEveryByte)
{
    ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::Japanese));
    const QStringList full{
        "使用区間:",
        "中央線 (新宿-八王子)",
        "　",
        "1ヶ月",
        "　使用回数:18往復(36回)",
        "　定期代:23580円",
        "　切符代:25200円",
        "　回数券:23100円",
        "　　(3冊と切符3枚)",
        "　プリカ:24000円",
        "　　(2枚と現金4000円)",
        "　ICカード:24900円",
        "　　(還元300円)",
        "　オフピーク定期:20000円",
        "　　(ピーク時4回 2800円)",
        "　オフピーク定期が得",
        "　",
        "3ヶ月",
        "　使用回数:1往復(2回)",
        "　定期代:67200円",
        "　切符代:1400円",
        "　切符購入が得",
        "　",
        "6ヶ月",
        "　使用回数:120往復(240回)",
        "　定期代:1234567円",
        "　切符代:1300000円",
        "　ICカード:1290000円",
        "　　(還元10000円)",
        "　6ヶ月定期が得",
        "　運賃改定:2026/04/01（運賃は各乗車日の運賃、定期代は2026/03/31までに購入する改定前の値段）",
    };
    EXPECT_EQ(ReportText::Lines(Full()), full);

    planner::Report none;
    none.Header("A");
    none.NoPassPrices();
    EXPECT_EQ(ReportText::Lines(none), (QStringList{"使用区間:", "A", "定期券の値段が登録されていません"}));
}

// Every way's verdict, and a month count past the ones a pass is sold for.
TEST_F(ReportTextTest, EachVerdictInEitherLanguage)
{
    struct Case {
        CostOption winner;
        int months;
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {CostOption::Ticket, 1, "　切符購入が得", "  Tickets are cheaper"},
        {CostOption::Pass, 1, "　1ヶ月定期が得", "  1-month pass is cheaper"},
        {CostOption::Pass, 12, "　12ヶ月定期が得", "  12-month pass is cheaper"},
        {CostOption::Coupon, 3, "　回数券が得", "  Coupons are cheaper"},
        {CostOption::Prepaid, 3, "　プリペイドカードが得", "  Prepaid card is cheaper"},
        {CostOption::IcCard, 6, "　ICカードが得", "  IC card is cheaper"},
        {CostOption::OffPeakPass, 6, "　オフピーク定期が得", "  Off-peak pass is cheaper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        planner::PeriodResult period = PassOnly();
        period.months = c.months;
        period.winner = c.winner;
        planner::Report report;
        report.PeriodBlock(period);
        ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::Japanese));
        EXPECT_EQ(ReportText::Lines(report).last(), QString::fromUtf8(c.japanese));
        ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::English));
        EXPECT_EQ(ReportText::Lines(report).last(), QString::fromUtf8(c.english));
    }
}

// Each detail's figures in their own places: two cards and 4,000 yen in cash, 300 yen back,
// 4 peak rides costing 2,800 yen.
TEST_F(ReportTextTest, TheEnglishDetailsOfThePrepaidCardTheIcCardAndTheOffPeakPass)
{
    ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::English));
    planner::Report report;
    report.PeriodBlock(EveryWay());
    const QStringList lines = ReportText::Lines(report);
    const QStringList expected{
        "",
        "1 month",
        "  Uses: 18 round trips (36 rides)",
        "  Pass: 23,580 yen",
        "  Tickets: 25,200 yen",
        "  Coupons: 23,100 yen",
        "    (3 books + 3 tickets)",
        "  Prepaid: 24,000 yen",
        "    (2 cards + 4,000 yen cash)",
        "  IC card: 24,900 yen",
        "    (300 yen back)",
        "  Off-peak: 20,000 yen",
        "    (4 peak rides, 2,800 yen)",
        "  Off-peak pass is cheaper",
    };
    EXPECT_EQ(lines, expected);
}

// Every kind of line, and every way a verdict names, in both languages: English translated and
// finished, Japanese in Japanese. The route's own name is the user's, in neither.
TEST_F(ReportTextTest, EveryKindOfLineIsWordedInBothLanguages)
{
    std::vector<planner::ReportLine> lines;
    for (int kind = 0; kind <= int(planner::LastReportLineKind); ++kind) {
        const auto lineKind = planner::ReportLineKind(kind);
        if (lineKind == planner::ReportLineKind::RouteText)
            continue;
        const planner::ReportLine line{
            lineKind, {2, 3}, {}, std::chrono::sys_days{std::chrono::year{2026} / 4 / 1}, {}};
        if (lineKind != planner::ReportLineKind::Verdict) {
            lines.push_back(line);
            continue;
        }
        for (const CostOption way : {CostOption::Ticket,
                                     CostOption::Pass,
                                     CostOption::Coupon,
                                     CostOption::Prepaid,
                                     CostOption::IcCard,
                                     CostOption::OffPeakPass}) {
            planner::ReportLine verdict = line;
            verdict.winner = way;
            lines.push_back(verdict);
        }
    }
    for (const planner::ReportLine& line : lines) {
        SCOPED_TRACE(int(line.kind) * 10 + int(line.winner));
        ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::Japanese));
        const QString japanese = ReportText::Line(line);
        ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::English));
        const QString english = ReportText::Line(line);
        EXPECT_TRUE(testing::HasJapanese(japanese)) << japanese.toStdString();
        EXPECT_FALSE(testing::HasJapanese(english)) << english.toStdString();
        if (line.kind != planner::ReportLineKind::Blank)
            EXPECT_FALSE(english.trimmed().isEmpty());
    }
}

}  // namespace
}  // namespace velmo::ui
