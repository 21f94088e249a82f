// Eight copies of the program started at the same instant: exactly one keeps running, the
// others end at once, silently.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Copy {
    pid_t pid = -1;
    int output = -1;  // read end of its stdout and stderr
    bool ended = false;
    int status = 0;
};

class EightCopiesTest : public ::testing::Test {
protected:
    EightCopiesTest()
    {
        fs::create_directory(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all, fs::perm_options::replace);
        // The program keeps its data beside itself: a copy of its own, in a directory of its own.
        fs::copy_file(VELMO_PROGRAM, dir_ / "velmo");
    }
    ~EightCopiesTest() override
    {
        for (Copy& copy : copies_) {
            if (!copy.ended) {
                ::kill(copy.pid, SIGKILL);
                ::waitpid(copy.pid, nullptr, 0);
            }
            ::close(copy.output);
        }
    }

    // Starts `count` copies that wait at one gate, then opens the gate for all of them at once.
    void StartTogether(int count)
    {
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        const std::string program = (dir_ / "velmo").string();
        const std::string runtime = "XDG_RUNTIME_DIR=" + (dir_ / "run").string();
        for (int i = 0; i < count; ++i) {
            int output[2];
            ASSERT_EQ(::pipe(output), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(gate[1]);
                char nothing;
                while (::read(gate[0], &nothing, 1) < 0) {
                }
                ::dup2(output[1], STDOUT_FILENO);
                ::dup2(output[1], STDERR_FILENO);
                ::putenv(const_cast<char*>("QT_QPA_PLATFORM=offscreen"));
                ::putenv(const_cast<char*>(runtime.c_str()));
                ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::close(output[1]);
            ::fcntl(output[0], F_SETFL, O_NONBLOCK);
            copies_.push_back({pid, output[0]});
        }
        ::close(gate[0]);
        ::close(gate[1]);  // every copy's read ends here, all at once
    }

    // Returns: the copies still running once `ended` have ended, or after a minute at most.
    std::vector<Copy*> RunningAfter(int ended)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (;;) {
            int done = 0;
            for (Copy& copy : copies_) {
                if (!copy.ended && ::waitpid(copy.pid, &copy.status, WNOHANG) == copy.pid)
                    copy.ended = true;
                done += copy.ended ? 1 : 0;
            }
            if (done >= ended || std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::vector<Copy*> running;
        for (Copy& copy : copies_)
            if (!copy.ended)
                running.push_back(&copy);
        return running;
    }

    static std::string Output(const Copy& copy)
    {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(copy.output, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

    velmo::testing::TempDir folder_{"velmo-copies"};
    const fs::path dir_ = folder_.Path();
    std::vector<Copy> copies_;
};

TEST_F(EightCopiesTest, ExactlyOneKeepsRunning)
{
    StartTogether(8);
    const std::vector<Copy*> running = RunningAfter(7);
    ASSERT_EQ(running.size(), 1u);
    for (const Copy& copy : copies_) {
        if (!copy.ended)
            continue;
        EXPECT_TRUE(WIFEXITED(copy.status));
        EXPECT_EQ(WEXITSTATUS(copy.status), 0);
        EXPECT_EQ(Output(copy), "");
    }

    // The one left is the program at work, not a copy on its way out: a ninth copy started now
    // ends as the seven did, and the one keeps running.
    const pid_t survivor = running.front()->pid;
    StartTogether(1);
    const std::vector<Copy*> after = RunningAfter(8);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front()->pid, survivor);
}

}  // namespace
