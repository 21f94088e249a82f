// The same steps store the same bytes on Linux and on Windows: a scripted sequence of the core's
// operations (routes added, days marked, a range, a special day, the settings), its four files
// compared byte for byte with those kept in fixtures/same-bytes/. The Windows build runs this
// test under Wine against the same files. The kept files are the Linux build's; their sizes and
// a few fields are checked here by hand besides.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;

std::string Kept(const std::string& name)
{
    std::ifstream in(std::filesystem::path(VELMO_FIXTURES) / "same-bytes" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RunScript(const std::filesystem::path& dir)
{
    RouteRecord metro;
    metro.name = "東京メトロ";
    metro.sectionStart = "新宿";
    metro.sectionEnd = "大手町";
    metro.fare = 210;
    metro.couponPrice = 2100;
    metro.couponRides = 11;
    metro.passPrice = {9500, 0, 27080, 0, 0, 51300};
    metro.prepaidPrice = 1000;
    metro.prepaidValue = 1000;
    metro.remarks = "平日のみ";
    AppendRoute(dir, metro);
    RouteRecord bus;
    bus.name = "都営バス";
    bus.fare = 210;
    bus.passPrice = {9450, 0, 26940, 0, 0, 0};
    AppendRoute(dir, bus);

    RestDayFlags rest{};
    rest[0] = rest[6] = rest[7] = true;  // Sunday, Saturday, public holidays
    WriteRestDayFlags(dir, rest);
    SetUsage(dir, sys_days{2024y / March / 20}, Usage::Travelled);  // a public holiday worked
    ToggleUsage(dir, sys_days{2024y / April / 1});                  // a Monday off
    sys_days through{};
    SetUsageRange(dir, sys_days{2024y / May / 7}, sys_days{2024y / May / 10}, Usage::NotTravelled, through);
    StoreSpecialDay(dir, 8, 13, "お盆");
    WriteSettingInt(dir, "Setting", "Kukan", 1);
    WriteSettingInt(dir, "Setting", "DDC", 1);
}

class SameBytesTest : public velmo::testing::TempDirTest {};

TEST_F(SameBytesTest, ScriptedStepsStoreTheKeptBytes)
{
    RunScript(dir);
    // To renew the kept files after a deliberate change of a format: VELMO_KEEP_SAME_BYTES=<folder>.
    if (const char* keep = std::getenv("VELMO_KEEP_SAME_BYTES")) {
        for (const char* name : {RouteFileName, UsageFileName, SpecialDayFileName, SettingsFileName})
            std::filesystem::copy_file(
                dir / name, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
    }
    // Two routes of 256 bytes; the special-day file's 372 records of 60 bytes; one usage record
    // of 72 bytes for each of the holiday, the Monday and the four days of May.
    EXPECT_EQ(Bytes(RouteFileName).size(), 2u * 256);
    EXPECT_EQ(Bytes(SpecialDayFileName).size(), 372u * 60);
    EXPECT_EQ(Bytes(UsageFileName).size(), 6u * 72);
    // 新 is 0x90 0x56 in code page 932, right after the name field of the first route.
    EXPECT_NE(Bytes(RouteFileName).find("\x90\x56\x8F\x68"), std::string::npos);  // 新宿
    for (const char* name : {RouteFileName, UsageFileName, SpecialDayFileName, SettingsFileName}) {
        const std::string kept = Kept(name);
        ASSERT_FALSE(kept.empty()) << name;
        EXPECT_TRUE(Bytes(name) == kept) << name << " differs from fixtures/same-bytes/" << name;
    }
}

}  // namespace
}  // namespace velmo::storage
