#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "storage/io_error.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "storage/usage_days_fixture.h"
#include "support/record_bytes.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;
using velmo::testing::UsageRecord;

// Day numbers from 30 December 1899, as the file stores them.
double DayNumber(sys_days date)
{
    return static_cast<double>((date - sys_days{1899y / December / 30}).count());
}

constexpr sys_days Jan5_2026 = sys_days{2026y / January / 5};  // Monday, day 46027

TEST_F(UsageDaysTest, ToggleAppendsTheRecordOfTheDay)
{
    ToggleUsage(dir, Jan5_2026);
    const std::string expected = std::string("\x05Velmo\x6E\x00\x00", 9) + std::string(7, '\0') +
                                 std::string("\x00\x00\x00\x00\x60\x79\xE6\x40", 8) + std::string(48, '\0');
    EXPECT_EQ(Bytes(UsageFileName), expected);
    EXPECT_EQ(DayNumber(Jan5_2026), 46027);
    EXPECT_EQ(Read(Jan5_2026, Jan5_2026), (std::map<sys_days, bool>{{Jan5_2026, false}}));
}

TEST_F(UsageDaysTest, ToggleTwiceDeletesAThirdTimeAppends)
{
    ToggleUsage(dir, Jan5_2026);
    ToggleUsage(dir, Jan5_2026);
    EXPECT_EQ(RecordCount(), 1u);
    EXPECT_EQ(Bytes(UsageFileName)[8], 1);
    EXPECT_EQ(FindUsageRecord(dir, Jan5_2026), std::nullopt);
    ToggleUsage(dir, Jan5_2026);
    EXPECT_EQ(RecordCount(), 2u);
    EXPECT_EQ(Bytes(UsageFileName)[8], 1);
    EXPECT_EQ(Bytes(UsageFileName)[72 + 8], 0);
    EXPECT_EQ(FindUsageRecord(dir, Jan5_2026), 1);
}

TEST_F(UsageDaysTest, ToggleOfALiveRecordKeepsItAsRead)
{
    std::string odd = UsageRecord(46027.75, 7, 0);
    odd[12] = 'x';  // filler
    Put(UsageFileName, odd);
    ToggleUsage(dir, Jan5_2026);
    odd[8] = 1;
    EXPECT_EQ(Bytes(UsageFileName), odd);
}

TEST_F(UsageDaysTest, SetUsageStoresOnlyDeparturesFromTheDefault)
{
    SetUsage(dir, Jan5_2026, Usage::Travelled);  // a working Monday: the default
    EXPECT_FALSE(Exists(UsageFileName));

    SetUsage(dir, Jan5_2026, Usage::NotTravelled);
    ToggleUsage(dir, Jan5_2026);  // only record now deleted
    const std::string deleted = Bytes(UsageFileName);
    SetUsage(dir, Jan5_2026, Usage::Travelled);
    EXPECT_EQ(Bytes(UsageFileName), deleted);
    SetUsage(dir, Jan5_2026, Usage::NotTravelled);
    EXPECT_EQ(RecordCount(), 2u);
    EXPECT_EQ(Bytes(UsageFileName).substr(0, 72), deleted);

    // Back to the default: the live record is rewritten with the new code and marked deleted.
    SetUsage(dir, Jan5_2026, Usage::Travelled);
    EXPECT_EQ(RecordCount(), 2u);
    EXPECT_EQ(Bytes(UsageFileName).substr(72), UsageRecord(46027, 2, 1));
}

TEST_F(UsageDaysTest, DefaultFollowsRestDaysHolidaysSpecialDaysAndPeakWeekdays)
{
    const sys_days foundationDay = 2026y / February / 11;  // a public holiday, Wednesday
    const sys_days plainWednesday = 2026y / February / 18;
    const sys_days sunday = 2026y / January / 4;
    EXPECT_EQ(DefaultUsage(dir, foundationDay), Usage::Travelled);
    EXPECT_EQ(DefaultUsage(dir, sunday), Usage::Travelled);
    RestOn({1, 8});
    EXPECT_EQ(DefaultUsage(dir, foundationDay), Usage::NotTravelled);
    EXPECT_EQ(DefaultUsage(dir, sunday), Usage::NotTravelled);
    Put(SettingsFileName, "[Holiday]\r\n8=5\r\n4=0\r\n");  // flags are read afresh
    EXPECT_EQ(DefaultUsage(dir, foundationDay), Usage::NotTravelled);
    EXPECT_EQ(DefaultUsage(dir, sunday), Usage::Travelled);

    // Peak weekdays (Sunday, Wednesday): a travel day by default becomes a peak day, a rest day
    // stays one.
    Put(SettingsFileName, "[Holiday]\r\n8=1\r\n[PeakDays]\r\n1=1\r\n4=1\r\n");
    EXPECT_EQ(DefaultUsage(dir, plainWednesday), Usage::Peak);
    EXPECT_EQ(DefaultUsage(dir, sunday), Usage::Peak);
    EXPECT_EQ(DefaultUsage(dir, foundationDay), Usage::NotTravelled);
    EXPECT_EQ(DefaultUsage(dir, plainWednesday + days{1}), Usage::Travelled);

    // A special day is not travelled by default, whatever its weekday.
    StoreSpecialDay(dir, 2, 18, "記念日");
    EXPECT_EQ(DefaultUsage(dir, plainWednesday), Usage::NotTravelled);
    EXPECT_EQ(DefaultUsage(dir, sys_days{2027y / February / 18}), Usage::NotTravelled);
}

// Travel chosen on a special day departs from its default, so it is stored and read back.
TEST_F(UsageDaysTest, TravelOnASpecialDayIsStored)
{
    StoreSpecialDay(dir, 1, 5, "仕事始め休み");
    SetUsage(dir, Jan5_2026, Usage::Travelled);
    EXPECT_EQ(Bytes(UsageFileName), UsageRecord(46027, 2, 0));
    ToggleUsage(dir, Jan5_2026);
    EXPECT_EQ(Bytes(UsageFileName), UsageRecord(46027, 2, 1));
    const sys_days nextYear = 2027y / January / 5;
    ToggleUsage(dir, nextYear);  // a new travel record
    EXPECT_EQ(Read(Jan5_2026, nextYear), (std::map<sys_days, bool>{{nextYear, true}}));
}

TEST_F(UsageDaysTest, PeakDaysAreStoredAsCodeFourOnlyWhereTheyDepart)
{
    SetUsage(dir, Jan5_2026, Usage::Peak);
    EXPECT_EQ(Bytes(UsageFileName), UsageRecord(46027, 4, 0));
    std::map<sys_days, Usage> read;
    ReadUsageRange(dir, Jan5_2026, Jan5_2026, [&](sys_days day, Usage usage) { read[day] = usage; });
    EXPECT_EQ(read, (std::map<sys_days, Usage>{{Jan5_2026, Usage::Peak}}));
    // A peak record flips to no travel, and back to the default, a plain travel day.
    ToggleUsage(dir, Jan5_2026);
    EXPECT_EQ(Bytes(UsageFileName), UsageRecord(46027, 0, 0));
    ToggleUsage(dir, Jan5_2026);
    EXPECT_EQ(Bytes(UsageFileName), UsageRecord(46027, 0, 1));

    // On a weekly peak Monday a peak day is the default: nothing is stored, and a plain travel
    // day is a departure.
    Put(SettingsFileName, "[PeakDays]\r\n2=1\r\n");
    const sys_days monday = Jan5_2026 + weeks{1};
    SetUsage(dir, monday, Usage::Peak);
    EXPECT_EQ(RecordCount(), 1u);
    SetUsage(dir, monday, Usage::Travelled);
    EXPECT_EQ(Bytes(UsageFileName).substr(72), UsageRecord(46034, 2, 0));
    // That plain travel record flips to no travel; the next flip returns to the peak default.
    ToggleUsage(dir, monday);
    EXPECT_EQ(Bytes(UsageFileName).substr(72), UsageRecord(46034, 0, 0));
    ToggleUsage(dir, monday);
    EXPECT_EQ(Bytes(UsageFileName).substr(72), UsageRecord(46034, 0, 1));
    EXPECT_EQ(DefaultUsage(dir, monday), Usage::Peak);
}

TEST_F(UsageDaysTest, ReadingRuleOverFileQuirks)
{
    const double day = DayNumber(Jan5_2026);
    Put(UsageFileName,
        UsageRecord(day + 0.657, 1, 0) +   // fraction ignored, code 1 is travel
            UsageRecord(day + 1, 0, 2) +   // flag 2 is deleted
            UsageRecord(day + 1, 0, 0) +   //
            UsageRecord(day + 1, 2, 0) +   // a later record overrides
            UsageRecord(day + 99, 0, 0) +  // outside the days read
            std::string(6, 'x'));          // a trailing piece: no record
    EXPECT_EQ(Read(Jan5_2026, Jan5_2026 + days{2}),
              (std::map<sys_days, bool>{{Jan5_2026, true}, {Jan5_2026 + days{1}, true}}));
    EXPECT_EQ(FindUsageRecord(dir, Jan5_2026), 0);
    EXPECT_EQ(FindUsageRecord(dir, Jan5_2026 + days{1}), 2);
}

// A file from elsewhere with two live records for one day: the writers changed the first, the
// readers let the last win, and the user's choice was silently ignored.
TEST_F(UsageDaysTest, AWriteDecidesADayThatHasTwoLiveRecords)
{
    const double monday = DayNumber(Jan5_2026);  // a working day: travel by default
    const std::string twoRecords =
        UsageRecord(monday, 0, 0) + UsageRecord(monday + 1, 0, 0) + UsageRecord(monday, 4, 0);
    struct Case {
        const char* name;
        std::function<void()> write;
        std::optional<int> code;  // the one live record's code afterwards; none: the default
    };
    sys_days storedThrough{};
    const Case cases[] = {
        {"set no travel", [&] { SetUsage(dir, Jan5_2026, Usage::NotTravelled); }, 0},
        {"set travel", [&] { SetUsage(dir, Jan5_2026, Usage::Travelled); }, std::nullopt},
        {"set peak", [&] { SetUsage(dir, Jan5_2026, Usage::Peak); }, 4},
        {"toggle the peak day shown", [&] { ToggleUsage(dir, Jan5_2026); }, 0},
        {"range of no travel",
         [&] { SetUsageRange(dir, Jan5_2026 - days{1}, Jan5_2026, Usage::NotTravelled, storedThrough); },
         0},
        {"range of travel",
         [&] { SetUsageRange(dir, Jan5_2026, Jan5_2026 + days{1}, Usage::Travelled, storedThrough); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        Put(UsageFileName, twoRecords);
        c.write();
        // Read from the bytes: the live records of the Monday.
        const std::string bytes = Bytes(UsageFileName);
        std::vector<int> live;
        for (std::size_t at = 0; at + 72 <= bytes.size(); at += 72) {
            double date = 0;
            std::memcpy(&date, bytes.data() + at + 16, sizeof date);
            if (bytes[at + 8] == 0 && date == monday)
                live.push_back(static_cast<unsigned char>(bytes[at + 24]));
        }
        EXPECT_EQ(live, c.code ? std::vector<int>{*c.code} : std::vector<int>{}) << c.name;
        const bool travel = !c.code || *c.code != 0;
        const auto read = Read(Jan5_2026, Jan5_2026);
        EXPECT_EQ(read.contains(Jan5_2026) ? read.at(Jan5_2026) : true, travel) << c.name;
    }
}

// Restoring the usages before a change (an undo) gives a day that needs a record its last deleted
// record back, written afresh, where a store appends one: the file keeps its size, no record goes.
// The same whether the undo scans the file or is told where the store left the days.
TEST_F(UsageDaysTest, RestoringUsagesRevivesTheRecordsThatAChangeDeleted)
{
    RestOn({1, 7});
    const double monday = DayNumber(Jan5_2026);
    const sys_days first = Jan5_2026;
    const sys_days last = Jan5_2026 + days{6};
    for (const bool told : {false, true}) {
        // Saturday 10 January travelled (a rest day), Wednesday 7 January not travelled.
        Put(UsageFileName, UsageRecord(monday + 5, 2, 0) + UsageRecord(monday + 2, 0, 0));
        const std::vector<Usage> before = ReadUsages(dir, first, last);
        sys_days storedThrough{};
        RangeRecords stored;
        StoreUsageRange(dir, first, last, Usage::NotTravelled, storedThrough, {}, &stored);
        // The Saturday's record deleted (no travel is its default); Monday, Tuesday, Thursday, Friday appended.
        ASSERT_EQ(Bytes(UsageFileName).size(), 6u * 72);
        ASSERT_EQ(Bytes(UsageFileName)[8], 1);
        EXPECT_EQ(stored.record, (std::vector<std::int64_t>{2, 3, 1, 4, 5, 0, -1}));
        EXPECT_EQ(stored.fileSize, 6u * 72);

        StoreUsages(dir, first, before, storedThrough, {}, told ? &stored : nullptr);
        const std::string restored = Bytes(UsageFileName);
        EXPECT_EQ(restored.size(), 6u * 72);
        EXPECT_EQ(restored.substr(0, 72), UsageRecord(monday + 5, 2, 0)) << "the Saturday's record lives again";
        for (std::size_t record = 2; record < 6; ++record)
            EXPECT_EQ(restored[record * 72 + 8], 1) << "the appended working day " << record << " is deleted";
        EXPECT_EQ(ReadUsages(dir, first, last), before);
    }

    // A store itself appends, as it always has.
    ToggleUsage(dir, last - days{1});  // the Saturday: its record deleted again
    sys_days storedThrough{};
    SetUsageRange(dir, last - days{1}, last - days{1}, Usage::Travelled, storedThrough);
    EXPECT_EQ(Bytes(UsageFileName).size(), 7u * 72);
}

// A change of days that are not all neighbours stores them in one pass and leaves the days
// between byte for byte as they are: a live record that agrees with its default, a day with two
// live records. Undone the same way, no record is added or removed.
TEST_F(UsageDaysTest, SomeUsagesLeaveTheDaysBetweenAsTheyAre)
{
    const double monday = DayNumber(Jan5_2026);  // Monday to Friday travel by default
    // Tuesday set to travel by hand (its default); Wednesday with two live records, no travel
    // then peak (the last one wins: peak).
    const std::string file =
        UsageRecord(monday + 1, 2, 0) + UsageRecord(monday + 2, 0, 0) + UsageRecord(monday + 2, 4, 0);
    Put(UsageFileName, file);
    using U = std::optional<Usage>;
    // Monday and Thursday become days off; Tuesday and Wednesday are left alone.
    const std::vector<U> change{Usage::NotTravelled, std::nullopt, std::nullopt, Usage::NotTravelled};
    sys_days storedThrough{};
    RangeRecords where;
    ASSERT_TRUE(StoreSomeUsages(dir, Jan5_2026, change, storedThrough, {}, &where));
    EXPECT_EQ(storedThrough, Jan5_2026 + days{3});
    const std::string after = Bytes(UsageFileName);
    ASSERT_EQ(after.size(), 5u * 72);  // two records appended
    EXPECT_EQ(after.substr(0, 3 * 72), file);
    EXPECT_EQ(after.substr(3 * 72), UsageRecord(monday, 0, 0) + UsageRecord(monday + 3, 0, 0));
    EXPECT_EQ(where.record, (std::vector<std::int64_t>{3, -1, -1, 4}));

    const std::vector<U> undo{Usage::Travelled, std::nullopt, std::nullopt, Usage::Travelled};
    StoreSomeUsages(dir, Jan5_2026, undo, storedThrough, {}, &where);
    const std::string undone = Bytes(UsageFileName);
    EXPECT_EQ(undone.substr(0, 3 * 72), file);
    EXPECT_EQ(undone.substr(3 * 72), UsageRecord(monday, 2, 1) + UsageRecord(monday + 3, 2, 1));
}

// Separate days whose records lie a few apart are written in one write (the records between as
// they are): a second write would fail here. A failure of that write stores none of them.
TEST_F(UsageDaysTest, SeparateDaysAFewRecordsApartAreOneWrite)
{
    const double monday = DayNumber(Jan5_2026);
    std::string file;
    for (int day = 0; day < 5; ++day)
        file += UsageRecord(monday + day, 0, 0);  // Monday to Friday, each a day off
    using U = std::optional<Usage>;
    const std::vector<U> change{Usage::Peak, std::nullopt, Usage::Peak, std::nullopt, Usage::Peak};
    sys_days storedThrough{};

    Put(UsageFileName, file);
    faults::FailFileStep(faults::FileStep::Write, 1, ENOSPC);
    EXPECT_THROW(StoreSomeUsages(dir, Jan5_2026, change, storedThrough), IoError);
    EXPECT_EQ(storedThrough, Jan5_2026 - days{1});
    EXPECT_EQ(Bytes(UsageFileName), file);

    faults::FailFileStep(faults::FileStep::Write, 2, ENOSPC);
    EXPECT_TRUE(StoreSomeUsages(dir, Jan5_2026, change, storedThrough));
    faults::FailFileStep(faults::FileStep::Write, 0, 0);
    EXPECT_EQ(Bytes(UsageFileName),
              UsageRecord(monday, 4, 0) + UsageRecord(monday + 1, 0, 0) + UsageRecord(monday + 2, 4, 0) +
                  UsageRecord(monday + 3, 0, 0) + UsageRecord(monday + 4, 4, 0));
}

// Where an earlier store left the days is taken only while the file still fits it: the same size,
// and each record named still a record of its day. Otherwise the file is scanned, which revives
// the day's last deleted record.
TEST_F(UsageDaysTest, WhereAStoreLeftTheDaysIsTakenOnlyWhileTheFileFitsIt)
{
    const double wednesday = DayNumber(Jan5_2026) + 2;
    // Two deleted records of Wednesday 7 January, then one of Thursday.
    const std::string file =
        UsageRecord(wednesday, 2, 1) + UsageRecord(wednesday, 2, 1) + UsageRecord(wednesday + 1, 2, 1);
    struct Case {
        const char* name;
        RangeRecords known;
        std::size_t written;  // the record that becomes Wednesday's live one
    } const cases[] = {
        {"fits: the record named", {{0}, 3 * 72}, 0},
        {"the file has another size", {{0}, 2 * 72}, 1},
        {"the record named is of another day", {{2}, 3 * 72}, 1},
        {"the record named is past the end", {{3}, 3 * 72}, 1},
        {"named for another number of days", {{0, 2}, 3 * 72}, 1},
    };
    for (const Case& c : cases) {
        Put(UsageFileName, file);
        RangeRecords known = c.known;
        sys_days storedThrough{};
        const std::vector<Usage> notTravelled{Usage::NotTravelled};
        StoreUsages(dir, Jan5_2026 + days{2}, notTravelled, storedThrough, {}, &known);
        std::string expected = file;
        expected.replace(c.written * 72, 72, UsageRecord(wednesday, 0, 0));
        EXPECT_EQ(Bytes(UsageFileName), expected) << c.name;
        EXPECT_EQ(known.record, std::vector<std::int64_t>{std::int64_t(c.written)}) << c.name;
        EXPECT_EQ(known.fileSize, 3u * 72) << c.name;
    }
}

TEST_F(UsageDaysTest, AbsurdDatesAreNoDay)
{
    const double absurd[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e300,
                             -1e300,
                             9.3e18,
                             -9.3e18,
                             2958466.0,  // 1 January 10000
                             -693594.0,  // 31 December of year 0
                             std::numeric_limits<double>::denorm_min()};
    std::string content;
    for (const double date : absurd)
        content += UsageRecord(date, 2, 0);
    Put(UsageFileName, content);
    const sys_days epoch = 1899y / December / 30;
    const auto seen = Read(sys_days{1y / January / 1}, sys_days{9999y / December / 31});
    ASSERT_EQ(seen.size(), 1u);  // denorm_min: its whole part is day 0
    EXPECT_EQ(seen.begin()->first, epoch);
    EXPECT_EQ(FindUsageRecord(dir, sys_days{10000y / January / 1}), std::nullopt);
    ToggleUsage(dir, epoch);
    EXPECT_EQ(RecordCount(), std::size(absurd));
}

TEST_F(UsageDaysTest, TrailingPieceIsOverwrittenByTheNextAppend)
{
    Put(UsageFileName, UsageRecord(100, 0, 0) + UsageRecord(200, 0, 0) + std::string(6, 'x'));
    EXPECT_EQ(Read(sys_days{1900y / January / 1}, sys_days{2100y / January / 1}).size(), 2u);
    ToggleUsage(dir, Jan5_2026);
    const std::string bytes = Bytes(UsageFileName);
    EXPECT_EQ(bytes.size(), 216u);
    EXPECT_EQ(bytes.substr(144), UsageRecord(46027, 0, 0));
}

// A file with live, deleted and duplicate records inside and around the days stored.
std::string MixedFile(sys_days first)
{
    const double d = DayNumber(first);
    return UsageRecord(d + 2, 0, 0) +   // live, Wednesday
           UsageRecord(d + 3, 2, 1) +   // deleted
           UsageRecord(d + 4, 2, 0) +   // live, Friday
           UsageRecord(d + 5, 2, 0) +   // live, Saturday (a rest day)
           UsageRecord(d + 4, 0, 0) +   // a second live record of Friday
           UsageRecord(d - 1, 2, 0) +   // before the range
           UsageRecord(d + 40, 0, 0) +  // after the range
           UsageRecord(d + 12, 2, 0) +  // live, a holiday
           std::string(30, 'x');
}

TEST_F(UsageDaysTest, RangeEqualsStoringDayByDay)
{
    const sys_days first = 2026y / February / 2;  // Monday; 11 February is a holiday
    const sys_days last = first + days{20};
    for (const Usage usage : {Usage::Travelled, Usage::NotTravelled}) {
        const auto one = dir / (IsTravel(usage) ? "one-t" : "one-f");
        const auto range = dir / (IsTravel(usage) ? "range-t" : "range-f");
        for (const auto& d : {one, range}) {
            std::filesystem::create_directory(d);
            std::ofstream(d / UsageFileName, std::ios::binary) << MixedFile(first);
            RestDayFlags flags{};
            flags[0] = flags[6] = flags[7] = true;
            WriteRestDayFlags(d, flags);
        }
        for (sys_days day = first; day <= last; day += days{1})
            SetUsage(one, day, usage);
        sys_days storedThrough{};
        std::vector<std::int64_t> reported;
        SetUsageRange(range, first, last, usage, storedThrough, [&](std::int64_t done, std::int64_t total) {
            reported.push_back(done * 1000 + total);
        });
        EXPECT_EQ(storedThrough, last);
        EXPECT_EQ(reported.back(), 21 * 1000 + 21);
        const auto bytes = [](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        EXPECT_EQ(bytes(range / UsageFileName), bytes(one / UsageFileName)) << "travel " << IsTravel(usage);
        EXPECT_GT(bytes(one / UsageFileName).size(), MixedFile(first).size());
    }
}

TEST_F(UsageDaysTest, RangeOfDefaultsCreatesNoFile)
{
    sys_days storedThrough{};
    SetUsageRange(dir, Jan5_2026, Jan5_2026 + days{6}, Usage::Travelled, storedThrough);
    EXPECT_EQ(storedThrough, Jan5_2026 + days{6});
    EXPECT_FALSE(Exists(UsageFileName));
    SetUsageRange(dir, Jan5_2026, Jan5_2026 - days{1}, Usage::Travelled, storedThrough);
    EXPECT_EQ(storedThrough, Jan5_2026 - days{1});
}

TEST_F(UsageDaysTest, FailedRangeWriteTellsTheLastDayStored)
{
    const sys_days first = 2026y / February / 2;
    const sys_days last = first + days{20};
    const std::string mixed = MixedFile(first);
    for (int k = 1; k <= 4; ++k) {
        Put(UsageFileName, mixed);
        RestOn({1, 7, 8});
        faults::FailFileStep(faults::FileStep::Write, k, EIO);
        sys_days storedThrough{};
        EXPECT_THROW(SetUsageRange(dir, first, last, Usage::NotTravelled, storedThrough), IoError);

        // The file holds exactly what storing first..storedThrough one by one gives.
        const auto reference = dir / "reference";
        std::filesystem::create_directory(reference);
        // Removed first: the C++ library of mingw-w64 refuses to copy over a file.
        std::filesystem::remove(reference / SettingsFileName);
        std::filesystem::copy_file(dir / SettingsFileName, reference / SettingsFileName);
        std::ofstream(reference / UsageFileName, std::ios::binary | std::ios::trunc) << mixed;
        for (sys_days day = first; day <= storedThrough; day += days{1})
            SetUsage(reference, day, Usage::NotTravelled);
        std::ifstream in(reference / UsageFileName, std::ios::binary);
        EXPECT_EQ(Bytes(UsageFileName), std::string(std::istreambuf_iterator<char>(in), {})) << "write " << k;
        EXPECT_LT(storedThrough, last);
    }
}

// Asked to stop, a long store ends after a whole batch: the days handled so far are stored (and
// said to be), the file ends with the last record written, and the next write follows it.
TEST_F(UsageDaysTest, ARangeStoreStopsCleanlyWhenAsked)
{
    RestOn({1, 2, 3, 4, 5, 6, 7});  // every stored travel day appends
    ToggleUsage(dir, sys_days{1990y / January / 4});
    const sys_days first = 2000y / January / 1;
    const sys_days last = first + days{9999};
    for (const int stopAt : {1, 3}) {
        // Days stored by an earlier stop are rewritten in place, the others appended.
        const std::size_t before = RecordCount() - Read(first, last).size();
        int calls = 0;
        sys_days storedThrough{};
        const bool whole = StoreUsageRange(
            dir, first, last, Usage::Travelled, storedThrough, [&](std::int64_t done, std::int64_t total) {
                EXPECT_EQ(total, 10000);
                EXPECT_EQ(done, 1024 * (calls + 1));
                return ++calls < stopAt;
            });
        EXPECT_FALSE(whole);
        EXPECT_EQ(calls, stopAt);
        EXPECT_EQ(storedThrough, first + days{1024 * stopAt - 1});
        const auto stored = Read(first, last);
        ASSERT_EQ(stored.size(), 1024u * stopAt);
        EXPECT_EQ(stored.rbegin()->first, storedThrough);
        EXPECT_EQ(RecordCount(), before + 1024 * stopAt);
        EXPECT_EQ(Bytes(UsageFileName).size() % 72, 0u);

        // A day flipped now goes after the last record written, and stays.
        ToggleUsage(dir, Jan5_2026 + days{36500});
        EXPECT_EQ(RecordCount(), before + 1024 * stopAt + 1);
        EXPECT_EQ(FindUsageRecord(dir, Jan5_2026 + days{36500}), static_cast<std::int64_t>(before + 1024 * stopAt));
        ToggleUsage(dir, Jan5_2026 + days{36500});
    }
    // Going on from the day after the stop stores the rest, each day once.
    sys_days storedThrough{};
    EXPECT_TRUE(StoreUsageRange(
        dir, first + days{3072}, last, Usage::Travelled, storedThrough, [](auto, auto) { return true; }));
    EXPECT_EQ(storedThrough, last);
    EXPECT_EQ(Read(first, last).size(), 10000u);
}

}  // namespace
}  // namespace velmo::storage
