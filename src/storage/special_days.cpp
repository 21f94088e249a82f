#include "storage/special_days.h"

#include <array>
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

}  // namespace

std::vector<SpecialDayRecord> ReadSpecialDays(const std::filesystem::path& dir)
{
    std::vector<SpecialDayRecord> days;
    auto file = RecordFile::OpenIfExists(SpecialDayFile(dir), OpenMode::Read);
    if (!file)
        return days;
    ForEachRecordChunk(*file, SpecialDayRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records + i * SpecialDayRecordSize;
            if (record[DeletedAt] == 0)
                days.push_back({GetInt32(record + MonthAt), GetInt32(record + DayAt),
                                GetShortText(record + NameAt, SpecialDayNameCapacity)});
        }
        return true;
    });
    file->Close();
    return days;
}

void StoreSpecialDay(const std::filesystem::path& dir, int month, int day, const std::string& name)
{
    const int position = Position(month, day);
    const Record record = MakeRecord(month, day, true, EncodeCodePage932(name, SpecialDayNameCapacity));
    if (!FileExists(SpecialDayFile(dir)))
        CreateSpecialDayFile(dir);

    RecordFile file(SpecialDayFile(dir), OpenMode::Update);
    const auto count = static_cast<std::int64_t>(file.Size() / SpecialDayRecordSize);
    std::string bytes = position > count ? GapRecords(count, position) : std::string();
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    file.WriteAt(OffsetOf(std::min<std::int64_t>(position, count)), bytes.data(), bytes.size());
    file.Close();
}

void RemoveSpecialDay(const std::filesystem::path& dir, int month, int day)
{
    const std::uint64_t offset = OffsetOf(Position(month, day));
    RecordFile file(SpecialDayFile(dir), OpenMode::Update);
    Record record{};
    file.ReadExactAt(offset, record.data(), record.size());
    record[DeletedAt] = 1;
    file.WriteAt(offset, record.data(), record.size());
    file.Close();
}

void CreateSpecialDayFile(const std::filesystem::path& dir)
{
    std::string content;
    for (int k = 0; k < NewFileRecords; ++k) {
        const auto record = MakeRecord(k / PlacesPerMonth + 1, k % PlacesPerMonth + 1, false, {});
        content.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    RecordFile file(SpecialDayFile(dir), OpenMode::Truncate);
    file.WriteAt(0, content.data(), content.size());
    file.Close();
}

std::string MonthDayText(int month, int day)
{
    const auto twoDigits = [](int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); };
    return twoDigits(month) + "月" + twoDigits(day) + "日";
}

}  // namespace velmo::storage
