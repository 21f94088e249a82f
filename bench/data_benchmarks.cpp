// The operations that read the whole of Day.dat, each against a raw read of the same file, at
// 10 000, 100 000 and 1 000 000 records.

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>

#include "bench_util.h"
#include "calendar/holidays.h"
#include "calendar/julius.h"
#include "planner/comparison.h"
#include "planner/days_a_week.h"
#include "planner/plan.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"

namespace velmo::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Made once per size for the whole run.
const DataDirectory& Data(std::int64_t records)
{
    static std::map<std::int64_t, std::unique_ptr<DataDirectory>> made;
    auto& data = made[records];
    if (!data)
        data = std::make_unique<DataDirectory>(records);
    return *data;
}

constexpr year_month ShownMonth = 1960y / March;  // within the recorded days at every size
constexpr sys_days CompareFrom = 1960y / March / 31;
constexpr sys_days UnrecordedDay = 2100y / March / 2;  // a Tuesday after every recorded day
constexpr days TenYears{3650};

// The data part of a calendar redraw: the marks of a month from all four sources, read by the
// same calls in the same order as the main window's redraw.
std::array<bool, 32> MonthMarks(const fs::path& dir, year_month month)
{
    std::array<bool, 32> marked{};
    const storage::RestDayFlags rest = storage::ReadRestDayFlags(dir);
    const int year = static_cast<int>(month.year());
    const int number = static_cast<int>(unsigned{month.month()});
    const int length = calendar::DaysInMonth(year, number);
    for (int day = 1; day <= length; ++day) {
        const bool holiday = calendar::HolidayName(year, number, day) != calendar::Holiday::None;
        const weekday wd{sys_days{month / day}};
        marked[day] = (holiday && rest[7]) || rest[wd.c_encoding()];
    }
    storage::ReadUsageRange(dir, sys_days{month / 1}, sys_days{month / last}, [&](sys_days day, storage::Usage usage) {
        marked[unsigned{year_month_day{day}.day()}] = !storage::IsTravel(usage);
    });
    for (const storage::SpecialDayRecord& special : storage::ReadSpecialDays(dir))
        if (special.month == number && special.day >= 1 && special.day <= 31)
            marked[special.day] = true;
    return marked;
}

void Redraw(benchmark::State& state)
{
    const DataDirectory& data = Data(state.range(0));
    std::vector<char> buffer = ReadBuffer(data.UsageFile());
    SideBySide(
        state,
        [&] { RawRead(data.UsageFile(), buffer); },
        [&] { benchmark::DoNotOptimize(MonthMarks(data.Path(), ShownMonth)); });
}

void CompareCosts(benchmark::State& state)
{
    const DataDirectory& data = Data(state.range(0));
    std::vector<char> buffer = ReadBuffer(data.UsageFile());
    SideBySide(
        state,
        [&] { RawRead(data.UsageFile(), buffer); },
        [&] {
            planner::Report report;
            planner::CompareCosts(data.Path(), 0, CompareFrom, "中央線 (新宿-八王子)", report);
            benchmark::DoNotOptimize(report.Items().data());
        });
}

// The 12-month plan of `route`, against the comparison from the same day on the same data (not a raw read).
void PlanAgainstComparison(benchmark::State& state, int route)
{
    const DataDirectory& data = Data(state.range(0));
    SideBySide(
        state,
        [&] {
            planner::Report report;
            planner::CompareCosts(data.Path(), route, CompareFrom, "中央線 (新宿-八王子)", report);
            benchmark::DoNotOptimize(report.Items().data());
        },
        [&] { benchmark::DoNotOptimize(planner::CheapestPlan(data.Path(), route, CompareFrom, 12).total); });
}

void CheapestPlan(benchmark::State& state)
{
    PlanAgainstComparison(state, 0);
}

// With off-peak passes, peak days and the month's-band rule (route 1).
void CheapestPlanOffPeak(benchmark::State& state)
{
    PlanAgainstComparison(state, 1);
}

// Route 2: the plan of route 1 with a fare revision inside the 12 months, a last day (14 March
// 1961) that a 6-month pass can run past, and an off-peak pass held through 30 April 1960,
// against the comparison of route 2.
void CheapestPlanRevisedToALastDay(benchmark::State& state)
{
    const DataDirectory& data = Data(state.range(0));
    planner::PlanRequest request;
    request.route = 2;
    request.start = CompareFrom;
    request.lastDay = 1961y / March / 14;
    request.today = CompareFrom - days{20};
    request.held = planner::HeldPass{true, 1960y / April / 30};
    SideBySide(
        state,
        [&] {
            planner::Report report;
            planner::CompareCosts(data.Path(), 2, CompareFrom, "中央線 (新宿-八王子)", report);
            benchmark::DoNotOptimize(report.Items().data());
        },
        [&] { benchmark::DoNotOptimize(planner::CheapestPlan(data.Path(), request).total); });
}

// The days-a-week table over 12 months (up to seven plans of their own calendars, route 1 with
// off-peak passes and peak days), against one cheapest plan of the same route and start.
void DaysAWeekTable(benchmark::State& state)
{
    const DataDirectory& data = Data(state.range(0));
    planner::PlanRequest request;
    request.route = 1;
    request.start = CompareFrom;
    request.months = 12;
    request.today = CompareFrom;
    const planner::WeeklyPattern pattern = planner::ReadWeeklyPattern(data.Path(), planner::PatternSpan(CompareFrom));
    SideBySide(
        state,
        [&] { benchmark::DoNotOptimize(planner::CheapestPlan(data.Path(), request).total); },
        [&] { benchmark::DoNotOptimize(planner::ReadDaysAWeekTable(data.Path(), request, pattern).rows.size()); });
}

// The second baseline syncs once, as the operation does: a raw read, the raw write of one record
// (what the flip writes) and one fsync.
void ToggleUsage(benchmark::State& state)
{
    const DataDirectory& data = Data(state.range(0));
    const auto size = fs::file_size(data.UsageFile());
    const fs::path copy = data.Path() / "raw-write.dat";
    std::vector<char> buffer = ReadBuffer(data.UsageFile());
    SideBySide(
        state,
        [&] { RawRead(data.UsageFile(), buffer); },
        [&] { storage::ToggleUsage(data.Path(), UnrecordedDay); },
        [&] { fs::resize_file(data.UsageFile(), size); },
        [&] {
            RawRead(data.UsageFile(), buffer);
            RawWriteSynced(copy, buffer.data(), storage::UsageRecordSize);
        });
}

// Ten years stored in one pass over days that already have a live record each (every record is
// rewritten), or over days that have none (weekdays appended, weekends left alone).
void SetUsageRange(benchmark::State& state, sys_days first, storage::Usage usage)
{
    const DataDirectory& data = Data(state.range(0));
    const auto size = fs::file_size(data.UsageFile());
    const fs::path copy = data.Path() / "raw-write.dat";
    std::vector<char> buffer = ReadBuffer(data.UsageFile());
    RawWrite(copy, buffer.data(), RawRead(data.UsageFile(), buffer));
    SideBySide(
        state,
        [&] { RawWrite(copy, buffer.data(), RawRead(data.UsageFile(), buffer)); },
        [&] {
            sys_days storedThrough{};
            storage::SetUsageRange(data.Path(), first, first + TenYears - days{1}, usage, storedThrough);
        },
        [&] {
            if (first < DataDirectory::FirstDay() + days{DataDirectory::SpanDays})
                data.RestoreUsageFile();
            else
                fs::resize_file(data.UsageFile(), size);
        },
        [&] { RawWriteSynced(copy, buffer.data(), RawRead(data.UsageFile(), buffer)); });
}

void RangeOverRecordedDays(benchmark::State& state)
{
    SetUsageRange(state, 1960y / January / 1, storage::Usage::Travelled);
}

void RangeOverNewDays(benchmark::State& state)
{
    SetUsageRange(state, 2100y / January / 1, storage::Usage::NotTravelled);
}

// A ten-year range stored and then undone, each time from the same file: the undo writes each
// day's usage from before the store back, by the same writer, with where the store left the days
// as the program's undo has it (ratio 1 or less: the undo takes no longer than the store). The
// days of 1960 hold records.
void UndoRange(benchmark::State& state)
{
    const DataDirectory& data = Data(state.range(0));
    const sys_days first = 1960y / January / 1;
    const sys_days last = first + TenYears - days{1};
    std::vector<double> stores, undos;
    for (auto _ : state) {
        state.PauseTiming();
        data.RestoreUsageFile();
        data.SyncUsageFile();
        const std::vector<storage::Usage> before = storage::ReadUsages(data.Path(), first, last);
        state.ResumeTiming();
        sys_days storedThrough{};
        storage::RangeRecords stored;
        stores.push_back(Milliseconds([&] {
            storage::StoreUsageRange(
                data.Path(), first, last, storage::Usage::NotTravelled, storedThrough, {}, &stored);
        }));
        undos.push_back(
            Milliseconds([&] { storage::StoreUsages(data.Path(), first, before, storedThrough, {}, &stored); }));
    }
    data.RestoreUsageFile();
    ReportRatio(state, "", stores, undos);
}

// A card history's import: `count` days `stride` days apart from 1960 (days that hold records),
// each turned to the other side of travel, stored in one pass with one sync and the days
// between left alone, against the raw read, the raw write of the whole file and one fsync. Then
// the undo of the same import, told where the import left the days (undo_ms, undo_ratio to the
// import).
void ImportDays(benchmark::State& state, std::int64_t stride, std::int64_t count)
{
    const DataDirectory& data = Data(state.range(0));
    const sys_days first = 1960y / January / 1;
    const std::vector<storage::Usage> now = storage::ReadUsages(data.Path(), first, first + days{stride * count});
    std::vector<std::optional<storage::Usage>> before(now.size()), after(now.size());
    for (std::int64_t i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i * stride);
        before[k] = now[k];
        after[k] = storage::IsTravel(now[k]) ? storage::Usage::NotTravelled : storage::Usage::Travelled;
    }
    const fs::path copy = data.Path() / "raw-write.dat";
    std::vector<char> buffer = ReadBuffer(data.UsageFile());
    storage::RangeRecords stored;
    std::vector<double> undos;
    SideBySide(
        state,
        [&] { RawRead(data.UsageFile(), buffer); },
        [&] {
            sys_days storedThrough{};
            storage::StoreSomeUsages(data.Path(), first, after, storedThrough, {}, &stored);
        },
        [&] {
            undos.push_back(Milliseconds([&] {
                sys_days storedThrough{};
                storage::StoreSomeUsages(data.Path(), first, before, storedThrough, {}, &stored);
            }));
            data.RestoreUsageFile();
            data.SyncUsageFile();
        },
        [&] { RawWriteSynced(copy, buffer.data(), RawRead(data.UsageFile(), buffer)); });
    std::sort(undos.begin(), undos.end());
    if (!undos.empty())
        state.counters["undo_ms"] = undos[undos.size() / 2];
}

void ImportSeparateDays(benchmark::State& state)
{
    ImportDays(state, 2, 1'500);
}

void ImportManyDays(benchmark::State& state)
{
    ImportDays(state, 1, 32'000);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(Redraw)->Apply(Sizes);
BENCHMARK(CompareCosts)->Apply(Sizes);
BENCHMARK(CheapestPlan)->Apply(Sizes);
BENCHMARK(CheapestPlanOffPeak)->Apply(Sizes);
BENCHMARK(CheapestPlanRevisedToALastDay)->Apply(Sizes);
BENCHMARK(DaysAWeekTable)->Apply(Sizes);
BENCHMARK(ToggleUsage)->Apply(Sizes);
BENCHMARK(RangeOverRecordedDays)->Apply(Sizes);
BENCHMARK(RangeOverNewDays)->Apply(Sizes);
BENCHMARK(UndoRange)->Apply(Sizes);
BENCHMARK(ImportSeparateDays)->Apply(Sizes);
BENCHMARK(ImportManyDays)->Apply(Sizes);

}  // namespace
}  // namespace velmo::bench
