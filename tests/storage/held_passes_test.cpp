// The held pass of a route in Velmo.ini, against the bytes of its record in Velmo.dat.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "storage/held_passes.h"
#include "storage/io_error.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "support/sample_route.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;

// FNV-1a 64 as published: offset basis 0xcbf29ce484222325, prime 0x100000001b3.
std::uint64_t Fnv1a64(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

class HeldPassTest : public velmo::testing::TempDirTest {
protected:
    HeldPassTest()
    {
        for (const char* name : {"東西線", "中央線", "京王線"})
            AppendRoute(dir, velmo::testing::SampleRoute(name));
    }
    // The fingerprint of record n as the file holds it, worked out here from the file's bytes.
    std::string FingerprintOf(int n) { return Hex(Fnv1a64(std::string_view(Bytes("Velmo.dat")).substr(n * 256, 256))); }
};

constexpr PassInHand Regular{false, sys_days{2027y / March / 31}};
constexpr PassInHand OffPeak{true, sys_days{2026y / December / 1}};

TEST(Fnv1a64, MatchesThePublishedVectors)
{
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
}

TEST_F(HeldPassTest, StoresTheRecordsFingerprintKindAndLastDay)
{
    Put("Velmo.ini", "[Setting]\r\nKukan=1\r\n");
    WriteHeldPass(dir, 1, Regular);
    WriteHeldPass(dir, 2, OffPeak);
    EXPECT_EQ(Bytes("Velmo.ini"),
              "[Setting]\r\nKukan=1\r\n[HeldPass]\r\n1=" + FingerprintOf(1) +
                  ",regular,2027/03/31\r\n2=" + FingerprintOf(2) + ",offpeak,2026/12/01\r\n");
    EXPECT_EQ(ReadHeldPass(dir, 1), Regular);
    EXPECT_EQ(ReadHeldPass(dir, 2), OffPeak);
    EXPECT_EQ(ReadHeldPass(dir, 0), std::nullopt);

    // None clears the value and keeps everything else.
    WriteHeldPass(dir, 1, std::nullopt);
    EXPECT_EQ(ReadHeldPass(dir, 1), std::nullopt);
    EXPECT_EQ(ReadHeldPass(dir, 2), OffPeak);
    EXPECT_EQ(SettingsFile::Load(dir).ReadInt("Setting", "Kukan", 0), 1);
}

TEST_F(HeldPassTest, NoneForARouteWithoutOneWritesNoFile)
{
    WriteHeldPass(dir, 0, std::nullopt);
    EXPECT_FALSE(Exists("Velmo.ini"));
    EXPECT_THROW(WriteHeldPass(dir, 3, Regular), IoError);
    EXPECT_EQ(ReadHeldPass(dir, 3), std::nullopt);
    EXPECT_EQ(ReadHeldPass(dir, -1), std::nullopt);
}

// Deleting a route moves the later ones down; editing one on Windows clears the bytes only this
// program reads; either way no route takes over a held pass that was not its own.
TEST_F(HeldPassTest, NeverPassesToAnotherRouteOrAChangedRecord)
{
    WriteHeldPass(dir, 1, Regular);
    WriteHeldPass(dir, 2, OffPeak);

    RouteRecord edited = ReadRoute(dir, 1);
    edited.offPeakPrice = {};
    edited.revision = {};
    edited.icFare = 0;
    EXPECT_EQ(edited, ReadRoute(dir, 1));  // nothing of the sample lives in those bytes...
    ReplaceRoute(dir, 1, edited);
    EXPECT_EQ(ReadHeldPass(dir, 1), Regular);  // ...so the same bytes keep the pass
    edited.passPrice[0] += 10;
    ReplaceRoute(dir, 1, edited);
    EXPECT_EQ(ReadHeldPass(dir, 1), std::nullopt);

    // 京王線 moves from 2 to 1, where the entry of the former 中央線 lies.
    WriteHeldPass(dir, 1, Regular);
    DeleteRoute(dir, 0);
    EXPECT_EQ(ReadRoute(dir, 1).name, "京王線");
    EXPECT_EQ(ReadHeldPass(dir, 1), std::nullopt);
    EXPECT_EQ(ReadHeldPass(dir, 2), std::nullopt);  // no record 2 any more
    // A route added in the free number does not take the pass of the one that left it.
    AppendRoute(dir, velmo::testing::SampleRoute("井の頭線"));
    EXPECT_EQ(ReadHeldPass(dir, 2), std::nullopt);
}

// A deletion here moves the later routes' entries with their records and drops the deleted
// route's own, and the route in use (Kukan) with them; keys of other forms stay as they were.
TEST_F(HeldPassTest, MoveWithTheirRecordsWhenARouteIsDeletedHere)
{
    constexpr PassInHand Middle{false, sys_days{2026y / May / 5}};
    struct Case {
        int deleted;
        std::optional<PassInHand> expected[2];
        const char* kukan;  // 京王線 (2) was in use: it moves down, or none is in use once it is gone
    } cases[] = {
        {0, {Middle, Regular}, "1"},  // 中央線 and 京王線 move down with their passes
        {1, {OffPeak, Regular}, "1"},
        {2, {OffPeak, Middle}, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        std::filesystem::remove(dir / "Velmo.dat");
        for (const char* name : {"東西線", "中央線", "京王線"})
            AppendRoute(dir, velmo::testing::SampleRoute(name));
        Put("Velmo.ini",
            "[Setting]\r\nKukan=2\r\n[HeldPass]\r\n0=" + FingerprintOf(0) +
                ",offpeak,2026/12/01\r\n1=" + FingerprintOf(1) + ",regular,2026/05/05\r\n2=" + FingerprintOf(2) +
                ",regular,2027/03/31\r\n02=kept\r\n");
        DeleteRouteAndItsHeldPass(dir, c.deleted);
        EXPECT_EQ(ReadHeldPass(dir, 0), c.expected[0]);
        EXPECT_EQ(ReadHeldPass(dir, 1), c.expected[1]);
        const std::string ini = Bytes("Velmo.ini");
        EXPECT_EQ(ini.find("[Setting]\r\nKukan=" + std::string(c.kukan) + "\r\n[HeldPass]\r\n"), 0u) << ini;
        EXPECT_NE(ini.find("\r\n02=kept\r\n"), std::string::npos) << ini;
        EXPECT_EQ(ini.find("2=" + FingerprintOf(1)), std::string::npos) << ini;  // no entry left at 2
    }
}

TEST_F(HeldPassTest, AnUnreadableSettingsFileStopsTheDeletion)
{
    const std::string routes = Bytes("Velmo.dat");
    Put("Velmo.ini", std::string(65 << 10, ';'));
    EXPECT_THROW(DeleteRouteAndItsHeldPass(dir, 0), IoError);
    EXPECT_EQ(Bytes("Velmo.dat"), routes);

    // Without a settings file the route goes, and none is written.
    std::filesystem::remove(dir / "Velmo.ini");
    DeleteRouteAndItsHeldPass(dir, 0);
    EXPECT_EQ(RouteCount(dir), 2);
    EXPECT_FALSE(Exists("Velmo.ini"));
}

// A settings file that cannot be written (read-only, which is refused even to root) or a route file
// that cannot be: neither file changes, and no temporary file is left. Only what Velmo.ini must
// change decides whether it is written at all.
TEST_F(HeldPassTest, ADeletionThatCannotWriteBothFilesChangesNeither)
{
    struct Case {
        const char* title;
        const char* readOnly;
        std::string ini;
        bool refused;
    } cases[] = {
        {"held passes to move", "Velmo.ini", "[HeldPass]\r\n2=" + FingerprintOf(2) + ",regular,2027/03/31\r\n", true},
        {"the route in use to move", "Velmo.ini", "[Setting]\r\nKukan=1\r\n", true},
        {"the route file", "Velmo.dat", "[Setting]\r\nKukan=2\r\n", true},
        {"nothing to change in Velmo.ini", "Velmo.ini", "[Setting]\r\nKukan=0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::filesystem::remove(dir / "Velmo.dat");
        for (const char* name : {"東西線", "中央線", "京王線"})
            AppendRoute(dir, velmo::testing::SampleRoute(name));
        std::filesystem::remove(dir / "Velmo.ini");
        Put("Velmo.ini", c.ini);
        const std::string routes = Bytes("Velmo.dat");
        std::filesystem::permissions(dir / c.readOnly, std::filesystem::perms(0444));
        if (c.refused) {
            EXPECT_THROW(DeleteRouteAndItsHeldPass(dir, 1), IoError);
            EXPECT_EQ(Bytes("Velmo.dat"), routes);
        } else {
            DeleteRouteAndItsHeldPass(dir, 1);
            EXPECT_EQ(RouteCount(dir), 2);
        }
        EXPECT_EQ(Bytes("Velmo.ini"), c.ini);
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
            ++files;
        EXPECT_EQ(files, 2);  // Velmo.dat and Velmo.ini alone
        std::filesystem::permissions(dir / c.readOnly, std::filesystem::perms(0644));
    }
}

TEST_F(HeldPassTest, AValueThatDoesNotReadIsNoPass)
{
    const std::string print = FingerprintOf(0);
    std::string upper = print;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* name;
        std::string value;
        std::optional<PassInHand> expected;
    } cases[] = {
        {"as written", print + ",regular,2027/03/31", Regular},
        {"capital digits", upper + ",offpeak,2026/12/01", OffPeak},
        {"in quotes", "\"" + print + ",regular,2027/03/31\"", Regular},
        {"blanks around", "  " + print + ",regular,2027/03/31 \t", Regular},
        {"empty", "", std::nullopt},
        {"words", "yes please", std::nullopt},
        {"no day", print + ",regular", std::nullopt},
        {"no kind", print + ",,2027/03/31", std::nullopt},
        {"kind in capitals", print + ",Regular,2027/03/31", std::nullopt},
        {"unknown kind", print + ",weekly,2027/03/31", std::nullopt},
        {"a field too many", print + ",regular,2027/03/31,1", std::nullopt},
        {"other fingerprint", Hex(Fnv1a64("other")) + ",regular,2027/03/31", std::nullopt},
        {"short fingerprint", print.substr(1) + ",regular,2027/03/31", std::nullopt},
        {"long fingerprint", print + "0,regular,2027/03/31", std::nullopt},
        {"not hexadecimal", "zz" + print.substr(2) + ",regular,2027/03/31", std::nullopt},
        {"a sign", "-" + print.substr(1) + ",regular,2027/03/31", std::nullopt},
        {"30 February", print + ",regular,2027/02/30", std::nullopt},
        {"month 13", print + ",regular,2027/13/01", std::nullopt},
        {"year 0", print + ",regular,0000/01/01", std::nullopt},
        {"short date", print + ",regular,2027/3/31", std::nullopt},
        {"dashes", print + ",regular,2027-03-31", std::nullopt},
        {"signed day", print + ",regular,2027/03/+1", std::nullopt},
        {"day number", print + ",regular,46477", std::nullopt},
        {"long line", print + ",regular," + std::string(30000, '9'), std::nullopt},
        {"control bytes", print + std::string(",regular\0,2027/03/31", 20), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("Velmo.ini", "[HeldPass]\r\n0=" + c.value + "\r\n");
        EXPECT_EQ(ReadHeldPass(dir, 0), c.expected);
    }
}

}  // namespace
}  // namespace velmo::storage
