// Damaged, hand-edited and cut-short files, kept from fuzzing: each goes through the fuzz driver
// of its kind, which runs every operation that reads it. Any crash, abort or sanitizer report fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drivers.h"

namespace velmo::fuzz {
namespace {

namespace fs = std::filesystem;

using Driver = void (*)(const std::uint8_t*, std::size_t);

void ReplayFolder(const char* folder, Driver driver)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMO_FIXTURES) / "bad-files" / folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        driver(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

TEST(BadFiles, Settings)
{
    ReplayFolder("settings", Settings);
}
TEST(BadFiles, UsageDays)
{
    ReplayFolder("usage_days", UsageDays);
}
TEST(BadFiles, SpecialDays)
{
    ReplayFolder("special_days", SpecialDays);
}
TEST(BadFiles, Routes)
{
    ReplayFolder("routes", Routes);
}
TEST(BadFiles, RouteSearchText)
{
    ReplayFolder("route_search_text", RouteSearchText);
}

TEST(BadFiles, IcHistory)
{
    ReplayFolder("ic_history", IcHistory);
}

}  // namespace
}  // namespace velmo::fuzz
