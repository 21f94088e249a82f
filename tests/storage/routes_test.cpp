/*
 * Pins the 256-byte route record byte by byte, then the operations on the file that holds such
 * records back to back. The layout tests turn a RouteRecord into bytes, compare them at fixed
 * offsets and decode them again; later fields use bytes that earlier records hold as zero, so old
 * records must read and write back unchanged. The file tests address routes by position, counted
 * from 0, so a delete renumbers the routes behind it. Faults injected into delete and upgrade
 * check that the old file survives a failed step.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "storage/io_error.h"
#include "storage/routes.h"
#include "storage/text_field.h"
#include "support/record_bytes.h"
#include "support/sample_route.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using velmo::testing::Le32;
using velmo::testing::SampleRoute;

// A function pointer that serves as a short name; called with a RouteRecord, it gives the record's
// stored bytes.
constexpr auto Record = &velmo::testing::RouteRecordBytes;

TEST(RouteRecordLayout, FieldsSitAtTheirOffsets)
{
    const std::string bytes = Record(SampleRoute("中央線"));
    ASSERT_EQ(bytes.size(), 256u);
    struct Field {
        std::size_t offset;
        std::string expected;
    };
    // Numbers are little-endian, so version 110 is 6E 00. A text is a length byte followed by code
    // page 932 bytes: 中央線 is 06 and six bytes, in a field that runs from 9 to 49. Expected strings
    // with zero bytes need an explicit length, as a string built from a bare literal ends at its
    // first zero.
    const Field fields[] = {
        {0, "\x05VELMO"},
        {6, std::string("\x6E\x00", 2)},
        {8, std::string(1, '\0')},
        {9, "\x06\x92\x86\x89\x9B\x90\xFC"},   // 中央線
        {50, "\x04\x90\x56\x8F\x68"},          // 新宿
        {71, "\x06\x94\xAA\x89\xA4\x8E\x71"},  // 八王子
        {92, Le32(490)},
        {96, Le32(4900) + Le32(0) + Le32(0)},
        {108, std::string("\x0B\x00\x00\x00\x00\x00\x00\x00", 8)},
        {116, Le32(16000) + Le32(0) + Le32(45600) + Le32(0) + Le32(0) + Le32(86400)},
        {140, std::string(8, '\0')},
        {148, Le32(1000) + std::string(20, '\0')},
        {172, Le32(1100) + std::string(20, '\0')},
        {196, std::string(1, '\0')},
        {197, "\x04\x89\xF5\x91\xAC"},  // 快速
        {238, std::string(18, '\0')},
    };
    for (const Field& field : fields)
        EXPECT_EQ(bytes.substr(field.offset, field.expected.size()), field.expected) << "offset " << field.offset;
    // The bytes after each text are zero.
    EXPECT_EQ(bytes.substr(16, 34), std::string(34, '\0'));
    // The length byte at 197 and the four bytes of 快速 end at 201, which leaves 36 of the 40 text
    // bytes.
    EXPECT_EQ(bytes.substr(202, 36), std::string(36, '\0'));
    EXPECT_EQ(DecodeRoute(reinterpret_cast<const unsigned char*>(bytes.data())).passPrice, SampleRoute("").passPrice);
}

TEST(RouteRecordLayout, IcCardSitsInTheReservedBytesAndLeavesTheRestZero)
{
    RouteRecord route = SampleRoute("中央線");
    const std::string without = Record(route);
    route.icFare = 483;
    route.icRebateFrom = 10;
    route.icRebatePercent = -2;  // a hand-edited value is kept as it is
    route.icPointsPerMille = 5;
    const std::string bytes = Record(route);
    EXPECT_EQ(bytes.substr(0, 241), without.substr(0, 241));  // version 110 and every other field as before
    EXPECT_EQ(bytes.substr(241, 4), Le32(483));
    // Three 16-bit numbers in a row: 10 is 0A 00, -2 is FE FF and 5 is 05 00.
    EXPECT_EQ(bytes.substr(245, 6), std::string("\x0A\x00\xFE\xFF\x05\x00", 6));
    EXPECT_EQ(bytes.substr(251), std::string(5, '\0'));

    const RouteRecord read = DecodeRoute(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(read.icFare, 483);
    EXPECT_EQ(read.icRebateFrom, 10);
    EXPECT_EQ(read.icRebatePercent, -2);
    EXPECT_EQ(read.icPointsPerMille, 5);
    EXPECT_EQ(Record(read), bytes);
}

TEST(RouteRecordLayout, OffPeakPricesAndTheRideRuleSitInTheReservedBytes)
{
    RouteRecord route = SampleRoute("中央線");
    route.icFare = 483;
    route.icRebateFrom = 10;
    const std::string before = Record(route);
    route.offPeakPrice = {13600, 38800, -1};
    route.icRuleShape = IcRuleShape::MonthBand;
    route.icBands = {IcBand{8, 40}, IcBand{16, 80}, IcBand{24, 120}, IcBand{-3, -7}};
    route.icFixedPoints = -5;
    const std::string bytes = Record(route);
    struct Span {
        std::size_t offset;
        std::string expected;
    };
    // Three 32-bit prices start at 152 and four bands of two 16-bit numbers at 176. The shape is
    // the single byte at 251, where MonthBand is 2, and the fixed points take the two bytes after
    // it: -5 is FB FF.
    const Span changed[] = {
        {152, Le32(13600) + Le32(38800) + Le32(-1)},
        {176, std::string("\x08\x00\x28\x00\x10\x00\x50\x00\x18\x00\x78\x00\xFD\xFF\xF9\xFF", 16)},
        {251, std::string("\x02\xFB\xFF", 3)},
    };
    std::string rest = bytes;
    for (const Span& span : changed) {
        EXPECT_EQ(bytes.substr(span.offset, span.expected.size()), span.expected) << "offset " << span.offset;
        // Puts the old bytes back over each expected change. Whatever still differs from before at
        // the end was changed somewhere else.
        rest.replace(span.offset, span.expected.size(), before.substr(span.offset, span.expected.size()));
    }
    EXPECT_EQ(rest, before) << "no other byte changes";

    const RouteRecord read = DecodeRoute(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(read, route);
    EXPECT_EQ(Record(read), bytes);
}

TEST(RouteRecordLayout, FareRevisionSitsInTheReservedSlots)
{
    RouteRecord route = SampleRoute("中央線");
    // The second, fourth and fifth pass prices are 0 here. Their slots at 120, 128 and 132 are the
    // ones that the revision's off-peak prices take.
    route.passPrice = {6290, 0, 17930, 0, 0, 33960};
    route.offPeakPrice = {5350, 15250, 28870};
    const std::string before = Record(route);
    route.revision.firstDay = 46095;  // 2026/03/14
    route.revision.fare = 230;
    route.revision.icFare = 0;  // unchanged
    route.revision.passPrice = {7840, 22350, -1};
    route.revision.offPeakPrice = {6660, 19000, 35990};
    const std::string bytes = Record(route);
    struct Span {
        std::size_t offset;
        std::string expected;
    };
    // The revision is spread over several gaps: first day and fare at 140 and 144, IC fare at 164,
    // pass prices at 168, 100 and 104, off-peak prices at 120, 128 and 132.
    const Span changed[] = {
        {100, Le32(22350) + Le32(-1)},
        {120, Le32(6660)},
        {128, Le32(19000) + Le32(35990)},
        {140, Le32(46095) + Le32(230)},
        {164, Le32(0) + Le32(7840)},
    };
    std::string rest = bytes;
    for (const Span& span : changed) {
        EXPECT_EQ(bytes.substr(span.offset, span.expected.size()), span.expected) << "offset " << span.offset;
        rest.replace(span.offset, span.expected.size(), before.substr(span.offset, span.expected.size()));
    }
    EXPECT_EQ(rest, before) << "no other byte changes";
    EXPECT_EQ(before.substr(140, 8), std::string(8, '\0')) << "a route without a revision stores none";

    const RouteRecord read = DecodeRoute(reinterpret_cast<const unsigned char*>(bytes.data()));
    // passPrice must come back with zeros in the borrowed slots, although 120 now holds 6660.
    // Decoding has to tell the revision's prices from the route's own.
    EXPECT_EQ(read, route);
    EXPECT_EQ(Record(read), bytes);
}

TEST(RouteRecordLayout, RouteStoredBeforeTheRuleShapesReadsAsBeforeAndWritesTheSameBytes)
{
    RouteRecord route = SampleRoute("中央線");
    route.icFare = 483;
    route.icRebateFrom = 10;
    route.icRebatePercent = 10;
    route.icPointsPerMille = 5;
    const std::string bytes = Record(route);  // 152-163, 176-191 and 251-255 hold zero, as before
    EXPECT_EQ(bytes.substr(152, 12), std::string(12, '\0'));
    EXPECT_EQ(bytes.substr(176, 16), std::string(16, '\0'));
    EXPECT_EQ(bytes.substr(251), std::string(5, '\0'));
    const RouteRecord read = DecodeRoute(reinterpret_cast<const unsigned char*>(bytes.data()));
    // A zero shape byte means OneFareBack. That value has to stay 0, or routes stored earlier
    // would change their rule.
    EXPECT_EQ(read.icRuleShape, IcRuleShape::OneFareBack);
    EXPECT_EQ(read.icBands, (std::array<IcBand, IcBandCount>{}));
    EXPECT_EQ(read.icFixedPoints, 0);
    EXPECT_EQ(read.offPeakPrice, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(Record(read), bytes);
}

TEST(RouteRecordLayout, UnknownShapeByteIsKeptAsItIs)
{
    std::string bytes = Record(SampleRoute("中央線"));
    bytes[251] = '\x07';
    const RouteRecord read = DecodeRoute(reinterpret_cast<const unsigned char*>(bytes.data()));
    // The enum carries the raw number 7, so code that switches on icRuleShape must expect values
    // without an enumerator.
    EXPECT_EQ(static_cast<int>(read.icRuleShape), 7);  // the pricing reads it as the first shape
    EXPECT_EQ(Record(read), bytes);
}

TEST(RouteRecordLayout, TextsAreCutToTheirCapacity)
{
    RouteRecord route = SampleRoute(std::string(45, 'a'));
    route.sectionStart = "a";
    for (int i = 0; i < 10; ++i)
        route.sectionStart += "駅";  // 21 bytes: the last character does not fit
    std::string bytes = Record(route);
    EXPECT_EQ(bytes[9], 40);
    EXPECT_EQ(bytes.substr(10, 40), std::string(40, 'a'));
    // The text bytes are 51 to 70. "a" and nine 駅 of two bytes each fill 19 of them; the tenth
    // would need 70 and 71, and 71 is the length byte of the next field. No half character is
    // stored, so byte 70 stays zero.
    EXPECT_EQ(bytes[50], 19);
    EXPECT_EQ(bytes[70], '\0');

    // A damaged length byte reads as the capacity.
    bytes[9] = static_cast<char>(0xFF);
    const RouteRecord read = DecodeRoute(reinterpret_cast<const unsigned char*>(bytes.data()));
    // Taken as it stands, a length of 255 from byte 10 on would reach byte 264, past the end of
    // the record.
    EXPECT_EQ(read.name.size(), 40u);
    EXPECT_EQ(read.sectionStart, "a駅駅駅駅駅駅駅駅駅");
}

TEST(RouteLabel, ShowsTheSectionOnlyWithAStart)
{
    EXPECT_EQ(RouteLabel("中央線", "新宿", "八王子"), "中央線 (新宿-八王子)");
    // An empty end still leaves the hyphen, while an empty start drops the whole bracket even if
    // there is an end.
    EXPECT_EQ(RouteLabel("中央線", "新宿", ""), "中央線 (新宿-)");
    EXPECT_EQ(RouteLabel("中央線", "", "八王子"), "中央線");
}

class RoutesTest : public velmo::testing::TempDirTest {
protected:
    // Writes the records back to back without going through AppendRoute, so a test can start from
    // bytes that it has altered by hand.
    void PutRoutes(std::initializer_list<std::string> records)
    {
        std::string content;
        for (const std::string& record : records)
            content += record;
        Put(RouteFileName, content);
    }
};

TEST_F(RoutesTest, AppendReadReplaceList)
{
    // The directory has no route file yet; that counts as zero routes and an empty list, not as an
    // error.
    EXPECT_EQ(RouteCount(dir), 0);
    EXPECT_TRUE(ListRoutes(dir).empty());
    EXPECT_EQ(AppendRoute(dir, SampleRoute("A")), 0);
    EXPECT_EQ(Bytes(RouteFileName), Record(SampleRoute("A")));
    EXPECT_EQ(AppendRoute(dir, SampleRoute("B")), 1);
    EXPECT_EQ(AppendRoute(dir, SampleRoute("C")), 2);
    ReplaceRoute(dir, 1, SampleRoute("X"));
    // The replaced record keeps its place, and its neighbours keep their bytes.
    EXPECT_EQ(Bytes(RouteFileName), Record(SampleRoute("A")) + Record(SampleRoute("X")) + Record(SampleRoute("C")));
    EXPECT_EQ(RouteCount(dir), 3);
    EXPECT_EQ(ReadRoute(dir, 2).name, "C");
    const auto routes = ListRoutes(dir);
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[1].name, "X");
    EXPECT_EQ(routes[1].remarks, "快速");
    EXPECT_EQ(routes[1].couponRides, 11);
}

TEST_F(RoutesTest, BadRecordNumbersAndMissingFilesAreClearErrors)
{
    EXPECT_THROW(ReadRoute(dir, 0), IoError);
    EXPECT_THROW(ReplaceRoute(dir, 0, SampleRoute("A")), IoError);
    EXPECT_THROW(DeleteRoute(dir, 0), IoError);
    Put(RouteFileName, std::string(255, 'x'));  // shorter than one record
    EXPECT_EQ(RouteCount(dir), 0);
    EXPECT_TRUE(ListRoutes(dir).empty());
    try {
        ReadRoute(dir, 0);
        FAIL();
    } catch (const IoError& error) {
        EXPECT_EQ(error.Why(), IoError::Reason::PastEnd);
        EXPECT_EQ(error.File(), dir / RouteFileName);
    }
    EXPECT_EQ(AppendRoute(dir, SampleRoute("A")), 0);  // over the short piece
    EXPECT_EQ(Bytes(RouteFileName), Record(SampleRoute("A")));
    // 2^30 times 256 is 2^38, which becomes 0 when cut to 32 bits. The offset therefore needs 64
    // bits, or this number would read route 0 instead of failing.
    for (const int n : {-1, 1, 1 << 30})
        EXPECT_THROW(ReadRoute(dir, n), IoError) << n;
    EXPECT_THROW(ReplaceRoute(dir, 1, SampleRoute("B")), IoError);
    EXPECT_EQ(Bytes(RouteFileName), Record(SampleRoute("A")));
}

TEST_F(RoutesTest, TextThatCodePage932CannotHoldIsRefusedBeforeAnyWrite)
{
    EXPECT_THROW(AppendRoute(dir, SampleRoute("Eurostar €")), TextEncodingError);
    // The text must be encoded before the file is opened for writing; the other way round, a
    // refused route would leave a new empty file behind.
    EXPECT_FALSE(Exists(RouteFileName));
}

TEST_F(RoutesTest, DeleteClosesTheGap)
{
    PutRoutes({Record(SampleRoute("A")), Record(SampleRoute("B")), Record(SampleRoute("C"))});
    // The delete is checked for Velmo.$$$ and the upgrade further down for velmo.$$$. On a file
    // system that distinguishes case these are two files.
    Put("Velmo.$$$", "left over from a crash");
    Put("velmo.$$$", "left over from a crash");
    DeleteRoute(dir, 0);
    EXPECT_EQ(Bytes(RouteFileName), Record(SampleRoute("B")) + Record(SampleRoute("C")));
    EXPECT_FALSE(Exists("Velmo.$$$"));
    DeleteRoute(dir, 1);
    EXPECT_EQ(Bytes(RouteFileName), Record(SampleRoute("B")));
    // Deleting the only route left removes the file itself, and a missing file counts as zero
    // routes.
    DeleteRoute(dir, 0);
    EXPECT_FALSE(Exists(RouteFileName));
    EXPECT_FALSE(Exists("Velmo.$$$"));
}

TEST_F(RoutesTest, FailedDeleteLosesNoRoute)
{
    const std::string before = Record(SampleRoute("A")) + Record(SampleRoute("B"));
    Put(RouteFileName, before);
    // The faults strike at different stages, from reading the old records to the final rename.
    // After each one the route file must hold both records and the temporary file must be gone.
    for (const auto step :
         {faults::FileStep::Read, faults::FileStep::Write, faults::FileStep::Sync, faults::FileStep::Rename}) {
        faults::FailFileStep(step, 1, ENOSPC);
        EXPECT_THROW(DeleteRoute(dir, 0), IoError);
        EXPECT_EQ(Bytes(RouteFileName), before);
        EXPECT_FALSE(Exists("Velmo.$$$"));
    }
}

TEST_F(RoutesTest, UpgradeClearsTheOldFieldsOfVersion100Records)
{
    std::string old = Record(SampleRoute("A"));
    // The low byte of the version; byte 7 is already 0, so the record now says 100.
    old[6] = 100;
    // Marks both ends of the range 172 to 195, then the pair 238 and 239, and with 240 the first
    // byte behind that pair, which must be left alone.
    old[172] = old[195] = old[238] = old[239] = old[240] = 0x5A;
    std::string current = Record(SampleRoute("B"));
    // The same kind of marks in a version 110 record must survive, so the version has to be looked
    // at record by record.
    current[172] = current[238] = current[239] = 0x5A;
    PutRoutes({old, current});
    Put("velmo.$$$", "left over from a crash");

    UpgradeRouteFile(dir);

    std::string expected = old;
    // The end of the range is exclusive, so 195 is the last byte cleared here. Byte 240 keeps its
    // 0x5A because expected began as a copy of old.
    std::fill(expected.begin() + 172, expected.begin() + 196, '\0');
    expected[238] = expected[239] = '\0';
    EXPECT_EQ(Bytes(RouteFileName), expected + current);
    // The version is not raised, so a later run finds the record old again. That is harmless,
    // since clearing the same bytes twice gives the same result.
    EXPECT_EQ(ReadRoute(dir, 0).version, 100);
    EXPECT_FALSE(Exists("velmo.$$$"));
    UpgradeRouteFile(dir);  // runs again at the next start, changing nothing
    EXPECT_EQ(Bytes(RouteFileName), expected + current);
}

TEST_F(RoutesTest, UpgradeLeavesACurrentFileAlone)
{
    std::string old = Record(SampleRoute("B"));
    old[6] = 100;
    old[172] = 0x5A;
    // The old record stands second here, in the test above it stands first. With a version 110
    // record at the front, the file stays as it is, mark included.
    const std::string content = Record(SampleRoute("A")) + old;
    Put(RouteFileName, content);
    UpgradeRouteFile(dir);
    EXPECT_EQ(Bytes(RouteFileName), content);

    UpgradeRouteFile(dir / "nowhere");  // no file: nothing happens
    // Less than one whole record, so there is nothing to upgrade and the bytes must stay.
    Put(RouteFileName, "short");
    UpgradeRouteFile(dir);
    EXPECT_EQ(Bytes(RouteFileName), "short");
}

TEST_F(RoutesTest, FailedUpgradeLosesNoRoute)
{
    std::string old = Record(SampleRoute("A"));
    old[6] = 100;
    // A byte that the upgrade clears, so that there is a change to write.
    old[238] = 1;
    Put(RouteFileName, old);
    for (const auto step : {faults::FileStep::Open, faults::FileStep::Write, faults::FileStep::Rename}) {
        // Open 1 reads the old file; open 2 makes the new one.
        faults::FailFileStep(step, step == faults::FileStep::Open ? 2 : 1, EIO);
        EXPECT_THROW(UpgradeRouteFile(dir), IoError);
        EXPECT_EQ(Bytes(RouteFileName), old);
        EXPECT_FALSE(Exists("velmo.$$$"));
    }
}

}  // namespace
}  // namespace velmo::storage
