#include "storage/usage_days.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calendar/holidays.h"
#include "storage/day_number.h"
#include "storage/io_error.h"
#include "storage/record_bytes.h"
#include "storage/record_file.h"
#include "storage/settings.h"
#include "storage/special_days.h"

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

// A span of days as a test on the stored dates: a record belongs to the day given by the
// whole-number part of its date, and a date that is no day of the years 1 to 9999 (NaN,
// infinite, absurd: a hand-edited file) belongs to none. One comparison pair per record keeps a
// scan of the file close to the cost of reading it.
class DayWindow {
public:
    DayWindow(std::int64_t first, std::int64_t last)
        : first_(std::max(first, FirstDayNumber)),
          last_(std::min(last, LastDayNumber)),
          low_(static_cast<double>(first_) - 1),
          high_(static_cast<double>(last_) + 1)
    {
    }
    // Returns: whether the record's day lies in the window; sets `day` to it when it does.
    bool Holds(const unsigned char* record, std::int64_t& day) const
    {
        const double date = GetDouble(record + DateAt);
        if (!(date > low_ && date < high_))
            return false;
        day = static_cast<std::int64_t>(std::trunc(date));
        return day >= first_ && day <= last_;
    }

private:
    std::int64_t first_, last_;
    double low_, high_;  // no date outside (low_, high_) can hold a day of the window
};

bool IsLive(const unsigned char* record)
{
    return record[DeletedAt] == 0;
}

// Every code but 0 and the peak code reads as a plain travel day.
Usage UsageOf(const unsigned char* record)
{
    switch (static_cast<Usage>(GetInt16(record + UsageCodeAt))) {
    case Usage::NotTravelled:
        return Usage::NotTravelled;
    case Usage::Peak:
        return Usage::Peak;
    default:
        return Usage::Travelled;
    }
}

Record MakeRecord(sys_days date, Usage usage, bool deleted)
{
    Record record{};
    PutHead(record.data(), UsageTag, UsageVersion);
    record[DeletedAt] = deleted ? 1 : 0;
    PutDouble(record.data() + DateAt, static_cast<double>(DayNumber(date)));
    PutInt16(record.data() + UsageCodeAt, static_cast<std::int16_t>(usage));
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

// Returns: the numbers of the live records of `date`, in file order. A file from elsewhere may
// hold more than one; the readers let the last one win.
std::vector<std::int64_t> FindLiveRecords(const RecordFile& file, sys_days date)
{
    const DayWindow window(DayNumber(date), DayNumber(date));
    std::vector<std::int64_t> found;
    ForEachRecordChunk(file, UsageRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t first) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records + i * UsageRecordSize;
            std::int64_t day = 0;
            if (IsLive(record) && window.Holds(record, day))
                found.push_back(first + static_cast<std::int64_t>(i));
        }
        return true;
    });
    return found;
}

void WriteRecordAt(RecordFile& file, std::int64_t n, const Record& record)
{
    file.WriteAt(OffsetOf(n), record.data(), record.size());
}

// Overwrites every live record of a day in `live` but the one at `kept` with the day's new
// usage marked deleted, so that the record just written is what every reader takes, whichever
// of several records it would pick. A range store does the same.
void DeleteOthers(RecordFile& file, const std::vector<std::int64_t>& live, std::int64_t kept, sys_days date,
                  Usage usage)
{
    for (const std::int64_t n : live)
        if (n != kept)
            WriteRecordAt(file, n, MakeRecord(date, usage, true));
}

}  // namespace

UsageDefaults UsageDefaults::Read(const std::filesystem::path& dir)
{
    UsageDefaults defaults;
    defaults.restDays_ = ReadRestDayFlags(dir);
    defaults.peakDays_ = ReadPeakWeekdays(dir);
    // A damaged record whose month or day no date has marks nothing.
    for (const SpecialDayRecord& special : ReadSpecialDays(dir)) {
        if (special.month >= 1 && special.month <= 12 && special.day >= 1 && special.day <= 31)
            defaults.specialDays_[special.month][special.day] = true;
    }
    return defaults;
}

Usage UsageDefaults::For(sys_days date) const
{
    const year_month_day ymd{date};
    const auto month = unsigned{ymd.month()};
    const auto day = unsigned{ymd.day()};
    const unsigned weekday = std::chrono::weekday{date}.c_encoding();
    if (specialDays_[month][day] || restDays_[weekday])
        return Usage::NotTravelled;
    if (restDays_[7] &&
        calendar::HolidayName(static_cast<int>(ymd.year()), static_cast<int>(month), static_cast<int>(day)) !=
            calendar::Holiday::None)
        return Usage::NotTravelled;
    return peakDays_[weekday] ? Usage::Peak : Usage::Travelled;
}

UsageDefaults UsageDefaults::WithoutRestWeekdays() const
{
    UsageDefaults open = *this;
    std::fill(open.restDays_.begin(), open.restDays_.begin() + 7, false);
    return open;
}

Usage DefaultUsage(const std::filesystem::path& dir, sys_days date)
{
    return UsageDefaults::Read(dir).For(date);
}

Usage ReadUsage(const std::filesystem::path& dir, sys_days date)
{
    std::optional<Usage> recorded;
    ReadUsageRange(dir, date, date, [&](sys_days, Usage usage) { recorded = usage; });
    return recorded ? *recorded : DefaultUsage(dir, date);
}

namespace {

std::vector<std::int64_t> LiveRecordsOf(const std::filesystem::path& dir, sys_days date)
{
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Read);
    if (!file)
        return {};
    const auto found = FindLiveRecords(*file, date);
    file->Close();
    return found;
}

}  // namespace

std::optional<std::int64_t> FindUsageRecord(const std::filesystem::path& dir, sys_days date)
{
    const auto found = LiveRecordsOf(dir, date);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

void SetUsage(const std::filesystem::path& dir, sys_days date, Usage usage)
{
    const Usage usual = DefaultUsage(dir, date);
    const auto live = LiveRecordsOf(dir, date);
    if (live.empty() && usage == usual)
        return;
    RecordFile file(UsageFile(dir), OpenMode::Create);
    // Without a record, appended after the whole records (over a trailing piece).
    const std::int64_t n = live.empty() ? RecordCount(file) : live.front();
    WriteRecordAt(file, n, MakeRecord(date, usage, /*deleted=*/usage == usual));
    DeleteOthers(file, live, n, date, usage);
    file.Commit();
    file.Close();
}

void ToggleUsage(const std::filesystem::path& dir, sys_days date)
{
    const Usage usual = DefaultUsage(dir, date);
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Update);
    const auto live = file ? FindLiveRecords(*file, date) : std::vector<std::int64_t>{};
    if (!live.empty()) {
        // The record that the readers show is the one flipped.
        const std::int64_t n = live.back();
        Record record{};
        file->ReadExactAt(OffsetOf(n), record.data(), record.size());
        const Usage recorded = UsageOf(record.data());
        if (IsTravel(recorded) && IsTravel(usual) && recorded != usual) {
            // A peak record on a plain travel day, or the other way round: the default would
            // still be a travel day, so the flip stores no travel.
            record = MakeRecord(date, Usage::NotTravelled, false);
        } else {
            // The record as it stands, only marked deleted: the day returns to its default.
            record[DeletedAt] = 1;
        }
        WriteRecordAt(*file, n, record);
        DeleteOthers(*file, live, n, date, UsageOf(record.data()));
    } else {
        const Record record = MakeRecord(date, IsTravel(usual) ? Usage::NotTravelled : Usage::Travelled, false);
        if (!file)
            file.emplace(UsageFile(dir), OpenMode::Create);
        WriteRecordAt(*file, RecordCount(*file), record);
    }
    file->Commit();
    file->Close();
}

namespace {

// The writes of SetUsageRange in ascending order of days, gathered into runs of neighbouring
// records (a range stored before is rewritten in place, new days are appended at the end), one
// write per run; the file is opened at the first write. `storedThrough` never passes a day whose
// record is not yet on disk.
class RangeWriter {
public:
    RangeWriter(std::filesystem::path file, std::int64_t recordCount, sys_days& storedThrough)
        : path_(std::move(file)), appendAt_(recordCount), storedThrough_(storedThrough)
    {
    }

    void Rewrite(std::int64_t n, sys_days date, const Record& record) { Add(n, date, record); }
    // Returns: the number of the record appended.
    std::int64_t Append(sys_days date, const Record& record)
    {
        Add(appendAt_, date, record);
        return appendAt_++;
    }
    // Returns: the number of records up to the last one appended (the file's count when none).
    std::int64_t EndOfAppends() const { return appendAt_; }

    // A day that needs no write.
    void Done(sys_days date)
    {
        processed_ = date;
        if (runs_.empty())
            storedThrough_ = date;
    }

    // Everything added so far reaches the disk, durably, in one sync.
    void Finish()
    {
        Flush();
        if (file_) {
            file_->Commit();
            file_->Close();
        }
    }

private:
    static constexpr std::size_t BatchBytes = std::size_t{UsageRecordSize} * 8192;
    static constexpr std::int64_t MaxGapRecords = 16;

    struct Run {
        std::int64_t first;  // record number of its first record
        std::string bytes;
        std::vector<sys_days> days;
    };

    RecordFile& File()
    {
        if (!file_)
            file_.emplace(path_, OpenMode::Create);
        return *file_;
    }

    void Add(std::int64_t n, sys_days date, const Record& record)
    {
        if (runs_.empty() || runs_.back().first + static_cast<std::int64_t>(runs_.back().days.size()) != n)
            runs_.push_back({n, {}, {}});
        runs_.back().bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
        runs_.back().days.push_back(date);
        processed_ = date;
        pendingBytes_ += record.size();
        if (pendingBytes_ >= BatchBytes)
            Flush();
    }

    // Runs a few records apart (the separate days of an import) are written as one, with the
    // records between them as the file holds them, so that many days cost one write.
    void Flush()
    {
        for (std::size_t i = 0; i < runs_.size();) {
            std::size_t end = i + 1;
            while (end < runs_.size() && runs_[end].first >= EndOf(runs_[end - 1]) &&
                   runs_[end].first - EndOf(runs_[end - 1]) <= MaxGapRecords)
                ++end;
            WriteGroup(i, end);
            i = end;
        }
        runs_.clear();
        pendingBytes_ = 0;
        storedThrough_ = processed_;
    }

    static std::int64_t EndOf(const Run& run) { return run.first + static_cast<std::int64_t>(run.days.size()); }

    // Writes runs_[from, to), ascending in records and days, in one write.
    void WriteGroup(std::size_t from, std::size_t to)
    {
        const std::int64_t first = runs_[from].first;
        std::string bytes;
        if (to - from == 1) {
            bytes = std::move(runs_[from].bytes);
        } else {
            bytes.resize(static_cast<std::size_t>(EndOf(runs_[to - 1]) - first) * UsageRecordSize);
            const std::size_t held = File().ReadAt(OffsetOf(first), bytes.data(), bytes.size());
            if (held < static_cast<std::size_t>(runs_[to - 1].first - first) * UsageRecordSize) {
                // The file is shorter than it was a moment ago: write the runs one by one.
                for (std::size_t k = from; k < to; ++k)
                    WriteGroup(k, k + 1);
                return;
            }
            for (std::size_t k = from; k < to; ++k)
                bytes.replace(static_cast<std::size_t>(runs_[k].first - first) * UsageRecordSize,
                              runs_[k].bytes.size(),
                              runs_[k].bytes);
        }
        std::size_t written = 0;
        try {
            File().WriteAt(OffsetOf(first), bytes.data(), bytes.size(), &written);
        } catch (const IoError&) {
            // Whole records reached the disk for the days before the first one cut off.
            for (std::size_t k = from; k < to; ++k) {
                const auto at = static_cast<std::size_t>(runs_[k].first - first) * UsageRecordSize;
                for (std::size_t d = 0; d < runs_[k].days.size(); ++d)
                    if (at + (d + 1) * UsageRecordSize > written) {
                        storedThrough_ = runs_[k].days[d] - days{1};
                        runs_.clear();
                        throw;
                    }
            }
            runs_.clear();
            throw;
        }
    }

    std::filesystem::path path_;
    std::optional<RecordFile> file_;
    std::int64_t appendAt_;
    sys_days& storedThrough_;
    std::vector<Run> runs_;
    std::size_t pendingBytes_ = 0;
    sys_days processed_{};
};

struct LiveRecords {
    std::vector<std::int64_t> first;  // for each day of the range, its first live record, or -1
    // (day's index in the range, record number) of every further live record, in that order
    std::vector<std::pair<std::int64_t, std::int64_t>> others;
    // for each day of the range, its last deleted record, or -1
    std::vector<std::int64_t> lastDeleted;
};

// With `withDeleted`, also each day's last deleted record.
LiveRecords FindLiveRecords(const RecordFile& file, sys_days first, sys_days last, bool withDeleted)
{
    const std::int64_t firstDay = DayNumber(first);
    const DayWindow window(firstDay, DayNumber(last));
    LiveRecords live;
    live.first.assign(static_cast<std::size_t>((last - first).count() + 1), -1);
    live.lastDeleted.assign(live.first.size(), -1);
    ForEachRecordChunk(file, UsageRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t at) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records + i * UsageRecordSize;
            std::int64_t day = 0;
            const bool isLive = IsLive(record);
            if ((!isLive && !withDeleted) || !window.Holds(record, day))
                continue;
            const std::int64_t n = at + static_cast<std::int64_t>(i);
            if (!isLive) {
                live.lastDeleted[static_cast<std::size_t>(day - firstDay)] = n;
                continue;
            }
            std::int64_t& slot = live.first[static_cast<std::size_t>(day - firstDay)];
            if (slot < 0)
                slot = n;
            else
                live.others.emplace_back(day - firstDay, n);
        }
        return true;
    });
    std::sort(live.others.begin(), live.others.end());
    return live;
}

// Returns: whether `known` still tells where the `total` days from `first` stand: the file has the
// size that its store left, and each record it names is a record of its day. Neighbouring records
// are read together.
bool StillHolds(const RecordFile& file, sys_days first, std::int64_t total, const RangeRecords& known)
{
    if (known.record.size() != static_cast<std::size_t>(total) || file.Size() != known.fileSize)
        return false;
    const std::int64_t firstDay = DayNumber(first);
    const DayWindow window(firstDay, firstDay + total - 1);
    std::vector<unsigned char> bytes;
    std::size_t i = 0;
    while (i < known.record.size()) {
        if (known.record[i] < 0) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < known.record.size() && known.record[end] == known.record[end - 1] + 1)
            ++end;
        bytes.resize((end - i) * UsageRecordSize);
        if (file.ReadAt(OffsetOf(known.record[i]), bytes.data(), bytes.size()) != bytes.size())
            return false;
        for (std::size_t k = i; k < end; ++k) {
            std::int64_t day = 0;
            if (!window.Holds(bytes.data() + (k - i) * UsageRecordSize, day) ||
                day != firstDay + static_cast<std::int64_t>(k))
                return false;
        }
        i = end;
    }
    return true;
}

}  // namespace

namespace {

// The writes of StoreUsageRange, with `usageOf(i)` the usage of first + i days.
// How a day that has no live record gets one.
enum class NewRecord {
    Append,  // at the end of the file, as every store does
    Revive   // in place of the day's last deleted record, if it has one
};

// `known`: where the previous store of the range left its days (see StoreUsages), or null.
// `left`, when given, receives where this store leaves them once the whole range is stored.
template <class UsageOf>
bool StoreEachUsage(const std::filesystem::path& dir, sys_days first, std::int64_t total, const UsageOf& usageOf,
                    NewRecord newRecord, const RangeRecords* known, sys_days& storedThrough,
                    const UsageRangeProgress& progress, RangeRecords* left)
{
    storedThrough = first - days{1};
    if (left)
        *left = {};
    if (total <= 0)
        return true;
    // Only when asked for: a fresh buffer's first touch costs a store of a few days noticeably.
    RangeRecords where;
    if (left)
        where.record.assign(static_cast<std::size_t>(total), -1);
    const auto leave = [&](std::int64_t i, std::int64_t record) {
        if (left)
            where.record[static_cast<std::size_t>(i)] = record;
    };
    const sys_days last = first + days{total - 1};
    const UsageDefaults defaults = UsageDefaults::Read(dir);
    const std::vector<std::int64_t> none(static_cast<std::size_t>(total), -1);
    LiveRecords live{none, {}, none};
    std::int64_t recordCount = 0;
    std::uint64_t fileSize = 0;
    if (auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Read)) {
        // Each day's known record, live or deleted, is rewritten in place as a revived one is.
        if (known && newRecord == NewRecord::Revive && StillHolds(*file, first, total, *known))
            live.lastDeleted = known->record;
        else
            live = FindLiveRecords(*file, first, last, newRecord == NewRecord::Revive);
        recordCount = RecordCount(*file);
        fileSize = file->Size();
        file->Close();
    }

    constexpr std::int64_t ProgressEvery = 1024;
    RangeWriter writer(UsageFile(dir), recordCount, storedThrough);
    auto other = live.others.begin();
    for (std::int64_t i = 0; i < total; ++i) {
        const sys_days date = first + days{i};
        const std::optional<Usage> wanted = usageOf(i);
        const Usage usual = defaults.For(date);
        const std::int64_t n = live.first[static_cast<std::size_t>(i)];
        if (!wanted) {
            writer.Done(date);  // left as it is, its further live records too
            for (; other != live.others.end() && other->first == i; ++other) {
            }
        } else if (const Usage usage = *wanted; n >= 0) {
            writer.Rewrite(n, date, MakeRecord(date, usage, usage == usual));
            leave(i, n);
            // A day's further live records are marked deleted, so that every reader takes the first.
            for (; other != live.others.end() && other->first == i; ++other)
                writer.Rewrite(other->second, date, MakeRecord(date, usage, true));
        } else if (const std::int64_t deleted = live.lastDeleted[static_cast<std::size_t>(i)];
                   newRecord == NewRecord::Revive && deleted >= 0) {
            // Live again where the day needs a record; else written afresh, still deleted (as the
            // change being undone left it), which keeps the neighbours' writes in one run.
            writer.Rewrite(deleted, date, MakeRecord(date, usage, usage == usual));
            leave(i, deleted);
        } else if (usage != usual) {
            leave(i, writer.Append(date, MakeRecord(date, usage, false)));
        } else {
            writer.Done(date);
        }
        // Asked to stop: the days handled so far are written whole, the rest not at all.
        if (progress && (i + 1) % ProgressEvery == 0 && i + 1 < total && !progress(i + 1, total)) {
            writer.Finish();
            return false;
        }
    }
    writer.Finish();
    if (left) {
        where.fileSize = std::max(fileSize, OffsetOf(writer.EndOfAppends()));
        *left = std::move(where);
    }
    if (progress)
        progress(total, total);
    return true;
}

}  // namespace

bool StoreUsageRange(const std::filesystem::path& dir, sys_days first, sys_days last, Usage usage,
                     sys_days& storedThrough, const UsageRangeProgress& progress, RangeRecords* stored)
{
    return StoreEachUsage(
        dir,
        first,
        (last - first).count() + 1,
        [usage](std::int64_t) { return std::optional(usage); },
        NewRecord::Append,
        nullptr,
        storedThrough,
        progress,
        stored);
}

bool StoreUsages(const std::filesystem::path& dir, sys_days first, std::span<const Usage> usages,
                 sys_days& storedThrough, const UsageRangeProgress& progress, RangeRecords* known)
{
    std::optional<RangeRecords> previous;
    if (known)
        previous = std::move(*known);
    return StoreEachUsage(
        dir,
        first,
        static_cast<std::int64_t>(usages.size()),
        [usages](std::int64_t i) { return std::optional(usages[static_cast<std::size_t>(i)]); },
        NewRecord::Revive,
        previous ? &*previous : nullptr,
        storedThrough,
        progress,
        known);
}

bool StoreSomeUsages(const std::filesystem::path& dir, sys_days first, std::span<const std::optional<Usage>> usages,
                     sys_days& storedThrough, const UsageRangeProgress& progress, RangeRecords* known)
{
    std::optional<RangeRecords> previous;
    if (known)
        previous = std::move(*known);
    return StoreEachUsage(
        dir,
        first,
        static_cast<std::int64_t>(usages.size()),
        [usages](std::int64_t i) { return usages[static_cast<std::size_t>(i)]; },
        NewRecord::Revive,
        previous ? &*previous : nullptr,
        storedThrough,
        progress,
        known);
}

std::vector<Usage> ReadUsages(const std::filesystem::path& dir, sys_days first, sys_days last)
{
    std::vector<Usage> usages;
    if (last < first)
        return usages;
    const UsageDefaults defaults = UsageDefaults::Read(dir);
    for (sys_days date = first; date <= last; date += days{1})
        usages.push_back(defaults.For(date));
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Read);
    if (!file)
        return usages;
    const std::int64_t firstDay = DayNumber(first);
    const DayWindow window(firstDay, DayNumber(last));
    // In file order, so that the last live record of a day wins, as in ReadUsageRange.
    ForEachRecordChunk(*file, UsageRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records + i * UsageRecordSize;
            std::int64_t day = 0;
            if (!IsLive(record) || !window.Holds(record, day))
                continue;
            usages[static_cast<std::size_t>(day - firstDay)] = UsageOf(record);
        }
        return true;
    });
    file->Close();
    return usages;
}

void SetUsageRange(const std::filesystem::path& dir, sys_days first, sys_days last, Usage usage,
                   sys_days& storedThrough, const std::function<void(std::int64_t, std::int64_t)>& progress)
{
    UsageRangeProgress goOn;
    if (progress)
        goOn = [&](std::int64_t done, std::int64_t total) {
            progress(done, total);
            return true;
        };
    StoreUsageRange(dir, first, last, usage, storedThrough, goOn);
}

void ReadUsageRange(const std::filesystem::path& dir, sys_days first, sys_days last,
                    const std::function<void(sys_days day, Usage usage)>& apply)
{
    auto file = RecordFile::OpenIfExists(UsageFile(dir), OpenMode::Read);
    if (!file)
        return;
    const DayWindow window(DayNumber(first), DayNumber(last));
    ForEachRecordChunk(*file, UsageRecordSize, [&](const unsigned char* records, std::size_t count, std::int64_t) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records + i * UsageRecordSize;
            std::int64_t day = 0;
            if (IsLive(record) && window.Holds(record, day))
                apply(DateOfDayNumber(day), UsageOf(record));
        }
        return true;
    });
    file->Close();
}

}  // namespace velmo::storage
