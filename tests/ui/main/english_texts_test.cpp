// The texts that leave the program (the report, the plan's CSV and tab text) in English, and
// in Japanese as they have always read.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/report_lines.h"
#include "support/window_test.h"
#include "ui/common/language.h"
#include "ui/dialogs/plan_texts.h"
#include "ui/main/report_text.h"

namespace velmo::ui {
namespace {

// Switches the whole test application to one language, then compares the texts that the report,
// the plan export and the import message produce with fixed strings. The language is shared state
// that outlives a test, so each test sets the one it needs before asking for any text, and the
// destructor puts Japanese back.
class EnglishTextsTest : public testing::WindowTest {
protected:
    // Runs even when a failed ASSERT ends the test early, so English never leaks into the next
    // test.
    ~EnglishTextsTest() override { UseLanguage(testing::TestApplication(), Language::Japanese); }

    static planner::Report SampleReport()
    {
        // The amounts fit together: 18 days are 36 rides, 36 x 700 = 25200 for tickets, and 3
        // books of 11 plus 3 loose rides also make 36.
        planner::PeriodResult period;
        period.months = 1;
        period.travelDays = 18;
        period.passPrice = 23580;
        period.ticketCost = 25200;
        period.couponOffered = true;
        period.couponCost = 23100;
        period.couponBooks = 3;
        period.looseRides = 3;
        period.winner = planner::CostOption::Coupon;
        // The copy keeps the ticket and coupon costs. Only couponOffered = false tells the report
        // to leave the coupon lines out.
        planner::PeriodResult half = period;
        half.months = 6;
        // One day brings out the singular "1 round trip", and the seven-digit price below needs
        // two group separators.
        half.travelDays = 1;
        half.couponOffered = false;
        half.passPrice = 1234567;
        half.winner = planner::CostOption::Pass;
        planner::Report report;
        report.Header("Chuo Line (Shinjuku-Hachioji)");
        report.PeriodBlock(period);
        report.PeriodBlock(half);
        // The notice names this day and also the day before, 2026-03-31, as the last for buying at
        // the old prices.
        report.RevisionNotice(std::chrono::sys_days{std::chrono::year{2026} / 4 / 1});
        return report;
    }
};

TEST_F(EnglishTextsTest, TheReportReadsInEnglishWithGroupedAmounts)
{
    ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::English));
    // The last two literals have no comma between them, so they join into a single line of the
    // report.
    const QStringList expected{
        "Route:",
        "Chuo Line (Shinjuku-Hachioji)",
        "",
        "1 month",
        "  Uses: 18 round trips (36 rides)",
        "  Pass: 23,580 yen",
        "  Tickets: 25,200 yen",
        "  Coupons: 23,100 yen",
        "    (3 books + 3 tickets)",
        "  Coupons are cheaper",
        "",
        "6 months",
        "  Uses: 1 round trip (2 rides)",
        "  Pass: 1,234,567 yen",
        "  Tickets: 25,200 yen",
        "  6-month pass is cheaper",
        "  Fare revision: 2026-04-01 (each ride at the fare of its day; passes at the old prices, bought by "
        "2026-03-31)",
    };
    EXPECT_EQ(ReportText::Lines(SampleReport()), expected);
}

TEST_F(EnglishTextsTest, TheJapaneseReportReadsAsItAlwaysHas)
{
    ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::Japanese));
    const planner::Report report = SampleReport();
    QStringList japanese;
    for (const std::string& line : testing::JapaneseLines(report))
        japanese << QString::fromStdString(line);
    EXPECT_EQ(ReportText::Lines(report), japanese);
    // Index 5 is the first period's pass line. This literal pins the ungrouped amount
    // independently of the helper that built the list.
    EXPECT_EQ(japanese[5], QStringLiteral("\u3000定期代:23580円"));
}

TEST_F(EnglishTextsTest, ThePlansHeadersAreEnglish)
{
    ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::English));
    // An empty plan still yields the header row. Tab text must begin with it, while the CSV check
    // lets something precede it.
    EXPECT_TRUE(PlanLinesAsTabText({}).startsWith("Start\tEnd\tBuy\tTravel days\tAmount\tWhen to buy\n"))
        << PlanLinesAsTabText({}).toStdString();
    EXPECT_TRUE(PlanLinesAsCsv({}).contains("Start,End,Buy,Travel days,Amount,When to buy\r\n"))
        << PlanLinesAsCsv({}).toStdString();
    EXPECT_EQ(YenText(23580), QStringLiteral("23,580 yen"));
}

// A way's name inside a sentence: Japanese as it has always read, English in its own order.
TEST_F(EnglishTextsTest, AWayAloneIsNamedInEitherLanguage)
{
    struct Case {
        planner::SingleWay way;
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {{planner::CostOption::Pass, 3, 0, {}}, "3ヶ月定期のみ", "3-month pass only"},
        {{planner::CostOption::Ticket, 0, 0, {}}, "切符のみ", "Single tickets only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::Japanese));
        EXPECT_EQ(SingleWayLineName(c.way), QString::fromUtf8(c.japanese));
        ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::English));
        EXPECT_EQ(SingleWayLineName(c.way), QString::fromUtf8(c.english));
    }
}

// A count is a plural in English ("1 ride", "116 rides") and reads as before in Japanese.
TEST_F(EnglishTextsTest, TheImportedRidesAreCountedAsAPlural)
{
    const auto source = [](int rides) {
        // The context and source text together are the lookup key, so both must match the
        // translation entry exactly. The count fills %n and picks the plural form; arg() then
        // fills %1 and %2. Translating inside the lambda makes each call follow the language set
        // at that moment.
        return QCoreApplication::translate("velmo::ui::IcHistoryImportDialog", "%1（%2）: 乗車 %n件", nullptr, rides)
            .arg(QStringLiteral("card.csv"), QStringLiteral("SFCard Viewer"));
    };
    ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::Japanese));
    EXPECT_EQ(source(1), QStringLiteral("card.csv（SFCard Viewer）: 乗車 1件"));
    ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::English));
    EXPECT_EQ(source(1), QStringLiteral("card.csv (SFCard Viewer): 1 ride"));
    EXPECT_EQ(source(116), QStringLiteral("card.csv (SFCard Viewer): 116 rides"));
}

}  // namespace
}  // namespace velmo::ui
