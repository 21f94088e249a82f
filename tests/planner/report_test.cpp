/*
 * Feeds hand-set figures to a Report and compares the Japanese lines it yields with exact expected
 * text, so a changed space, label or digit fails. No prices are compared here: the winner is set
 * by hand in each PeriodResult, and the block only has to print it. The last test checks
 * DecimalText by itself, on amounts wider than 64 bits too.
 */
#include "planner/report.h"
#include "support/report_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace velmo::planner {
namespace {

using Lines = std::vector<std::string>;

TEST(ReportTest, HeaderIsTheCaptionAndTheRouteTextUnchanged)
{
    Report report;
    report.Header("東京 (新宿-品川)");
    EXPECT_EQ(testing::JapaneseLines(report), (Lines{"使用区間:", "東京 (新宿-品川)"}));
}

TEST(ReportTest, BlockWithoutCouponOrPrepaidHasSixLinesAndPrintsNegativeFigures)
{
    PeriodResult period;
    period.months = 3;
    // One round trip a day: 4 travel days print as 4 round trips and 8 rides.
    period.travelDays = 4;
    period.passPrice = -1500;
    period.ticketCost = -800;
    period.winner = CostOption::Pass;
    Report report;
    report.PeriodBlock(period);
    EXPECT_EQ(testing::JapaneseLines(report),
              (Lines{
                  "\u3000",
                  "3\u30F6月",
                  "\u3000使用回数:4往復(8回)",
                  "\u3000定期代:-1500円",
                  "\u3000切符代:-800円",
                  "\u30003\u30F6月定期が得",
              }));
}

TEST(ReportTest, VerdictLineNamesTheWinner)
{
    const struct {
        CostOption winner;
        std::string verdict;
    } cases[] = {
        {CostOption::Ticket, "\u3000切符購入が得"},
        {CostOption::Pass, "\u30006\u30F6月定期が得"},
        {CostOption::Coupon, "\u3000回数券が得"},
        {CostOption::Prepaid, "\u3000プリペイドカードが得"},
    };
    for (const auto& c : cases) {
        PeriodResult period;
        // Six months shows that the pass verdict takes its length from the period; the other
        // verdicts name none.
        period.months = 6;
        period.winner = c.winner;
        Report report;
        report.PeriodBlock(period);
        // Only the last line is compared, so the verdict has to stay at the end of the block.
        EXPECT_EQ(testing::JapaneseLines(report).back(), c.verdict);
    }
}

// The last day of the old pass prices is the day before the revision, across a year too.
TEST(ReportTest, RevisionNoticeSaysWhichPricesWereUsed)
{
    Report report;
    report.RevisionNotice(std::chrono::sys_days{std::chrono::year{2027} / 1 / 1});
    // A second notice on the same report is added after the first. March shows the zero padding:
    // 2026/03/13.
    report.RevisionNotice(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14});
    EXPECT_EQ(
        testing::JapaneseLines(report),
        (Lines{"\u3000運賃改定:2027/01/01（運賃は各乗車日の運賃、定期代は2026/12/31までに購入する改定前の値段）",
               "\u3000運賃改定:2026/03/14（運賃は各乗車日の運賃、定期代は2026/03/13までに購入する改定前の値段）"}));
}

TEST(ReportTest, DecimalTextIsPlainDigitsWithMinusWhenNegative)
{
    // Widened before the multiplication, which would overflow in std::int64_t. Times 1000 only
    // appends three zeros, so the expected text can be checked by eye.
    const WideAmount beyond64Bits = WideAmount{std::numeric_limits<std::int64_t>::max()} * 1000;
    const struct {
        WideAmount value;
        std::string text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {1234567, "1234567"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {beyond64Bits, "9223372036854775807000"},
        {-beyond64Bits, "-9223372036854775807000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalText(c.value), c.text);
}

}  // namespace
}  // namespace velmo::planner
