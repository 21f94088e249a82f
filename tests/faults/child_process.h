#pragma once
// Runs a piece of a test in a child process, so that it can crash or change its user without
// taking the test with it.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace velmo::test {

// Returns: the exit status of a child that ran `body` and exited with its result; -1 when the
// child was ended by a signal.
inline int RunInChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        int result = 1;
        try {
            result = body();
        } catch (...) {
            result = 2;
        }
        std::fflush(nullptr);
        ::_exit(result);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velmo::test
