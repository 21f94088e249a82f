// The program from its start to its first painted window, against a bare Qt window of the same
// size, both started as processes, offscreen, in turns.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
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
        double cpuMs;  // user and system time of the process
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
                ms(usage.ru_utime) + ms(usage.ru_stime)};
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
    // In turns, each iteration in the other order. Wall time is what the user waits for; the
    // processor time of the two processes is steadier on a busy machine.
    std::vector<double> bareWall, velmoWall, bareCpu, velmoCpu;
    bool bareFirst = true;
    try {
        for (auto _ : state) {
            const Process::Cost first = (bareFirst ? bare : velmo).Run();
            const Process::Cost second = (bareFirst ? velmo : bare).Run();
            const Process::Cost& b = bareFirst ? first : second;
            const Process::Cost& v = bareFirst ? second : first;
            bareWall.push_back(b.wallMs);
            velmoWall.push_back(v.wallMs);
            bareCpu.push_back(b.cpuMs);
            velmoCpu.push_back(v.cpuMs);
            bareFirst = !bareFirst;
        }
        ReportRatio(state, "", bareWall, velmoWall);
        ReportRatio(state, "cpu_", bareCpu, velmoCpu);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    RemoveScratch(dir);
}

BENCHMARK(StartUp)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace velmo::bench
