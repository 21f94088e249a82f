/*
 * Keeps routes as records of one fixed size in a single file, where a route's number is its
 * position counted from 0. EncodeRoute and DecodeRoute translate between RouteRecord and the bytes
 * and must agree on every offset. Reading, appending and replacing touch one record in place,
 * after the number or the end has been worked out from the file's size. Deleting and upgrading
 * instead write a new file through CopyRecords, which ReplaceFile puts in place of the old one.
 * Bytes after the last whole record count as no route.
 */
#include "storage/routes.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <iterator>

#include "storage/io_error.h"
#include "storage/record_bytes.h"
#include "storage/record_file.h"

namespace velmo::storage {

namespace {

using namespace record_bytes;

// Field offsets of a route record.
constexpr std::size_t VersionAt = 6;
constexpr std::size_t NameAt = 9;
constexpr std::size_t SectionStartAt = 50;
constexpr std::size_t SectionEndAt = 71;
constexpr std::size_t FareAt = 92;
constexpr std::size_t CouponPriceAt = 96;
constexpr std::size_t CouponRidesAt = 108;
constexpr std::size_t PassPriceAt = 116;
constexpr std::size_t PrepaidPriceAt = 148;
constexpr std::size_t PrepaidValueAt = 172;
// Six slots of four bytes, 172 to 195. The prepaid value itself uses the first alone.
constexpr std::size_t PrepaidValueSlots = 6;
constexpr std::size_t RemarksAt = 197;
constexpr std::size_t IcFareAt = 241;
constexpr std::size_t IcRebateFromAt = 245;
constexpr std::size_t IcRebatePercentAt = 247;
constexpr std::size_t IcPointsAt = 249;
constexpr std::size_t IcRuleShapeAt = 251;
constexpr std::size_t IcFixedPointsAt = 252;
// Starts in the second prepaid value slot (172 + 4). Clearing those slots in an upgrade therefore
// clears the bands of that record too.
constexpr std::size_t IcBandsAt = 176;
constexpr std::size_t OffPeakPriceAt = 152;
// Prices have a four-byte slot per month from PassPriceAt, but these months alone are stored
// there. The slots of months 2, 4 and 5, at 120, 128 and 132, hold the revision's off-peak prices,
// so adding a month here would make two fields collide.
constexpr std::size_t StoredPassMonths[] = {1, 3, 6};
constexpr std::size_t RevisionFirstDayAt = 140;
constexpr std::size_t RevisionFareAt = 144;
constexpr std::size_t RevisionIcFareAt = 164;
// Scattered over gaps between other fields: 100 and 104 lie between the coupon's price and its
// rides. Entry k belongs to passPrice[k] of the revision.
constexpr std::size_t RevisionPassPriceAt[] = {168, 100, 104};
constexpr std::size_t RevisionOffPeakPriceAt[] = {120, 128, 132};
// Bytes that the earliest format used and the upgrade clears.
constexpr std::size_t OldFormatBytesAt[] = {238, 239};
// Compared for equality, so records of any other version pass through an upgrade unchanged.
constexpr std::int16_t OldFormatVersion = 100;

// Six bytes with the terminating zero, ending where VersionAt begins.
constexpr char RouteTag[6] = "VELMO";
constexpr char DeletionTemporaryName[] = "Velmo.$$$";
// Differs from the deletion's name in case alone, so on a file system that ignores case both name
// the same file.
constexpr char UpgradeTemporaryName[] = "velmo.$$$";

std::filesystem::path RouteFile(const std::filesystem::path& dir)
{
    return dir / RouteFileName;
}

// Widened before the multiplication, which could overflow an int in a large file. `n` must not be
// negative, as the cast would turn it into a huge offset.
std::uint64_t OffsetOf(int n)
{
    return static_cast<std::uint64_t>(n) * RouteRecordSize;
}

// The division drops a trailing piece: a file of two and a half records counts 2. The cap keeps
// the cast to int in range.
int CountOf(std::uint64_t fileSize)
{
    return static_cast<int>(std::min<std::uint64_t>(fileSize / RouteRecordSize, INT_MAX));
}

// Guards reads and writes alike: without it, replacing record `n` equal to the count would
// lengthen the file instead of failing.
void CheckRecordNumber(const RecordFile& file, int n)
{
    if (n < 0 || n >= CountOf(file.Size()))
        throw IoError::PastEnd(file.Path());
}

// Whether the upgrade changes a record: one of the earliest format that still carries old fields.
bool NeedsUpgrade(const unsigned char* record)
{
    if (GetInt16(record + VersionAt) != OldFormatVersion)
        return false;
    const auto set = [](unsigned char byte) { return byte != 0; };
    return std::any_of(record + PrepaidValueAt, record + PrepaidValueAt + 4 * PrepaidValueSlots, set) ||
           std::any_of(std::begin(OldFormatBytesAt), std::end(OldFormatBytesAt), [&](std::size_t at) {
               return record[at] != 0;
           });
}

// Tests the version again because CopyRecords passes it every record, old or not. The version is
// left alone; once the bytes are zero, NeedsUpgrade answers false, which keeps later starts from
// rewriting the file.
void Upgrade(unsigned char* record)
{
    if (GetInt16(record + VersionAt) != OldFormatVersion)
        return;
    std::fill_n(record + PrepaidValueAt, 4 * PrepaidValueSlots, 0);
    for (const std::size_t at : OldFormatBytesAt)
        record[at] = 0;
}

// Copies the whole records of `from` into `to` a chunk at a time, through `change`, which may
// alter a chunk's records or drop some of them; a trailing piece shorter than a record is left out.
void CopyRecords(
    const RecordFile& from, RecordFile& to,
    const std::function<std::size_t(unsigned char* records, std::size_t count, std::int64_t first)>& change)
{
    // The write position advances by the records kept, not by those read, so a dropped record
    // leaves no gap in the copy.
    std::uint64_t at = 0;
    std::vector<unsigned char> chunk;
    ForEachRecordChunk(from, RouteRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t first) {
        // The chunk arrives as const, so `change` works on a copy. The vector is reused from chunk
        // to chunk.
        chunk.assign(records, records + count * RouteRecordSize);
        const std::size_t kept = change(chunk.data(), count, first);
        to.WriteAt(at, chunk.data(), kept * RouteRecordSize);
        at += kept * RouteRecordSize;
        return true;
    });
}

// Takes the start of the whole record, not of a sub-block, because the revision's offsets are
// counted from there. GetRevision must mirror it.
void PutRevision(unsigned char* record, const FareRevision& revision)
{
    PutInt32(record + RevisionFirstDayAt, revision.firstDay);
    PutInt32(record + RevisionFareAt, revision.fare);
    PutInt32(record + RevisionIcFareAt, revision.icFare);
    for (std::size_t k = 0; k < revision.passPrice.size(); ++k) {
        PutInt32(record + RevisionPassPriceAt[k], revision.passPrice[k]);
        PutInt32(record + RevisionOffPeakPriceAt[k], revision.offPeakPrice[k]);
    }
}

FareRevision GetRevision(const unsigned char* record)
{
    FareRevision revision;
    revision.firstDay = GetInt32(record + RevisionFirstDayAt);
    revision.fare = GetInt32(record + RevisionFareAt);
    revision.icFare = GetInt32(record + RevisionIcFareAt);
    for (std::size_t k = 0; k < revision.passPrice.size(); ++k) {
        revision.passPrice[k] = GetInt32(record + RevisionPassPriceAt[k]);
        revision.offPeakPrice[k] = GetInt32(record + RevisionOffPeakPriceAt[k]);
    }
    return revision;
}

}  // namespace

std::array<unsigned char, RouteRecordSize> EncodeRoute(const RouteRecord& record)
{
    // Starts from zeros, so bytes that no field covers are written as 0; replacing a route keeps
    // nothing the old record had there.
    std::array<unsigned char, RouteRecordSize> bytes{};
    unsigned char* at = bytes.data();
    PutHead(at, RouteTag, record.version);
    PutShortText(at + NameAt, RouteNameCapacity, EncodeCodePage932(record.name, RouteNameCapacity));
    PutShortText(at + SectionStartAt, SectionCapacity, EncodeCodePage932(record.sectionStart, SectionCapacity));
    PutShortText(at + SectionEndAt, SectionCapacity, EncodeCodePage932(record.sectionEnd, SectionCapacity));
    PutInt32(at + FareAt, record.fare);
    PutInt32(at + CouponPriceAt, record.couponPrice);
    PutInt16(at + CouponRidesAt, record.couponRides);
    // Month 6 goes to 116 + 4 * 5 = 136. Prices the record holds for months 2, 4 or 5 are not
    // written.
    for (const std::size_t months : StoredPassMonths)
        PutInt32(at + PassPriceAt + 4 * (months - 1), record.passPrice[months - 1]);
    PutInt32(at + PrepaidPriceAt, record.prepaidPrice);
    PutInt32(at + PrepaidValueAt, record.prepaidValue);
    PutShortText(at + RemarksAt, RemarksCapacity, EncodeCodePage932(record.remarks, RemarksCapacity));
    PutInt32(at + IcFareAt, record.icFare);
    PutInt16(at + IcRebateFromAt, record.icRebateFrom);
    PutInt16(at + IcRebatePercentAt, record.icRebatePercent);
    PutInt16(at + IcPointsAt, record.icPointsPerMille);
    at[IcRuleShapeAt] = static_cast<unsigned char>(record.icRuleShape);
    PutInt16(at + IcFixedPointsAt, record.icFixedPoints);
    // Four bytes a band, start then rate: band 1 has its start at 180 and its rate at 182.
    for (std::size_t k = 0; k < record.icBands.size(); ++k) {
        PutInt16(at + IcBandsAt + 4 * k, record.icBands[k].from);
        PutInt16(at + IcBandsAt + 4 * k + 2, record.icBands[k].perMille);
    }
    for (std::size_t k = 0; k < record.offPeakPrice.size(); ++k)
        PutInt32(at + OffPeakPriceAt + 4 * k, record.offPeakPrice[k]);
    PutRevision(at, record.revision);
    return bytes;
}

// Reads a full record from `bytes`, so the caller must supply RouteRecordSize bytes. Pass prices
// of months other than 1, 3 and 6 keep the defaults of RouteRecord.
RouteRecord DecodeRoute(const unsigned char* bytes)
{
    RouteRecord record;
    record.version = GetInt16(bytes + VersionAt);
    record.name = GetShortText(bytes + NameAt, RouteNameCapacity);
    record.sectionStart = GetShortText(bytes + SectionStartAt, SectionCapacity);
    record.sectionEnd = GetShortText(bytes + SectionEndAt, SectionCapacity);
    record.fare = GetInt32(bytes + FareAt);
    record.couponPrice = GetInt32(bytes + CouponPriceAt);
    record.couponRides = GetInt16(bytes + CouponRidesAt);
    for (const std::size_t months : StoredPassMonths)
        record.passPrice[months - 1] = GetInt32(bytes + PassPriceAt + 4 * (months - 1));
    record.prepaidPrice = GetInt32(bytes + PrepaidPriceAt);
    record.prepaidValue = GetInt32(bytes + PrepaidValueAt);
    record.remarks = GetShortText(bytes + RemarksAt, RemarksCapacity);
    record.icFare = GetInt32(bytes + IcFareAt);
    record.icRebateFrom = GetInt16(bytes + IcRebateFromAt);
    record.icRebatePercent = GetInt16(bytes + IcRebatePercentAt);
    record.icPointsPerMille = GetInt16(bytes + IcPointsAt);
    record.icRuleShape = static_cast<IcRuleShape>(bytes[IcRuleShapeAt]);
    record.icFixedPoints = GetInt16(bytes + IcFixedPointsAt);
    for (std::size_t k = 0; k < record.icBands.size(); ++k)
        record.icBands[k] = {GetInt16(bytes + IcBandsAt + 4 * k), GetInt16(bytes + IcBandsAt + 4 * k + 2)};
    for (std::size_t k = 0; k < record.offPeakPrice.size(); ++k)
        record.offPeakPrice[k] = GetInt32(bytes + OffPeakPriceAt + 4 * k);
    record.revision = GetRevision(bytes);
    return record;
}

// An empty start leaves the name alone even when an end is given; otherwise "Work", "A" and "B"
// give "Work (A-B)".
std::string RouteLabel(const std::string& name, const std::string& start, const std::string& end)
{
    if (start.empty())
        return name;
    return name + " (" + start + "-" + end + ")";
}

int RouteCount(const std::filesystem::path& dir)
{
    // A folder without a route file is normal and counts as no routes.
    auto file = RecordFile::OpenIfExists(RouteFile(dir), OpenMode::Read);
    if (!file)
        return 0;
    const int count = CountOf(file->Size());
    file->Close();
    return count;
}

RouteRecord ReadRoute(const std::filesystem::path& dir, int n)
{
    // The temporary array lives until the end of the full expression, so the pointer stays valid
    // while DecodeRoute reads it.
    return DecodeRoute(ReadRouteBytes(dir, n).data());
}

std::array<unsigned char, RouteRecordSize> ReadRouteBytes(const std::filesystem::path& dir, int n)
{
    RecordFile file(RouteFile(dir), OpenMode::Read);
    // Must come before OffsetOf, which relies on a number that is not negative.
    CheckRecordNumber(file, n);
    std::array<unsigned char, RouteRecordSize> bytes{};
    file.ReadExactAt(OffsetOf(n), bytes.data(), bytes.size());
    file.Close();
    return bytes;
}

// The order is that of the file, so an index into the result is the number that ReadRoute,
// ReplaceRoute and DeleteRoute take.
std::vector<RouteRecord> ListRoutes(const std::filesystem::path& dir)
{
    std::vector<RouteRecord> routes;
    auto file = RecordFile::OpenIfExists(RouteFile(dir), OpenMode::Read);
    if (!file)
        return routes;
    ForEachRecordChunk(*file, RouteRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t) {
        for (std::size_t i = 0; i < count; ++i)
            routes.push_back(DecodeRoute(records + i * RouteRecordSize));
        return true;
    });
    file->Close();
    return routes;
}

// Returns the new route's number, which is the count of whole records before the write.
int AppendRoute(const std::filesystem::path& dir, const RouteRecord& record)
{
    // Encoded before the file is opened, so a record that fails to encode creates no file.
    const auto bytes = EncodeRoute(record);
    RecordFile file(RouteFile(dir), OpenMode::Create);
    // Noted before anything is written: the cleanup below may remove a file that this call
    // created, never one that already held routes.
    const bool existed = !file.Created();
    try {
        // Written at the end of the whole records, over a trailing piece if there is one.
        const int appended = CountOf(file.Size());
        file.WriteAt(OffsetOf(appended), bytes.data(), bytes.size());
        file.Commit();
        file.Close();
        return appended;
    } catch (const IoError&) {
        // A route file without a whole record would claim a route that cannot be read.
        if (!existed)
            RemoveCreatedFile(RouteFile(dir));
        // The cleanup does not hide the failure; the caller still gets the original error.
        throw;
    }
}

// Overwrites the record in place. All records have the same size, so no other route moves or
// changes its number.
void ReplaceRoute(const std::filesystem::path& dir, int n, const RouteRecord& record)
{
    const auto bytes = EncodeRoute(record);
    RecordFile file(RouteFile(dir), OpenMode::Update);
    CheckRecordNumber(file, n);
    file.WriteAt(OffsetOf(n), bytes.data(), bytes.size());
    file.Commit();
    file.Close();
}

// Later routes move down by one: with five routes, deleting 2 turns 3 and 4 into 2 and 3. Numbers
// a caller noted before the call may then point at another route.
void DeleteRoute(const std::filesystem::path& dir, int n)
{
    RecordFile file(RouteFile(dir), OpenMode::Read);
    CheckRecordNumber(file, n);
    // The last route takes the file with it instead of leaving an empty one; RouteCount and
    // ListRoutes treat a missing file as no routes.
    if (CountOf(file.Size()) == 1) {
        file.Close();
        RemoveLinkedFile(RouteFile(dir));
        // This path makes no temporary file, so what goes here is a leftover under that name.
        RemoveFile(dir / DeletionTemporaryName);
        return;
    }
    // A chunk at a time: deleting a route costs no memory of the file's size.
    ReplaceFile(RouteFile(dir), dir / DeletionTemporaryName, [&](RecordFile& copy) {
        CopyRecords(file, copy, [&](unsigned char* records, std::size_t count, std::int64_t first) {
            // Position of the route within this chunk. It is negative once the chunks lie past the
            // route, hence the signed type and the test below.
            const std::int64_t i = n - first;
            if (i < 0 || i >= static_cast<std::int64_t>(count))
                return count;
            unsigned char* gone = records + i * RouteRecordSize;
            // Closes the gap over the deleted record; memmove because the two ranges overlap. With
            // n = 130, first = 100 and count = 64, i is 30 and the 33 records after it move down.
            // For the last record of a chunk the length is 0, and the smaller count alone drops
            // it.
            std::memmove(gone, gone + RouteRecordSize, (count - i - 1) * RouteRecordSize);
            return count - 1;
        });
        // Closed before the new file takes its name: Windows renames over no open file.
        file.Close();
    });
}

void UpgradeRouteFile(const std::filesystem::path& dir)
{
    auto file = RecordFile::OpenIfExists(RouteFile(dir), OpenMode::Read);
    if (!file)
        return;
    // Record 0 alone decides, so that a start reads no more of a large file than that.
    std::array<unsigned char, RouteRecordSize> first{};
    // A file shorter than one record is left as it is, and so is one whose first record already
    // has the current version or a later one.
    if (file->ReadAt(0, first.data(), first.size()) < first.size() ||
        GetInt16(first.data() + VersionAt) >= RouteFileVersion) {
        file->Close();
        return;
    }
    // The version stays as it was, so this runs at every start: a file already upgraded (only
    // a trailing piece would still go) is not rewritten.
    bool changes = file->Size() % RouteRecordSize != 0;
    // Looks for a reason to rewrite and stops at the first one found; returning false ends the
    // walk over the chunks.
    ForEachRecordChunk(*file, RouteRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t) {
        // The test of `changes` in the condition matters: without it, a later record that needs
        // nothing would set the flag back to false.
        for (std::size_t i = 0; i < count && !changes; ++i)
            changes = NeedsUpgrade(records + i * RouteRecordSize);
        return !changes;
    });
    if (changes) {
        ReplaceFile(RouteFile(dir), dir / UpgradeTemporaryName, [&](RecordFile& copy) {
            CopyRecords(*file, copy, [](unsigned char* records, std::size_t count, std::int64_t) {
                for (std::size_t i = 0; i < count; ++i)
                    Upgrade(records + i * RouteRecordSize);
                // Keeps every record, so route numbers survive an upgrade; a trailing piece goes
                // because CopyRecords passes on whole records alone.
                return count;
            });
            file->Close();  // before the rename, as in DeleteRoute
        });
        // The file was closed inside the callback, so this path must not reach the Close below.
        return;
    }
    file->Close();
}

}  // namespace velmo::storage
