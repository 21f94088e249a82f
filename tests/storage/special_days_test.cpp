/*
 * Checks the file of special days, made of 60-byte records, through the bytes on disk and the list
 * read back. A day has a fixed place, record 31 * month + day - 1, so 1 January is record 31 and
 * 31 December record 402. Storing and removing by date go there, while the functions ending in At
 * take a record number. Byte 8 of a record decides whether it is in force: 0 means it is, and a
 * removal sets it to 1.
 */
#include <gtest/gtest.h>

#include "storage/io_error.h"
#include "storage/special_days.h"
#include "storage/text_field.h"
#include "support/record_bytes.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using velmo::testing::Le32;
using velmo::testing::UnusedSpecialDayRecord;

class SpecialDaysTest : public velmo::testing::TempDirTest {
protected:
    std::string RecordAt(int n) const { return Bytes(SpecialDayFileName).substr(60 * n, 60); }
};

TEST_F(SpecialDaysTest, NewFileHolds372RecordsNotInForce)
{
    CreateSpecialDayFile(dir);
    const std::string bytes = Bytes(SpecialDayFileName);
    ASSERT_EQ(bytes.size(), 22320u);
    // A new file labels record k with month k / 31 + 1 and day k % 31 + 1, so record 34 says 4
    // February, although the place of that day is record 65.
    for (int k = 0; k < 372; ++k)
        ASSERT_EQ(bytes.substr(60 * k, 60), UnusedSpecialDayRecord(k / 31 + 1, k % 31 + 1)) << "record " << k;
    EXPECT_TRUE(ReadSpecialDays(dir).empty());
}

TEST_F(SpecialDaysTest, StoreWritesTheRecordAtItsPlace)
{
    StoreSpecialDay(dir, 1, 5, "創立記念日");
    EXPECT_EQ(Bytes(SpecialDayFileName).size(), 22320u);
    const std::string name = EncodeCodePage932("創立記念日", 30);
    ASSERT_EQ(name.size(), 10u);
    // The parts add up to one record: 12 bytes with the zero flag at byte 8, the month at 12, the
    // day at 16, the name length at 20, ten bytes of name from 21, and 29 zeros.
    EXPECT_EQ(RecordAt(35),
              std::string("\x05Velmo\x6E\x00\x00\x00\x00\x00", 12) + Le32(1) + Le32(5) + "\x0A" + name +
                  std::string(29, '\0'));
    EXPECT_EQ(RecordAt(34), UnusedSpecialDayRecord(2, 4));  // the new file's own order, untouched

    StoreSpecialDay(dir, 1, 5, "休み");
    const auto days = ReadSpecialDays(dir);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].month, 1);
    EXPECT_EQ(days[0].day, 5);
    EXPECT_EQ(days[0].name, "休み");
    // The shorter name must clear what the longer one left: four bytes are used, and the other six
    // of the old ten are zero again.
    EXPECT_EQ(RecordAt(35).substr(21, 10), std::string("\x8B\x78\x82\xDD", 4) + std::string(6, '\0'));
}

TEST_F(SpecialDaysTest, DecemberGrowsTheFileWithoutLiveGaps)
{
    StoreSpecialDay(dir, 12, 1, "A");
    EXPECT_EQ(Bytes(SpecialDayFileName).size(), 373u * 60);
    StoreSpecialDay(dir, 12, 24, "B");
    EXPECT_EQ(Bytes(SpecialDayFileName).size(), 396u * 60);
    // 1 December is record 372, just past the end of a new file, and 24 December is record 395.
    // The gap from 373 to 394 has to be filled with labelled records not in force, here 2 to 23
    // December, because zeros would read as days in force.
    for (int n = 373; n < 395; ++n)
        EXPECT_EQ(RecordAt(n), UnusedSpecialDayRecord(12, n - 371)) << "record " << n;
    const auto days = ReadSpecialDays(dir);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(MonthDayText(days[1].month, days[1].day), "12月24日");
}

TEST_F(SpecialDaysTest, RemoveKeepsTheRecordButTakesItOutOfForce)
{
    StoreSpecialDay(dir, 1, 5, "休み");
    StoreSpecialDay(dir, 3, 1, "春");
    const std::string before = RecordAt(35);
    RemoveSpecialDay(dir, 1, 5);
    std::string expected = before;
    expected[8] = 1;
    EXPECT_EQ(RecordAt(35), expected);
    const auto days = ReadSpecialDays(dir);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].name, "春");
}

TEST_F(SpecialDaysTest, NamesAreCutAndRefused)
{
    StoreSpecialDay(dir, 2, 3, std::string(31, 'n'));
    EXPECT_EQ(ReadSpecialDays(dir).at(0).name, std::string(30, 'n'));
    std::string name = "x";
    for (int i = 0; i < 15; ++i)
        name += "節";
    StoreSpecialDay(dir, 2, 4, name);
    // The name takes 1 + 15 * 2 = 31 bytes; without its last character 1 + 14 * 2 = 29 are left.
    EXPECT_EQ(RecordAt(31 * 2 + 3)[20], 29);  // the 30th byte would split a character

    const auto other = dir / "other";
    std::filesystem::create_directory(other);
    EXPECT_THROW(StoreSpecialDay(other, 5, 5, "Ω€"), TextEncodingError);
    // The name is refused before the file is created, so a failed store leaves no empty file.
    EXPECT_FALSE(std::filesystem::exists(other / SpecialDayFileName));
}

TEST_F(SpecialDaysTest, ReadsOddFilesWithoutHarm)
{
    std::string live = UnusedSpecialDayRecord(7, 7);
    live[8] = 0;
    live[20] = static_cast<char>(200);  // length byte beyond the capacity
    std::string flagTwo = live;
    flagTwo[8] = 2;
    // Only the record with flag 0 is listed; the one with 2 is skipped, and so is the tail too
    // short for a record.
    Put(SpecialDayFileName, live + flagTwo + "short piece");
    const auto days = ReadSpecialDays(dir);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].month, 7);
    EXPECT_EQ(days[0].name, std::string(30, '\0'));

    EXPECT_THROW(RemoveSpecialDay(dir, 12, 31), IoError);  // past the end
    std::filesystem::remove(dir / SpecialDayFileName);
    EXPECT_TRUE(ReadSpecialDays(dir).empty());
    EXPECT_THROW(RemoveSpecialDay(dir, 1, 5), IoError);
}

// Records that no dialog could have stored (zero-filled by a plain extension, damaged) are listed
// with their record numbers, and are removed or replaced by them without harm to the others.
TEST_F(SpecialDaysTest, DaysOutOfRangeAreRemovedAndReplacedByRecordNumber)
{
    std::string live = UnusedSpecialDayRecord(13, 5);
    live[8] = 0;
    std::string december32 = UnusedSpecialDayRecord(12, 32);
    december32[8] = 0;
    Put(SpecialDayFileName, std::string(60 * 2, '\0') + live + december32);
    StoreSpecialDay(dir, 1, 1, "元日");  // record 31: the damaged ones before it stay
    auto days = ReadSpecialDays(dir);
    ASSERT_EQ(days.size(), 5u);
    const std::int64_t records[] = {0, 1, 2, 3, 31};
    for (std::size_t i = 0; i < days.size(); ++i)
        EXPECT_EQ(days[i].record, records[i]);
    EXPECT_EQ(MonthDayText(days[2].month, days[2].day), "13月05日");

    RemoveSpecialDayAt(dir, 0);
    EXPECT_EQ(RecordAt(0)[8], 1);
    EXPECT_EQ(RecordAt(0).substr(9), std::string(51, '\0'));  // the rest as it was
    ReplaceSpecialDayAt(dir, 2, 5, 1, "メーデー");
    EXPECT_EQ(RecordAt(2)[8], 1);
    ReplaceSpecialDayAt(dir, 3, 12, 31, "大晦日");
    days = ReadSpecialDays(dir);
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[0].record, 1);
    EXPECT_EQ(days[1].name, "元日");
    // Replacing moves a day to the place of its new date: record 2 goes out of force and 1 May
    // appears at 31 * 5 + 1 - 1 = 155.
    EXPECT_EQ(days[2].record, 31 * 5);
    EXPECT_EQ(days[2].name, "メーデー");
    EXPECT_EQ(days[3].record, 402);
    EXPECT_EQ(days[3].name, "大晦日");

    // Replacing a day at its own place rewrites it; nothing is written for a day without a place
    // or a record past the end.
    ReplaceSpecialDayAt(dir, 31, 1, 1, "正月");
    // Old and new place are the same record here; taking the old one out of force after storing
    // would lose the day.
    EXPECT_EQ(ReadSpecialDays(dir)[1].name, "正月");
    const std::string before = Bytes(SpecialDayFileName);
    // Unchecked, 32 February would land on record 31 * 2 + 31 = 93, the place of 1 March.
    EXPECT_THROW(ReplaceSpecialDayAt(dir, 1, 2, 32, "x"), std::invalid_argument);
    EXPECT_THROW(ReplaceSpecialDayAt(dir, 1, 0, 0, "x"), std::invalid_argument);
    EXPECT_THROW(ReplaceSpecialDayAt(dir, 403, 5, 5, "x"), IoError);
    EXPECT_THROW(RemoveSpecialDayAt(dir, 403), IoError);
    EXPECT_THROW(RemoveSpecialDayAt(dir, -1), IoError);
    EXPECT_EQ(Bytes(SpecialDayFileName), before);
}

// No operation writes past the place of 31 December: records beyond it are not read, however
// large the file.
TEST_F(SpecialDaysTest, RecordsPastTheLastPlaceAreNotRead)
{
    std::string live = UnusedSpecialDayRecord(7, 7);
    live[8] = 0;
    std::string content;
    for (int i = 0; i < 1000; ++i)
        content += live;
    Put(SpecialDayFileName, content);
    const auto days = ReadSpecialDays(dir);
    ASSERT_EQ(days.size(), 403u);
    EXPECT_EQ(days.back().record, 402);
}

TEST(MonthDayText, PadsBothNumbers)
{
    EXPECT_EQ(MonthDayText(1, 5), "01月05日");
    EXPECT_EQ(MonthDayText(12, 24), "12月24日");
    EXPECT_EQ(MonthDayText(10, 9), "10月09日");
}

}  // namespace
}  // namespace velmo::storage
