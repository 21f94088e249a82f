// The program from its start to its first painted window, against a bare Qt window of the same
// size, both started as processes, offscreen, in turns.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_util.h"

extern char** environ;

namespace velmo::bench {
namespace {

namespace fs = std::filesystem;

// The exit status of first_paint.cpp once its window is painted.
constexpr int Painted = 42;

class Process {
public:
    Process(fs::path program, const fs::path& runtimeDirectory) : program_(std::move(program))
    {
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("XDG_RUNTIME_DIR="))
                environment_.push_back(text);
        }
        environment_.push_back("QT_QPA_PLATFORM=offscreen");
        // A lock directory of its own: a copy of Velmo that the user runs stays out of the way.
        environment_.push_back("XDG_RUNTIME_DIR=" + runtimeDirectory.string());
    }

    struct Cost {
        double wallMs;
        double cpuMs;   // user and system time of the process
        double peakMb;  // its largest resident size
    };

    // Starts the program and waits for it to end at its first painted window.
    Cost Run() const
    {
        std::vector<char*> argv{const_cast<char*>(program_.c_str()), nullptr};
        std::vector<char*> envp;
        for (const std::string& variable : environment_)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (::posix_spawn(&pid, program_.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
            throw std::runtime_error("cannot start " + program_.string());
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != Painted)
            throw std::runtime_error(program_.string() + " ended before painting a window");
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return {std::chrono::duration<double, std::milli>(end - start).count(),
                ms(usage.ru_utime) + ms(usage.ru_stime),
                static_cast<double>(usage.ru_maxrss) / 1024};
    }

private:
    fs::path program_;
    std::vector<std::string> environment_;
};

// The program keeps its data beside its executable: each run gets a copy in a directory of its
// own, with the data files of `records` usage records (none: a first start).
void StartUp(benchmark::State& state)
{
    const fs::path dir = MakeScratch("start");
    const fs::path runtime = dir / "run";
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    const fs::path program = dir / "velmo";
    fs::copy_file(VELMO_FIRST_PAINT, program);
    if (state.range(0) > 0) {
        const DataDirectory data(state.range(0));
        for (const auto& entry : fs::directory_iterator(data.Path()))
            fs::copy_file(entry.path(), dir / entry.path().filename());
    }
    const Process bare(BARE_FIRST_PAINT, runtime);
    const Process velmo(program, runtime);
    const Process text(TEXT_FIRST_PAINT, runtime);
    // In turns, each iteration starting with the next of the three. Wall time is what the user
    // waits for; the processor time of the processes is steadier on a busy machine.
    const Process* const programs[] = {&bare, &velmo, &text};
    std::vector<Process::Cost> costs[3];
    std::size_t firstOfTurn = 0;
    try {
        for (auto _ : state) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t which = (firstOfTurn + k) % 3;
                costs[which].push_back(programs[which]->Run());
            }
            firstOfTurn = (firstOfTurn + 1) % 3;
        }
        const auto figures = [&](std::size_t which, double Process::Cost::*figure) {
            std::vector<double> ms;
            for (const Process::Cost& cost : costs[which])
                ms.push_back(cost.*figure);
            return ms;
        };
        const auto wall = [&](std::size_t which) { return figures(which, &Process::Cost::wallMs); };
        const auto cpu = [&](std::size_t which) { return figures(which, &Process::Cost::cpuMs); };
        ReportRatio(state, "", wall(0), wall(1));
        ReportRatio(state, "cpu_", cpu(0), cpu(1));
        // The floor that text sets: the text window against the bare one, and the program against it.
        ReportRatio(state, "text_", wall(0), wall(2));
        ReportRatio(state, "to_text_", wall(2), wall(1));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    RemoveScratch(dir);
}

BENCHMARK(StartUp)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// Writes `megabytes` of `record` over and over into `file`.
void FillFile(const fs::path& file, const std::string& record, int megabytes)
{
    std::string chunk;
    while (chunk.size() < (std::size_t{1} << 20))
        chunk += record;
    std::ofstream out(file, std::ios::binary);
    const auto count = (std::size_t{static_cast<unsigned>(megabytes)} << 20) / chunk.size();
    for (std::size_t i = 0; i < count; ++i)
        out << chunk;
}

// The peak resident size of a start, from the process's own accounting: a first start, and a
// start beside 100 MB each of Velmo.dat (routes of the current version), Day.dat (records of one
// day, deleted) and SpDay.dat (zero-filled, as a plain extension leaves it). Reported as counters
// first_mb, large_mb and their ratio.
void StartUpMemory(benchmark::State& state)
{
    const fs::path dir = MakeScratch("memory");
    const fs::path runtime = dir / "run";
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    fs::create_directory(dir / "first");
    fs::create_directory(dir / "large");
    fs::copy_file(VELMO_FIRST_PAINT, dir / "first" / "velmo");
    fs::copy_file(VELMO_FIRST_PAINT, dir / "large" / "velmo");
    const DataDirectory data(1);
    std::ifstream route(data.Path() / "Velmo.dat", std::ios::binary);
    std::ifstream usage(data.UsageFile(), std::ios::binary);
    FillFile(dir / "large" / "Velmo.dat", {std::istreambuf_iterator<char>(route), {}}, 100);
    std::string deleted{std::istreambuf_iterator<char>(usage), {}};
    deleted[8] = 1;
    FillFile(dir / "large" / "Day.dat", deleted, 100);
    FillFile(dir / "large" / "SpDay.dat", std::string(60, '\0'), 100);
    const Process first(dir / "first" / "velmo", runtime);
    const Process large(dir / "large" / "velmo", runtime);
    std::vector<double> firstMb, largeMb;
    try {
        for (auto _ : state) {
            firstMb.push_back(first.Run().peakMb);
            largeMb.push_back(large.Run().peakMb);
        }
        const auto median = [](std::vector<double> values) {
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            return values[values.size() / 2];
        };
        state.counters["first_mb"] = median(firstMb);
        state.counters["large_mb"] = median(largeMb);
        state.counters["ratio"] = median(largeMb) / median(firstMb);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    RemoveScratch(dir);
}

BENCHMARK(StartUpMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace velmo::bench
