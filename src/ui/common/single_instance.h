#pragma once
// One copy of the program at a time: an exclusive flock on a lock file in the user's runtime
// directory, held for the life of the process. Unlike a check followed by a creation, taking the
// lock is one atomic step, so two copies started together cannot both run.

#include <filesystem>
#include <string_view>

namespace velmo::ui {

// Returns: $XDG_RUNTIME_DIR when it names a directory, else a per-user directory in the temporary
// directory ($TMPDIR or /tmp), created private (0700) when missing. Empty when neither can be used.
std::filesystem::path LockDirectory();

class SingleInstanceLock {
public:
    enum class State {
        Acquired,        // this process is the one copy
        HeldByAnother,   // another copy runs
        Unavailable      // no lock file could be opened or locked: run unguarded
    };

    // Takes the lock on `directory`/`name`.lock without waiting.
    SingleInstanceLock(const std::filesystem::path& directory, std::string_view name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    State GetState() const { return state_; }
    void Release();

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace velmo::ui
