// A data folder whose path holds Japanese (a user named 山田): every stored format reads and
// writes there, the replace of a whole file included, on every system.
#include <gtest/gtest.h>

#include <chrono>

#include "storage/io_error.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;

class JapanesePathsTest : public velmo::testing::TempDirTest {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    // 山田 / データ, spelt in UTF-8 so that the narrow code page of the system plays no part.
    const std::filesystem::path folder = dir / PathOfText("\xE5\xB1\xB1\xE7\x94\xB0") / PathOfText("データ");
};

TEST_F(JapanesePathsTest, EveryFormatReadsAndWritesThere)
{
    RouteRecord route;
    route.name = "京王線";
    route.fare = 170;
    EXPECT_EQ(AppendRoute(folder, route), 0);
    EXPECT_EQ(ReadRoute(folder, 0).name, "京王線");
    const sys_days day{2024y / June / 3};
    SetUsage(folder, day, Usage::NotTravelled);
    EXPECT_EQ(ReadUsage(folder, day), Usage::NotTravelled);
    StoreSpecialDay(folder, 5, 1, "メーデー");
    ASSERT_EQ(ReadSpecialDays(folder).size(), 1u);
    WriteSettingInt(folder, "Setting", "Kukan", 0);  // a whole-file replace
    WriteSettingInt(folder, "Setting", "DDC", 1);
    EXPECT_EQ(ReadSettingInt(folder, "Setting", "DDC", 0), 1);
    DeleteRoute(folder, 0);  // a rewrite through a temporary file
    EXPECT_EQ(RouteCount(folder), 0);
}

TEST_F(JapanesePathsTest, AnErrorNamesTheFolderInUtf8)
{
    const std::filesystem::path missing = folder / PathOfText("無い") / "Velmo.dat";
    try {
        WriteSettingInt(missing.parent_path(), "Setting", "DDC", 1);
        FAIL() << "a missing folder was written";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("山田"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("無い"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace velmo::storage
