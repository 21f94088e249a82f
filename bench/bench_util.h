#pragma once
// What the benchmarks share: the data directories they build, the raw file steps they compare
// against, and the side-by-side timing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmo::bench {

// A data directory as years of use leave it: rest days on weekends and public holidays, a few
// special days, one route, and Day.dat with `records` usage records. The records run over
// 36 500 consecutive days from 1 January 1950, again and again; only the last record of each day
// is live, the ones before it deleted, as toggling a day leaves them.
class DataDirectory {
public:
    explicit DataDirectory(std::int64_t records);
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    const std::filesystem::path& Path() const { return dir_; }
    std::filesystem::path UsageFile() const;
    // Puts Day.dat back as it was made.
    void RestoreUsageFile() const;
    // Puts Day.dat on disk, as it is long before anyone edits it: an edit's own sync then carries
    // only what the edit wrote.
    void SyncUsageFile() const;

    static constexpr std::int64_t SpanDays = 36500;
    static std::chrono::sys_days FirstDay();

private:
    std::filesystem::path dir_;
    std::string usage_;  // Day.dat as made
};

// Returns: a fresh, empty directory under the temporary directory; removed by RemoveScratch.
std::filesystem::path MakeScratch(const char* what);
void RemoveScratch(const std::filesystem::path& dir);

// The baselines: the whole file read with read() into `buffer`, which ReadBuffer makes a byte
// larger than the file, and `size` bytes written with write() over a file of that size; open and
// close included, as in every operation. RawRead returns the bytes read.
std::vector<char> ReadBuffer(const std::filesystem::path& file);
std::size_t RawRead(const std::filesystem::path& file, std::vector<char>& buffer);
void RawWrite(const std::filesystem::path& file, const char* data, std::size_t size);
// RawWrite followed by one fsync, as every operation that writes now syncs once.
void RawWriteSynced(const std::filesystem::path& file, const char* data, std::size_t size);

// Times `baseline` and `operation` in turns, each iteration in the other order, `restore` (not
// timed) after each operation; reports the medians in milliseconds and their ratio. A
// `syncedBaseline`, when given, is timed in the same turns and reported with the prefix synced_.
void SideBySide(benchmark::State& state, const std::function<void()>& baseline, const std::function<void()>& operation,
                const std::function<void()>& restore = {}, const std::function<void()>& syncedBaseline = {});

// Returns: how long `run` took, in milliseconds.
double Milliseconds(const std::function<void()>& run);

// Reports the medians of `baseline` and `operation` (milliseconds) and their ratio as counters
// named <prefix>baseline_ms, <prefix>op_ms and <prefix>ratio.
void ReportRatio(benchmark::State& state, const std::string& prefix, const std::vector<double>& baseline,
                 const std::vector<double>& operation);

}  // namespace velmo::bench
