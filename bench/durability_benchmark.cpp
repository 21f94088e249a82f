// What durability costs: each operation that writes in place, with its sync (as the program runs
// it) against the same operation with the sync skipped, in turns, on the 100 000-record data.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "bench_util.h"
#include "storage/record_file.h"
#include "storage/routes.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/sample_route.h"

namespace velmo::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr std::int64_t Records = 100'000;
constexpr sys_days UnrecordedDay = 2100y / March / 2;

const DataDirectory& Data()
{
    static const auto made = std::make_unique<DataDirectory>(Records);
    return *made;
}

double TimeMs(const std::function<void()>& operation)
{
    const auto start = steady_clock::now();
    operation();
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

// Reports op_ms (synced), baseline_ms (not synced) and their ratio; `restore` (not timed) puts
// the files back after each run.
void WithAndWithoutSync(benchmark::State& state, const std::function<void()>& operation,
                        const std::function<void()>& restore)
{
    std::vector<double> plain, synced;
    bool plainFirst = true;
    for (auto _ : state) {
        for (const bool sync : {!plainFirst, plainFirst}) {
            storage::faults::SkipCommitSyncs(!sync);
            (sync ? synced : plain).push_back(TimeMs(operation));
            storage::faults::SkipCommitSyncs(false);
            restore();
        }
        plainFirst = !plainFirst;
    }
    ReportRatio(state, "", plain, synced);
}

// Returns: a step that cuts `file` back to its present size.
std::function<void()> CutBack(const fs::path& file)
{
    return [file, size = fs::file_size(file)] { fs::resize_file(file, size); };
}

void SyncedToggle(benchmark::State& state)
{
    const DataDirectory& data = Data();
    WithAndWithoutSync(
        state, [&] { storage::ToggleUsage(data.Path(), UnrecordedDay); }, CutBack(data.UsageFile()));
}

void SyncedRange(benchmark::State& state)
{
    const DataDirectory& data = Data();
    const sys_days first = 2100y / January / 1;
    WithAndWithoutSync(
        state,
        [&] {
            sys_days storedThrough{};
            storage::SetUsageRange(
                data.Path(), first, first + days{3650 - 1}, storage::Usage::NotTravelled, storedThrough);
        },
        CutBack(data.UsageFile()));
}

void SyncedRouteAppend(benchmark::State& state)
{
    const DataDirectory& data = Data();
    WithAndWithoutSync(
        state,
        [&] { storage::AppendRoute(data.Path(), velmo::testing::SampleRoute()); },
        CutBack(data.Path() / storage::RouteFileName));
}

void SyncedSpecialDay(benchmark::State& state)
{
    const DataDirectory& data = Data();
    WithAndWithoutSync(
        state,
        [&] { storage::StoreSpecialDay(data.Path(), 5, 1, "メーデー"); },
        [&] { storage::RemoveSpecialDay(data.Path(), 5, 1); });
}

BENCHMARK(SyncedToggle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(SyncedRange)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(SyncedRouteAppend)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(SyncedSpecialDay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace velmo::bench
