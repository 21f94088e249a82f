#pragma once
// Runs a piece of a test in a child process, so that it can crash or change its user without
// taking the test with it.

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace velmo::test {

// Returns: the exit status of a child that ran `body` and exited with its result; -1 when the
// child was ended by a signal.
inline int RunInChild(const std::function<int()>& body)
{
#ifdef _WIN32
    // Windows has no fork(): the body runs here, and a crash ends the whole test program, which
    // ctest reports as failed all the same.
    try {
        return body();
    } catch (...) {
        return 2;
    }
#else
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
#endif
}

}  // namespace velmo::test
