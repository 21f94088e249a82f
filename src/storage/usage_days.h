#pragma once
// Day.dat: the usages set by hand, one 72-byte record per day; records are never removed.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "storage/settings.h"

namespace velmo::storage {

inline constexpr char UsageFileName[] = "Day.dat";
inline constexpr int UsageRecordSize = 72;

// A day's usage: the usage code that Day.dat stores. Every code but 0 is a travel day, as the
// Windows program reads it; Peak is a travel day whose morning ride enters in the peak window.
enum class Usage : std::int16_t { NotTravelled = 0, Travelled = 2, Peak = 4 };

constexpr bool IsTravel(Usage usage)
{
    return usage != Usage::NotTravelled;
}

// What decides the usage of a day without a live record, read once for many days.
class UsageDefaults {
public:
    // Reads the rest days, the weekly peak days and the special days afresh.
    static UsageDefaults Read(const std::filesystem::path& dir);

    // Returns: not travelled on a special day, a weekly rest day and (with key "8") a public
    // holiday; else a peak day on a weekly peak weekday; else a plain travel day.
    Usage For(std::chrono::sys_days date) const;

    // Returns: these defaults with every weekday a working day: For then tells the days that the
    // calendar itself closes (a special day, a public holiday with key "8") from a weekday's own.
    UsageDefaults WithoutRestWeekdays() const;

private:
    RestDayFlags restDays_{};
    PeakWeekdayFlags peakDays_{};
    std::array<std::array<bool, 32>, 13> specialDays_{};  // [month][day]
};

// Returns: UsageDefaults::Read(dir).For(date).
Usage DefaultUsage(const std::filesystem::path& dir, std::chrono::sys_days date);

// Returns: the day's usage as every reader sees it: that of its last live record, else its default.
Usage ReadUsage(const std::filesystem::path& dir, std::chrono::sys_days date);

// Returns: the number of the first live record of `date`, if any.
std::optional<std::int64_t> FindUsageRecord(const std::filesystem::path& dir, std::chrono::sys_days date);

void SetUsage(const std::filesystem::path& dir, std::chrono::sys_days date, Usage usage);
// Flips the day between travel and no travel; a day flipped back to travel travels as its default
// says (a peak day when its default is one, else a plain travel day).
void ToggleUsage(const std::filesystem::path& dir, std::chrono::sys_days date);

// Called now and then while a range is stored, with the days handled so far; returns whether to
// go on.
using UsageRangeProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Where a stored range's days stand in Day.dat: for each day of the range the record that holds
// it (-1: none), and the file's size just after the store.
struct RangeRecords {
    std::vector<std::int64_t> record;
    std::uint64_t fileSize = 0;
};

// Stores every day of [first, last] (first <= last) exactly as SetUsage one by one in ascending
// order would, with one read of the file and one sync at the end. `storedThrough` is the last
// day stored (first - 1 day when none), also when an IoError ends it. When `progress` returns
// false the store stops cleanly: every day through `storedThrough` is stored and synced, no
// later day is touched, and the file ends after the last record written, so that later appends
// follow it. Returns: true when the whole range was stored, false when stopped. `stored`, when
// given, receives where the days stand after a store of the whole range (for an undo of it
// through StoreUsages), or nothing when the store stopped or failed.
bool StoreUsageRange(const std::filesystem::path& dir, std::chrono::sys_days first, std::chrono::sys_days last,
                     Usage usage, std::chrono::sys_days& storedThrough, const UsageRangeProgress& progress,
                     RangeRecords* stored = nullptr);

// StoreUsageRange with a usage of its own for each day: usages[i] for first + i days. Undo
// restores a range's earlier usages with it, at the cost of storing the range: a day without a live
// record has its last deleted record (the one that the change being undone marked deleted) written
// afresh in place, live where the day needs a record and still deleted where it does not, and gets
// a new record only when it has none. No record is ever removed.
//
// `known`, when given, is where the previous store of this same range (the change that an undo
// takes back, or the undo that a redo follows) left its days. While the file still has the size
// that store left and each of those records still holds its day, no record of the range has been
// added since, so each day's record is the one that `known` names and the scan of the whole file
// is spared; otherwise the file is scanned as without it. On return `known` holds where this store
// left the days, or nothing when it did not store the whole range.
bool StoreUsages(const std::filesystem::path& dir, std::chrono::sys_days first, std::span<const Usage> usages,
                 std::chrono::sys_days& storedThrough, const UsageRangeProgress& progress = {},
                 RangeRecords* known = nullptr);

// StoreUsages that leaves alone each day whose usage is nothing: the days of one change that
// are not all neighbours (a card's ride days) stored, and undone, in one pass with one sync.
bool StoreSomeUsages(const std::filesystem::path& dir, std::chrono::sys_days first,
                     std::span<const std::optional<Usage>> usages, std::chrono::sys_days& storedThrough,
                     const UsageRangeProgress& progress = {}, RangeRecords* known = nullptr);

// Returns: the usage of each day of [first, last] as every reader sees it: its last live record's,
// else its default. One read of the file.
std::vector<Usage> ReadUsages(const std::filesystem::path& dir, std::chrono::sys_days first,
                              std::chrono::sys_days last);

// StoreUsageRange with a progress report that never stops it.
void SetUsageRange(const std::filesystem::path& dir, std::chrono::sys_days first, std::chrono::sys_days last,
                   Usage usage, std::chrono::sys_days& storedThrough,
                   const std::function<void(std::int64_t done, std::int64_t total)>& progress = {});

// The reading rule: calls `apply(day, usage)` for every live record whose day lies in
// [first, last], in file order (so a later record overrides an earlier one). A missing file
// calls nothing.
void ReadUsageRange(const std::filesystem::path& dir, std::chrono::sys_days first, std::chrono::sys_days last,
                    const std::function<void(std::chrono::sys_days day, Usage usage)>& apply);

}  // namespace velmo::storage
