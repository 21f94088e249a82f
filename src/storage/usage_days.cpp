#include "storage/usage_days.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calendar/holidays.h"
#include "storage/io_error.h"
#include "storage/record_bytes.h"
#include "storage/record_file.h"
#include "storage/settings.h"

namespace velmo::storage {

namespace {

using namespace record_bytes;
using namespace std::chrono;
using Record = std::array<unsigned char, UsageRecordSize>;

// Field offsets of a usage record.
constexpr std::size_t DeletedAt = 8;
constexpr std::size_t DateAt = 16;
constexpr std::size_t UsageCodeAt = 24;

constexpr char UsageTag[6] = "Velmo";
constexpr std::int16_t UsageVersion = 110;
constexpr std::int16_t TravelCode = 2;
constexpr std::int16_t NoTravelCode = 0;

// Day numbers count from 30 December 1899 (= 0), the epoch of the stored dates.
constexpr std::int64_t EpochShift = (sys_days{1970y / January / 1} - sys_days{1899y / December / 30}).count();
constexpr std::int64_t FirstDayNumber = sys_days{1y / January / 1}.time_since_epoch().count() + EpochShift;
constexpr std::int64_t LastDayNumber = sys_days{9999y / December / 31}.time_since_epoch().count() + EpochShift;

std::int64_t DayNumber(sys_days date)
{
    return date.time_since_epoch().count() + EpochShift;
}

sys_days DateOf(std::int64_t dayNumber)
{
    return sys_days{days{dayNumber - EpochShift}};
}

// Returns: the day a record belongs to (the whole-number part of its date), or nothing for a
// date that is no day of the years 1 to 9999 (NaN, infinite, absurd: a hand-edited file).
std::optional<std::int64_t> RecordDay(const unsigned char* record)
{
    const double date = std::trunc(GetDouble(record + DateAt));
    if (!(date >= static_cast<double>(FirstDayNumber) && date <= static_cast<double>(LastDayNumber)))
        return std::nullopt;
    return static_cast<std::int64_t>(date);
}

bool IsLive(const unsigned char* record)
{
    return record[DeletedAt] == 0;
}

bool IsTravel(const unsigned char* record)
{
    return GetInt16(record + UsageCodeAt) != 0;
}

Record MakeRecord(sys_days date, bool travel, bool deleted)
{
    Record record{};
    PutHead(record.data(), UsageTag, UsageVersion);
    record[DeletedAt] = deleted ? 1 : 0;
    PutDouble(record.data() + DateAt, static_cast<double>(DayNumber(date)));
    PutInt16(record.data() + UsageCodeAt, travel ? TravelCode : NoTravelCode);
    return record;
}

std::filesystem::path UsageFile(const std::filesystem::path& dir)
{
    return dir / UsageFileName;
}

std::uint64_t OffsetOf(std::int64_t n)
{
    return static_cast<std::uint64_t>(n) * UsageRecordSize;
}

std::int64_t RecordCount(const RecordFile& file)
{
    return static_cast<std::int64_t>(file.Size() / UsageRecordSize);
}

bool DefaultUsageBy(const RestDayFlags& flags, sys_days date)
{
    if (flags[weekday{date}.c_encoding()])
        return false;
    if (flags[7]) {
        const year_month_day ymd{date};
        const auto name = calendar::HolidayName(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                                                static_cast<int>(unsigned{ymd.day()}));
        if (!name.empty())
            return false;
    }
    return true;
}

std::optional<std::int64_t> FindLiveRecord(const RecordFile& file, sys_days date)
{
    const std::int64_t target = DayNumber(date);
    std::optional<std::int64_t> found;
    ForEachRecordChunk(file, UsageRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t first) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records + i * UsageRecordSize;
            if (IsLive(record) && RecordDay(record) == target) {
                found = first + static_cast<std::int64_t>(i);
                return false;
            }
        }
        return true;
    });
    return found;
}

// Writes `record` as record n of the open file, or at its end (over a trailing piece) when
// there is no file yet or n is not given.
void WriteRecord(const std::filesystem::path& dir, std::optional<RecordFile>& file, std::optional<std::int64_t> n,
                 const Record& record)
{
    if (!file)
        file.emplace(UsageFile(dir), OpenMode::Create);
    file->WriteAt(OffsetOf(n ? *n : RecordCount(*file)), record.data(), record.size());
}

}  // namespace

bool DefaultUsage(const std::filesystem::path& dir, sys_days date)
{
    return DefaultUsageBy(ReadRestDayFlags(dir), date);
}

std::optional<std::int64_t> FindUsageRecord(const std::filesystem::path& dir, sys_days date)
{
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Read);
    if (!file)
        return std::nullopt;
    const auto found = FindLiveRecord(*file, date);
    file->Close();
    return found;
}

void SetUsage(const std::filesystem::path& dir, sys_days date, bool travel)
{
    const bool usual = DefaultUsage(dir, date);
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Update);
    const auto n = file ? FindLiveRecord(*file, date) : std::nullopt;
    if (n || travel != usual)
        WriteRecord(dir, file, n, MakeRecord(date, travel, /*deleted=*/n && travel == usual));
    if (file)
        file->Close();
}

void ToggleUsage(const std::filesystem::path& dir, sys_days date)
{
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Update);
    const auto n = file ? FindLiveRecord(*file, date) : std::nullopt;
    if (n) {
        // The record as it stands, only marked deleted: the day returns to its default.
        Record record{};
        file->ReadExactAt(OffsetOf(*n), record.data(), record.size());
        record[DeletedAt] = 1;
        WriteRecord(dir, file, n, record);
    } else {
        WriteRecord(dir, file, std::nullopt, MakeRecord(date, !DefaultUsage(dir, date), false));
    }
    file->Close();
}

namespace {

// The writes of SetUsageRange in ascending order of days: rewrites at once, appends gathered
// into large writes. `storedThrough` never passes a day whose record is not yet on disk.
class RangeWriter {
public:
    RangeWriter(const std::filesystem::path& dir, std::optional<RecordFile>& file, sys_days& storedThrough)
        : dir_(dir), file_(file), storedThrough_(storedThrough),
          appendAt_(file ? RecordCount(*file) : 0)
    {
    }

    void Rewrite(std::int64_t n, sys_days date, const Record& record)
    {
        Flush();
        file_->WriteAt(OffsetOf(n), record.data(), record.size());
        Done(date);
    }

    void Append(sys_days date, const Record& record)
    {
        pending_.append(reinterpret_cast<const char*>(record.data()), record.size());
        pendingDays_.push_back(date);
        processed_ = date;
        if (pending_.size() >= BatchBytes)
            Flush();
    }

    // A day that needs no write.
    void Done(sys_days date)
    {
        processed_ = date;
        if (pending_.empty())
            storedThrough_ = date;
    }

    void Flush()
    {
        if (pending_.empty())
            return;
        if (!file_)
            file_.emplace(UsageFile(dir_), OpenMode::Create);
        std::size_t written = 0;
        try {
            file_->WriteAt(OffsetOf(appendAt_), pending_.data(), pending_.size(), &written);
        } catch (const IoError&) {
            // Whole records reached the disk for the days before the first one cut off.
            storedThrough_ = pendingDays_[written / UsageRecordSize] - days{1};
            throw;
        }
        appendAt_ += static_cast<std::int64_t>(pendingDays_.size());
        pending_.clear();
        pendingDays_.clear();
        storedThrough_ = processed_;
    }

private:
    static constexpr std::size_t BatchBytes = std::size_t{UsageRecordSize} * 8192;

    const std::filesystem::path& dir_;
    std::optional<RecordFile>& file_;
    sys_days& storedThrough_;
    std::int64_t appendAt_;
    std::string pending_;
    std::vector<sys_days> pendingDays_;
    sys_days processed_{};
};

// Returns: for each day of [first, last], the number of its first live record, or -1.
std::vector<std::int64_t> FirstLiveRecords(const RecordFile& file, sys_days first, sys_days last)
{
    const std::int64_t firstDay = DayNumber(first);
    const std::int64_t lastDay = DayNumber(last);
    std::vector<std::int64_t> found(static_cast<std::size_t>(lastDay - firstDay + 1), -1);
    ForEachRecordChunk(file, UsageRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t at) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records + i * UsageRecordSize;
            const auto day = RecordDay(record);
            if (!IsLive(record) || !day || *day < firstDay || *day > lastDay)
                continue;
            std::int64_t& slot = found[static_cast<std::size_t>(*day - firstDay)];
            if (slot < 0)
                slot = at + static_cast<std::int64_t>(i);
        }
        return true;
    });
    return found;
}

}  // namespace

void SetUsageRange(const std::filesystem::path& dir, sys_days first, sys_days last, bool travel,
                   sys_days& storedThrough, const std::function<void(std::int64_t, std::int64_t)>& progress)
{
    storedThrough = first - days{1};
    if (last < first)
        return;
    const RestDayFlags flags = ReadRestDayFlags(dir);
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Update);
    const std::int64_t total = (last - first).count() + 1;
    const std::vector<std::int64_t> live =
        file ? FirstLiveRecords(*file, first, last) : std::vector<std::int64_t>(static_cast<std::size_t>(total), -1);

    constexpr std::int64_t ProgressEvery = 1024;
    RangeWriter writer(dir, file, storedThrough);
    for (std::int64_t i = 0; i < total; ++i) {
        const sys_days date = first + days{i};
        const bool usual = DefaultUsageBy(flags, date);
        const std::int64_t n = live[static_cast<std::size_t>(i)];
        if (n >= 0)
            writer.Rewrite(n, date, MakeRecord(date, travel, travel == usual));
        else if (travel != usual)
            writer.Append(date, MakeRecord(date, travel, false));
        else
            writer.Done(date);
        if (progress && (i + 1) % ProgressEvery == 0)
            progress(i + 1, total);
    }
    writer.Flush();
    if (file)
        file->Close();
    if (progress)
        progress(total, total);
}

void ReadUsageRange(const std::filesystem::path& dir, sys_days first, sys_days last,
                    const std::function<void(sys_days day, bool travel)>& apply)
{
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Read);
    if (!file)
        return;
    const std::int64_t firstDay = DayNumber(first);
    const std::int64_t lastDay = DayNumber(last);
    ForEachRecordChunk(*file, UsageRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records + i * UsageRecordSize;
            const auto day = RecordDay(record);
            if (IsLive(record) && day && *day >= firstDay && *day <= lastDay)
                apply(DateOf(*day), IsTravel(record));
        }
        return true;
    });
    file->Close();
}

}  // namespace velmo::storage
