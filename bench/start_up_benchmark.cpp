// The program from its start to its first painted window, against a bare Qt window of the same
// size, both started as processes, offscreen, in turns.

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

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

    // Starts the program and waits for it to end at its first painted window.
    void Run() const
    {
        std::vector<char*> argv{const_cast<char*>(program_.c_str()), nullptr};
        std::vector<char*> envp;
        for (const std::string& variable : environment_)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, program_.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
            throw std::runtime_error("cannot start " + program_.string());
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != Painted)
            throw std::runtime_error(program_.string() + " ended before painting a window");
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
    try {
        SideBySide(state, [&] { bare.Run(); }, [&] { velmo.Run(); });
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    RemoveScratch(dir);
}

BENCHMARK(StartUp)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace velmo::bench
