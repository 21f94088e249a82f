#include "storage/special_days.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "storage/io_error.h"
#include "storage/record_bytes.h"
#include "storage/record_file.h"

namespace velmo::storage {

namespace {

using namespace record_bytes;
using Record = std::array<unsigned char, SpecialDayRecordSize>;

// Field offsets of a special-day record.
constexpr std::size_t DeletedAt = 8;
constexpr std::size_t MonthAt = 12;
constexpr std::size_t DayAt = 16;
constexpr std::size_t NameAt = 20;

constexpr char SpecialDayTag[6] = "Velmo";
constexpr std::int16_t SpecialDayVersion = 110;
constexpr int PlacesPerMonth = 31;
constexpr int NewFileRecords = 12 * PlacesPerMonth;
// One past the place of 31 December: no operation of either program writes beyond it, so a record
// there is no special day of any place; reading stops here, whatever the size of the file.
constexpr std::int64_t PlaceCount = PlacesPerMonth * 12 + PlacesPerMonth;

std::filesystem::path SpecialDayFile(const std::filesystem::path& dir)
{
    return dir / SpecialDayFileName;
}

// Returns: the record number of a month and day (1 January is 31, 31 December 402).
int Position(int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > PlacesPerMonth)
        throw std::invalid_argument("no special-day place for month " + std::to_string(month) + ", day " +
                                    std::to_string(day));
    return PlacesPerMonth * month + day - 1;
}

std::uint64_t OffsetOf(std::int64_t n)
{
    return static_cast<std::uint64_t>(n) * SpecialDayRecordSize;
}

Record MakeRecord(int month, int day, bool inForce, const std::string& codePage932Name)
{
    Record record{};
    PutHead(record.data(), SpecialDayTag, SpecialDayVersion);
    record[DeletedAt] = inForce ? 0 : 1;
    PutInt32(record.data() + MonthAt, month);
    PutInt32(record.data() + DayAt, day);
    PutShortText(record.data() + NameAt, SpecialDayNameCapacity, codePage932Name);
    return record;
}

// Returns: records [first, last) not in force, each carrying the month and day of its place, so
// that a December record written past the end of the file leaves no live gap before it.
std::string GapRecords(std::int64_t first, std::int64_t last)
{
    std::string gap;
    for (std::int64_t n = first; n < last; ++n) {
        const auto month = static_cast<int>(n / PlacesPerMonth);
        const auto record = MakeRecord(month, static_cast<int>(n % PlacesPerMonth) + 1, false, {});
        gap.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return gap;
}

// Returns: the records of a new file, none in force.
std::string NewFileContent()
{
    std::string content;
    for (int k = 0; k < NewFileRecords; ++k) {
        const auto record = MakeRecord(k / PlacesPerMonth + 1, k % PlacesPerMonth + 1, false, {});
        content.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return content;
}

}  // namespace

std::vector<SpecialDayRecord> ReadSpecialDays(const std::filesystem::path& dir)
{
    std::vector<SpecialDayRecord> days;
    auto file = RecordFile::OpenIfExists(SpecialDayFile(dir), OpenMode::Read);
    if (!file)
        return days;
    std::vector<unsigned char> records(static_cast<std::size_t>(PlaceCount) * SpecialDayRecordSize);
    const std::size_t count = file->ReadAt(0, records.data(), records.size()) / SpecialDayRecordSize;
    file->Close();
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* record = records.data() + i * SpecialDayRecordSize;
        if (record[DeletedAt] == 0)
            days.push_back({GetInt32(record + MonthAt),
                            GetInt32(record + DayAt),
                            GetShortText(record + NameAt, SpecialDayNameCapacity),
                            static_cast<std::int64_t>(i)});
    }
    return days;
}

namespace {

// Writes `record` at `position` with one write: a file that this opening created first gets the
// records of a new file, and a gap past the end is filled with records not in force.
void WriteAtPlace(RecordFile& file, std::int64_t position, const Record& record)
{
    const bool fresh = file.Created();
    const std::int64_t count = fresh ? NewFileRecords : static_cast<std::int64_t>(file.Size() / SpecialDayRecordSize);
    std::string bytes = fresh ? NewFileContent() : std::string();
    const char* recordBytes = reinterpret_cast<const char*>(record.data());
    if (position < count && fresh) {
        std::memcpy(bytes.data() + OffsetOf(position), recordBytes, record.size());
    } else {
        bytes += GapRecords(std::min(position, count), position);
        bytes.append(recordBytes, record.size());
    }
    file.WriteAt(fresh ? 0 : OffsetOf(std::min(position, count)), bytes.data(), bytes.size());
}

void MarkNotInForce(RecordFile& file, std::int64_t n)
{
    if (n < 0 || n >= static_cast<std::int64_t>(file.Size() / SpecialDayRecordSize))
        throw IoError::PastEnd(file.Path());
    Record record{};
    file.ReadExactAt(OffsetOf(n), record.data(), record.size());
    record[DeletedAt] = 1;
    file.WriteAt(OffsetOf(n), record.data(), record.size());
}

}  // namespace

void StoreSpecialDay(const std::filesystem::path& dir, int month, int day, const std::string& name)
{
    const int position = Position(month, day);
    const Record record = MakeRecord(month, day, true, EncodeCodePage932(name, SpecialDayNameCapacity));
    RecordFile file(SpecialDayFile(dir), OpenMode::Create);
    WriteAtPlace(file, position, record);
    file.Commit();
    file.Close();
}

void RemoveSpecialDay(const std::filesystem::path& dir, int month, int day)
{
    RemoveSpecialDayAt(dir, Position(month, day));
}

void RemoveSpecialDayAt(const std::filesystem::path& dir, std::int64_t record)
{
    RecordFile file(SpecialDayFile(dir), OpenMode::Update);
    MarkNotInForce(file, record);
    file.Commit();
    file.Close();
}

void ReplaceSpecialDayAt(const std::filesystem::path& dir, std::int64_t record, int month, int day,
                         const std::string& name)
{
    const int position = Position(month, day);
    const Record replacement = MakeRecord(month, day, true, EncodeCodePage932(name, SpecialDayNameCapacity));
    RecordFile file(SpecialDayFile(dir), OpenMode::Update);
    if (record < 0 || record >= static_cast<std::int64_t>(file.Size() / SpecialDayRecordSize))
        throw IoError::PastEnd(file.Path());
    // The new day first: a failure between the two writes leaves both days, never neither.
    WriteAtPlace(file, position, replacement);
    if (record != position)
        MarkNotInForce(file, record);
    file.Commit();
    file.Close();
}

void CreateSpecialDayFile(const std::filesystem::path& dir)
{
    const std::string content = NewFileContent();
    RecordFile file(SpecialDayFile(dir), OpenMode::Truncate);
    file.WriteAt(0, content.data(), content.size());
    file.Commit();
    file.Close();
}

std::string MonthDayText(int month, int day)
{
    const auto twoDigits = [](int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); };
    return twoDigits(month) + "月" + twoDigits(day) + "日";
}

}  // namespace velmo::storage
