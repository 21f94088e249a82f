// Starts of the program on a hostile machine, as real processes: data files that are no plain
// files, a shared runtime folder where someone else holds the lock, a lock folder that someone
// else made. The program opens its window, keeps one copy per user, and never ends silently
// where it should run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string>;

// The exit status of the probe once its first window is painted.
constexpr int Painted = 42;
constexpr uid_t Nobody = 65534;

struct Outcome {
    bool ended = false;
    int status = -1;  // the exit status when it ended normally
    std::string stderrText;
};

bool IsFlockHeld(const fs::path& file);

class StartUpTest : public ::testing::Test {
protected:
    StartUpTest()
    {
        std::string pattern = (fs::temp_directory_path() / "velmo-start-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        // Nothing of the user's own session: a home, a runtime folder and a data home of the test's.
        for (const char* sub : {"run", "home", "data", "program"})
            fs::create_directory(root_ / sub);
        ::chmod((root_ / "run").c_str(), 0700);
        env_ = {{"QT_QPA_PLATFORM", "offscreen"},
                {"XDG_RUNTIME_DIR", (root_ / "run").string()},
                {"HOME", (root_ / "home").string()},
                {"XDG_DATA_HOME", (root_ / "data").string()},
                {"TMPDIR", (root_ / "home").string()}};
    }
    ~StartUpTest() override
    {
        for (const pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(root_);
    }

    // Copies `program` into `dir` (the data folder of a portable copy) and returns its path.
    fs::path Install(const char* program, const fs::path& dir) const
    {
        const fs::path copy = dir / fs::path(program).filename();
        fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    pid_t Start(const fs::path& program, int errorPipe)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(errorPipe, STDERR_FILENO);
            ::clearenv();
            for (const auto& [name, value] : env_)
                ::setenv(name.c_str(), value.c_str(), 1);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        running_.push_back(pid);
        return pid;
    }

    // Starts `program` and waits up to `seconds` for it to end.
    Outcome StartAndWait(const fs::path& program, int seconds = 30)
    {
        int output[2];
        if (::pipe(output) != 0)
            throw std::runtime_error("pipe failed");
        const pid_t pid = Start(program, output[1]);
        ::close(output[1]);
        ::fcntl(output[0], F_SETFL, O_NONBLOCK);
        Outcome run;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            Drain(output[0], run.stderrText);
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(running_, pid);
                run.ended = true;
                run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Drain(output[0], run.stderrText);
        ::close(output[0]);
        return run;
    }

    // Starts `program` (its output discarded) and waits until it holds the lock in its folder.
    // Returns: its process id, or -1 when it never took the lock.
    pid_t StartHoldingTheLock(const fs::path& program)
    {
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t pid = Start(program, sink);
        ::close(sink);
        const fs::path lock = program.parent_path() / "EX_Velmo.lock";
        for (int i = 0; i < 300 && !IsFlockHeld(lock); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return IsFlockHeld(lock) ? pid : -1;
    }

    static void Drain(int fd, std::string& text)
    {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
    }

    fs::path root_;
    Environment env_;
    std::vector<pid_t> running_;
};

// A FIFO under a data-file name blocked the start in open() for good, with the lock held.
TEST_F(StartUpTest, ADataFileThatIsAFifoIsReportedAndTheWindowOpens)
{
    const fs::path program = Install(VELMO_PROBE, root_ / "program");
    for (const char* name : {"Velmo.ini", "Velmo.dat", "Day.dat", "SpDay.dat"}) {
        const fs::path fifo = root_ / "program" / name;
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const Outcome run = StartAndWait(program);
        EXPECT_TRUE(run.ended) << name;
        EXPECT_EQ(run.status, Painted) << name;
        EXPECT_THAT(run.stderrText, ::testing::HasSubstr("通常のファイルではありません: " + fifo.string())) << name;
        fs::remove(fifo);
    }
}

// Returns: the message boxes that the probe reported ("caption\ttext" lines), without what the
// toolkit itself writes to stderr.
std::vector<std::string> Messages(const std::string& stderrText)
{
    std::vector<std::string> messages;
    std::size_t start = 0;
    for (std::size_t end; (end = stderrText.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = stderrText.substr(start, end - start);
        if (line.find('\t') != std::string::npos)
            messages.push_back(line);
    }
    return messages;
}

// Holds an flock on `file` from a child process (as `uid` when running as root) until killed.
pid_t HoldLock(const fs::path& file, uid_t uid)
{
    int ready[2];
    if (::pipe(ready) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(1);
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        char done = 1;
        if (::write(ready[1], &done, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char done = 0;
    ::close(ready[1]);
    if (::read(ready[0], &done, 1) != 1)
        throw std::runtime_error("the lock holder did not start");
    ::close(ready[0]);
    return pid;
}

// A shared runtime folder (1777) where someone else holds the lock ended every start silently.
TEST_F(StartUpTest, ALockInASharedRuntimeFolderIsNotTrusted)
{
    const fs::path shared = root_ / "shared";
    fs::create_directory(shared);
    ::chmod(root_.c_str(), 0755);
    ::chmod(shared.c_str(), 01777);
    env_["XDG_RUNTIME_DIR"] = shared.string();
    // Another user where the test may make one (as root), else another process of the same user:
    // either way the folder is not the user's alone.
    const pid_t holder = HoldLock(shared / "EX_Velmo.lock", Nobody);
    running_.push_back(holder);

    const Outcome run = StartAndWait(Install(VELMO_PROBE, root_ / "program"));
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.status, Painted);  // the window opened: the lock was taken in the data folder
    EXPECT_THAT(Messages(run.stderrText), ::testing::IsEmpty());
}

// Returns: whether some process holds a flock on `file`.
bool IsFlockHeld(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// With no runtime folder, the lock lived in a fallback folder in /tmp that anyone could make
// first: then every copy ran unguarded. Now it lives in the data folder, and a second copy ends.
TEST_F(StartUpTest, WithoutARuntimeFolderTheLockLivesInTheDataFolder)
{
    env_.erase("XDG_RUNTIME_DIR");
    const fs::path squatted = root_ / "home" / ("velmo-" + std::to_string(::getuid()));
    fs::create_directory(squatted);
    ::chmod(squatted.c_str(), 0777);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(squatted.c_str(), Nobody, Nobody), 0);
    }

    const fs::path program = Install(VELMO_PROGRAM, root_ / "program");
    const pid_t first = StartHoldingTheLock(program);
    ASSERT_GT(first, 0);

    const Outcome second = StartAndWait(program);
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.stderrText, "");
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0);  // the first runs on
}

// The lock lived in the runtime folder when that was safe: a copy started without one, or after
// it was emptied, ran beside the first on the same data. Now one copy runs per data folder.
TEST_F(StartUpTest, TheLockGuardsTheDataFolderWhateverTheEnvironment)
{
    const fs::path program = Install(VELMO_PROGRAM, root_ / "program");
    const pid_t first = StartHoldingTheLock(program);
    ASSERT_GT(first, 0);

    const fs::path probe = Install(VELMO_PROBE, root_ / "program");
    fs::create_directory(root_ / "emptied");
    ::chmod((root_ / "emptied").c_str(), 0700);
    for (const char* runtime : {"", "emptied"}) {
        if (*runtime)
            env_["XDG_RUNTIME_DIR"] = (root_ / runtime).string();
        else
            env_.erase("XDG_RUNTIME_DIR");
        const Outcome second = StartAndWait(probe);
        EXPECT_TRUE(second.ended) << runtime;
        EXPECT_EQ(second.status, 0) << runtime;  // ended before its window
    }
    // Another data folder may have its own copy.
    fs::create_directory(root_ / "other");
    const Outcome elsewhere = StartAndWait(Install(VELMO_PROBE, root_ / "other"));
    EXPECT_EQ(elsewhere.status, Painted);
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0);  // the first runs on
}

// A logout sends SIGTERM; a closed terminal SIGHUP. Either ended the program at once, and the
// settings (the route in use among them) were never written.
TEST_F(StartUpTest, TerminationSignalsEndTheProgramWithTheSettingsWritten)
{
    const fs::path program = Install(VELMO_PROGRAM, root_ / "program");
    const fs::path settings = root_ / "program" / "Velmo.ini";
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        fs::remove(settings);
        const pid_t pid = StartHoldingTheLock(program);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the window up
        ::kill(pid, signalNumber);
        int status = 0;
        for (int i = 0; i < 300 && ::waitpid(pid, &status, WNOHANG) != pid; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::erase(running_, pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signalNumber;
        std::ifstream in(settings, std::ios::binary);
        const std::string written(std::istreambuf_iterator<char>(in), {});
        EXPECT_THAT(written, ::testing::HasSubstr("[Location]\r\n")) << signalNumber;
        EXPECT_THAT(written, ::testing::HasSubstr("Kukan=-1\r\n")) << signalNumber;
    }
}

// The per-user data folder in a shared XDG_DATA_HOME, made by someone else or open to all: the
// program read the planted route and wrote its settings there, without a word. Now it says so
// once, names the folder and what to do, and ends, writing nothing there.
TEST_F(StartUpTest, ADataFolderOfAnotherUserOrOpenToAllIsRefusedAndNothingIsWrittenThere)
{
    ::chmod((root_ / "program").c_str(), 0777);  // refused: the data go to the data home
    const fs::path velmo = root_ / "data" / "Velmo";
    const fs::path program = Install(VELMO_PROBE, root_ / "program");
    struct Case {
        const char* name;
        unsigned mode;
        bool othersOwnIt;
    };
    for (const Case& c : {Case{"open to all", 0777, false},
                          Case{"sticky and open to all", 01777, false},
                          Case{"another user's", 0755, true}}) {
        if (c.othersOwnIt && ::geteuid() != 0)
            continue;  // only root can give a folder away
        fs::remove_all(velmo);
        fs::create_directories(velmo);
        std::ofstream(velmo / "Velmo.dat") << "planted";
        ::chmod(velmo.c_str(), c.mode);
        if (c.othersOwnIt) {
            ASSERT_EQ(::chown(velmo.c_str(), Nobody, Nobody), 0);
        }
        const Outcome run = StartAndWait(program);
        EXPECT_TRUE(run.ended) << c.name;
        EXPECT_EQ(run.status, 1) << c.name;
        const auto messages = Messages(run.stderrText);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_THAT(messages[0], ::testing::HasSubstr("データを保存するフォルダー " + velmo.string() + " は"))
            << c.name;
        EXPECT_THAT(messages[0], ::testing::HasSubstr("chmod 700")) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(velmo), {}), 1) << c.name;  // only what was planted
    }
}

}  // namespace
