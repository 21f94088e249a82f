/*
 * Builds a scratch data directory in the storage layer's own formats and times operations on it
 * against plain system-call reads and writes. The constructor writes flags, settings, special days
 * and routes through the storage functions, then lays out the usage records in memory and writes
 * them in one go. Those bytes stay in memory, so the file can be put back after an operation
 * changes it. The timing half gathers samples during the benchmark loop and reduces them to
 * medians once it has ended.
 */
#include "bench_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/record_bytes.h"
#include "support/sample_route.h"

namespace velmo::bench {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// One usage record as the program writes it.
void PutUsageRecord(char* at, sys_days day, storage::Usage usage, bool deleted)
{
    // `at` needs room for the whole record; the constructor gives each one a slot of
    // storage::UsageRecordSize bytes.
    const std::string record =
        testing::UsageRecord(testing::DayNumber(day), static_cast<std::int16_t>(usage), deleted ? 1 : 0);
    std::memcpy(at, record.data(), record.size());
}

void WriteFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the file only at the flush, and the stream's destructor would
    // swallow an error, so success is tested here.
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

// The reason in the message comes from errno, so a Check belongs directly after the call it tests.
void Check(bool done, const char* step, const fs::path& file)
{
    if (!done)
        throw std::runtime_error(std::string(step) + " failed: " + file.string() + ": " + std::strerror(errno));
}

}  // namespace

sys_days DataDirectory::FirstDay()
{
    return 1950y / January / 1;
}

DataDirectory::DataDirectory(std::int64_t records) : dir_(MakeScratch("data"))
{
    // Indexes 0 to 6 are the weekdays from Sunday, and 7 is public holidays.
    storage::WriteRestDayFlags(dir_, {true, false, false, false, false, false, true, true});
    storage::WriteSettingInt(dir_, "Setting", "Kukan", 0);
    storage::StoreSpecialDay(dir_, 1, 2, "正月休み");
    storage::StoreSpecialDay(dir_, 8, 15, "お盆");
    storage::StoreSpecialDay(dir_, 12, 31, "大晦日");
    // With an IC card, so that the plan prices every way to pay.
    storage::RouteRecord route = velmo::testing::SampleRoute();
    route.icFare = 483;
    route.icRebateFrom = 10;
    route.icRebatePercent = 10;
    route.icPointsPerMille = 5;
    // The same record is changed and appended again below, so later routes keep what earlier ones
    // set. The order of the appends gives the route numbers that the benchmarks pass.
    storage::AppendRoute(dir_, route);
    // Route 1: off-peak passes as well, and the month's-band rule.
    route.offPeakPrice = {13600, 38760, 73440};
    route.icRuleShape = storage::IcRuleShape::MonthBand;
    route.icBands = {{{8, 40}, {16, 80}, {24, 120}}};
    storage::AppendRoute(dir_, route);
    // Route 2: route 1 with a fare revision on 14 September 1960, every fare and price about 12 % up.
    route.revision.firstDay = int((sys_days{1960y / September / 14} - sys_days{1899y / December / 30}).count());
    route.revision.fare = route.fare * 112 / 100;
    // Multiplying before dividing keeps the integer arithmetic close: 483 * 108 / 100 gives 521.
    route.revision.icFare = route.icFare * 108 / 100;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        // passPrice is indexed by months less one, the revision's arrays by slot, so slots 0, 1
        // and 2 read indexes 0, 2 and 5 (1, 3 and 6 months).
        route.revision.passPrice[slot] = route.passPrice[std::array{0, 2, 5}[slot]] * 112 / 100;
        route.revision.offPeakPrice[slot] = route.offPeakPrice[slot] * 112 / 100;
    }
    storage::AppendRoute(dir_, route);

    usage_.assign(static_cast<std::size_t>(records) * storage::UsageRecordSize, '\0');
    for (std::int64_t i = 0; i < records; ++i) {
        const sys_days day = FirstDay() + days{i % SpanDays};
        // Two in three days travelled, one in seven of them a peak day.
        const storage::Usage usage = i % 3 == 0   ? storage::Usage::NotTravelled
                                     : i % 7 == 1 ? storage::Usage::Peak
                                                  : storage::Usage::Travelled;
        // A record is deleted when a later one falls on the same day. Of 100 000 records the first
        // 63 500 are deleted and the last 36 500 live; of 10 000 none is deleted.
        PutUsageRecord(usage_.data() + i * storage::UsageRecordSize, day, usage, i + SpanDays < records);
    }
    WriteFile(UsageFile(), usage_);
}

DataDirectory::~DataDirectory()
{
    RemoveScratch(dir_);
}

fs::path DataDirectory::UsageFile() const
{
    return dir_ / storage::UsageFileName;
}

void DataDirectory::RestoreUsageFile() const
{
    // This does not sync; a caller that wants the bytes on disk before the next timing calls
    // SyncUsageFile afterwards.
    WriteFile(UsageFile(), usage_);
}

void DataDirectory::SyncUsageFile() const
{
    // fsync works on the file, not on one descriptor's writes, so a read-only descriptor also
    // flushes what WriteFile wrote.
    const int fd = ::open(UsageFile().c_str(), O_RDONLY);
    Check(fd >= 0 && ::fsync(fd) == 0, "fsync", UsageFile());
    ::close(fd);
}

fs::path MakeScratch(const char* what)
{
    // mkdtemp replaces the X characters in place, so it needs a writable string, which then holds
    // the new directory's name.
    std::string pattern = (fs::temp_directory_path() / ("velmo-bench-" + std::string(what) + "-XXXXXX")).string();
    Check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp", pattern);
    return pattern;
}

void RemoveScratch(const fs::path& dir)
{
    // With an error code remove_all reports failure without throwing, which matters because a
    // destructor calls this.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

std::vector<char> ReadBuffer(const fs::path& file)
{
    // The spare byte leaves room for one more read() after the last data, so RawRead meets the end
    // of the file as a result of 0.
    return std::vector<char>(static_cast<std::size_t>(fs::file_size(file)) + 1);
}

std::size_t RawRead(const fs::path& file, std::vector<char>& buffer)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0, "open", file);
    std::size_t done = 0;
    // read() may return less than was asked for, so the loop goes on until the end of the file or
    // a full buffer.
    while (done < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + done, buffer.size() - done);
        Check(got >= 0, "read", file);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    return done;
}

namespace {

void WriteAll(const fs::path& file, const char* data, std::size_t size, bool sync)
{
    // Without O_TRUNC an existing file is overwritten in place and keeps any bytes past `size`.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    Check(fd >= 0, "open", file);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        // A result of 0 counts as failure too, as the loop would otherwise make no progress.
        Check(put > 0, "write", file);
        done += static_cast<std::size_t>(put);
    }
    if (sync)
        Check(::fsync(fd) == 0, "fsync", file);
    ::close(fd);
}

}  // namespace

void RawWrite(const fs::path& file, const char* data, std::size_t size)
{
    WriteAll(file, data, size, false);
}

void RawWriteSynced(const fs::path& file, const char* data, std::size_t size)
{
    WriteAll(file, data, size, true);
}

double Milliseconds(const std::function<void()>& run)
{
    const auto start = steady_clock::now();
    run();
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

namespace {

// The vector is taken by value because sorting reorders it. An even count averages the middle two:
// 1, 2, 4, 9 gives 3.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

void SideBySide(benchmark::State& state, const std::function<void()>& baseline, const std::function<void()>& operation,
                const std::function<void()>& restore, const std::function<void()>& syncedBaseline)
{
    std::vector<double> base, synced, op;
    // The order flips each iteration, so a gain from running second, such as a warm file cache,
    // falls to both sides in turn.
    bool baselineFirst = true;
    const auto baselines = [&] {
        base.push_back(Milliseconds(baseline));
        if (syncedBaseline)
            synced.push_back(Milliseconds(syncedBaseline));
    };
    for (auto _ : state) {
        if (baselineFirst)
            baselines();
        op.push_back(Milliseconds(operation));
        // Restoring comes before the baselines of an operation-first turn, so they see the file as
        // it was. The pause affects only the library's own time; the sample in `op` is already
        // taken.
        if (restore) {
            state.PauseTiming();
            restore();
            state.ResumeTiming();
        }
        if (!baselineFirst)
            baselines();
        baselineFirst = !baselineFirst;
    }
    ReportRatio(state, "", base, op);
    if (syncedBaseline)
        ReportRatio(state, "synced_", synced, op);
}

void ReportRatio(benchmark::State& state, const std::string& prefix, const std::vector<double>& baseline,
                 const std::vector<double>& operation)
{
    const double baseMs = Median(baseline);
    const double opMs = Median(operation);
    state.counters[prefix + "baseline_ms"] = baseMs;
    state.counters[prefix + "op_ms"] = opMs;
    state.counters[prefix + "ratio"] = baseMs > 0 ? opMs / baseMs : 0;
}

}  // namespace velmo::bench
