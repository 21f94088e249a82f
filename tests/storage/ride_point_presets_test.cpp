/*
 * Holds the shipped preset table against a second copy of the rules written out here, then feeds
 * the parser broken tables and applies a preset to a route. ReadRidePointPresets takes a path and
 * reports an unusable file as IoError; ParseRidePointPresets takes the text and the file name to
 * quote, and reports a bad line as PresetFileError. ApplyPreset writes the rule of one parsed
 * preset into a RouteRecord. A change to the shipped table needs the same change in
 * AnnouncedRules, in the same order.
 */
#include <gtest/gtest.h>

#include "storage/io_error.h"
#include "storage/ride_point_presets.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

// One row of the expected table. bands lists just the bands a rule has; the test fills up the rest
// with empty ones.
struct Rule {
    const char* name;
    IcRuleShape shape;
    std::int16_t rebateFrom, rebatePercent;
    std::vector<IcBand> bands;
    std::int16_t flat, fixed;
    const char* from;
    const char* sourceHost;
};

// The rules as the railways announced them, in the units of the route form (0.1 %, yen), with
// the day each began and the site that reports it. Checked by hand against those pages; Seibu's
// row is the one no page confirmed.
const std::vector<Rule> AnnouncedRules = {
    {"JR東日本 リピートポイント", IcRuleShape::OneFareBack, 10, 10, {}, 5, 0, "2021-03-01", "www.bcnretail.com"},
    {"JR西日本 ICOCA 利用回数ポイント",
     IcRuleShape::RideBands,
     0,
     0,
     {{11, 100}},
     0,
     0,
     "2018-10-01",
     "www.jr-odekake.net"},
    {"阪急電鉄", IcRuleShape::RideBands, 0, 0, {{11, 100}, {31, 150}}, 0, 0, "2023-04-01", "faq.hankyu.co.jp"},
    {"阪神電気鉄道", IcRuleShape::RideBands, 0, 0, {{11, 100}}, 0, 0, "2022-09-01", "watch.impress.co.jp"},
    {"近畿日本鉄道", IcRuleShape::MonthBand, 0, 0, {{11, 100}}, 0, 0, "2024-02-01", "www.kintetsu.co.jp"},
    {"東武鉄道", IcRuleShape::MonthBand, 0, 0, {{8, 40}, {16, 80}, {24, 120}}, 0, 0, "2021-10-01", "radiolife.com"},
    {"相模鉄道", IcRuleShape::MonthBand, 0, 0, {{10, 30}, {20, 50}, {30, 80}}, 0, 0, "2024-03-01", "www.sotetsu.co.jp"},
    {"東急電鉄", IcRuleShape::OneFareBack, 0, 0, {}, 30, 0, "2024-04-01", "point.tokyu.co.jp"},
    {"京王電鉄", IcRuleShape::OneFareBack, 0, 0, {}, 50, 0, "2025-04-01", "bcnretail.com"},
    {"西武鉄道", IcRuleShape::OneFareBack, 0, 0, {}, 0, 5, "2025-04", "www.seiburailway.jp"},
};

TEST(RidePointPresetsTest, TheShippedTableHoldsTheAnnouncedRules)
{
    const auto presets =
        ReadRidePointPresets(std::filesystem::path(VELMO_FIXTURES) / "../../presets" / RidePointPresetFileName);
    // Stops here when the counts differ, since the loop indexes both lists with the same i.
    ASSERT_EQ(presets.size(), AnnouncedRules.size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const Rule& rule = AnnouncedRules[i];
        const RidePointPreset& preset = presets[i];
        SCOPED_TRACE(rule.name);
        EXPECT_EQ(preset.name, rule.name);
        EXPECT_EQ(preset.shape, rule.shape);
        EXPECT_EQ(preset.rebateFrom, rule.rebateFrom);
        EXPECT_EQ(preset.rebatePercent, rule.rebatePercent);
        // The preset has an array of fixed size, so a row is padded before comparing: {{11, 100}}
        // becomes {11, 100} followed by empty bands. A row may list at most IcBandCount bands, as
        // copy writes all of them.
        std::array<IcBand, IcBandCount> bands{};
        std::copy(rule.bands.begin(), rule.bands.end(), bands.begin());
        EXPECT_EQ(preset.bands, bands);
        EXPECT_EQ(preset.flatPerMille, rule.flat);
        EXPECT_EQ(preset.fixedPoints, rule.fixed);
        EXPECT_EQ(preset.validFrom, rule.from);
        // The slash closes the host name, so a longer host that merely begins alike does not
        // match.
        EXPECT_TRUE(preset.source.starts_with("https://" + std::string(rule.sourceHost) + "/")) << preset.source;
    }
    // The rule no source confirmed says so where the form shows it.
    EXPECT_TRUE(presets.back().note.starts_with("出典未確認")) << presets.back().note;
}

TEST(RidePointPresetsTest, ABrokenTableNamesItsLine)
{
    using enum PresetFileError::Reason;
    const std::string head = "# rules\n[A]\nfrom=2025-04\nsource=https://a.example/\n";
    const struct {
        const char* title;
        std::string text;
        PresetFileError::Reason reason;
        int line;
        const char* value;  // the key, number or rule's name the fault quotes
        // The limits that the error quotes; both stay 0 for a fault that has none. A rate of 1001
        // quotes 0 to 1000, five bands quote 0 to 4.
        int least = 0;
        int most = 0;
    } cases[] = {
        {"unknown shape", head + "shape=steps\n", Shape, 5, ""},
        {"rate over 100 %", head + "bands=11:1001\n", OutOfRange, 5, "1001", 0, 1000},
        {"bands out of order", head + "bands=11:100 11:150\n", BandOrder, 5, ""},
        {"five bands", head + "bands=1:1 2:2 3:3 4:4 5:5\n", TooManyBands, 5, "", 0, 4},
        {"not a number", head + "flat=3%\n", NotNumber, 5, "3%"},
        {"bad date", "[A]\nfrom=2025/04/01\n", FirstDay, 2, ""},
        {"month 13", "[A]\nfrom=2025-13\n", FirstDay, 2, ""},
        {"day 32", "[A]\nfrom=2025-04-32\n", FirstDay, 2, ""},
        {"one-digit month", "[A]\nfrom=2025-4-01\n", FirstDay, 2, ""},
        {"no day after the dash", "[A]\nfrom=2025-04-\n", FirstDay, 2, ""},
        {"a day too many", "[A]\nfrom=2025-04-01-02\n", FirstDay, 2, ""},
        {"no source", "[A]\nfrom=2025-04\n[B]\n", NoFirstDayOrSource, 3, "A"},
        {"no first day", "[A]\nsource=https://a.example/\n[B]\n", NoFirstDayOrSource, 3, "A"},
        // The rule is finished at the end of the file, after its last line.
        {"no first day at the end", "[A]\nsource=https://a.example/\n", NoFirstDayOrSource, 2, "A"},
        {"value before a rule", "flat=5\n", ValueBeforeRule, 1, ""},
        {"unknown key", head + "rate=5\n", UnknownKey, 5, "rate"},
        {"no equals sign", head + "flat 5\n", NotKeyValue, 5, ""},
        {"rule without a name", "[ ]\n", RuleName, 1, ""},
        {"rebate of one number", head + "rebate=11\n", Rebate, 5, ""},
        {"band without a rate", head + "bands=11\n", BandForm, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        try {
            ParseRidePointPresets(c.text, "rules.txt");
            ADD_FAILURE() << "accepted";
        } catch (const PresetFileError& error) {
            EXPECT_EQ(error.File(), "rules.txt");
            EXPECT_EQ(error.Why(), c.reason);
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.Text(), c.value);
            EXPECT_EQ(error.Least(), c.least);
            EXPECT_EQ(error.Most(), c.most);
        }
    }
}

class RidePointPresetFileTest : public velmo::testing::TempDirTest {};

TEST_F(RidePointPresetFileTest, AMissingOrHugeFileIsAnIoError)
{
    EXPECT_THROW(ReadRidePointPresets(dir / RidePointPresetFileName), IoError);
    // One line of 70000 bytes is more than the reader takes. It is reported with the same kind of
    // error as the missing file, not as a fault in a line.
    Put(RidePointPresetFileName, std::string(70000, '#'));
    EXPECT_THROW(ReadRidePointPresets(dir / RidePointPresetFileName), IoError);
}

TEST(RidePointPresetsTest, ApplyingAPresetChangesTheRuleOnly)
{
    RouteRecord route;
    route.name = "東上線";
    route.icFare = 168;
    // An old rebate that the preset does not have, to show that it is cleared and not left beside
    // the new rule.
    route.icRebateFrom = 10;
    route.icRebatePercent = 10;
    route.offPeakPrice = {10000, 28000, 50000};
    // Copied before the preset is applied, so each later assignment to expected is a change that
    // the preset must make. The final comparison catches any other change, such as the preset's
    // name 東武 landing in route.name.
    RouteRecord expected = route;
    const auto presets = ParseRidePointPresets(
        "[東武]\r\nshape=month-band\r\nbands=8:40 16:80\r\nfixed=2\r\nfrom=2024-10\r\nsource=https://t.example/\r\n",
        "x");
    ASSERT_EQ(presets.size(), 1u);
    ApplyPreset(presets[0], route);
    expected.icRuleShape = IcRuleShape::MonthBand;
    expected.icRebateFrom = expected.icRebatePercent = 0;
    // The preset gives two bands; the other two must be empty.
    expected.icBands = {IcBand{8, 40}, IcBand{16, 80}, IcBand{}, IcBand{}};
    expected.icFixedPoints = 2;
    EXPECT_EQ(route, expected);
}

}  // namespace
}  // namespace velmo::storage
