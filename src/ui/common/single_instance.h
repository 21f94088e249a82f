#pragma once
// One copy of the program at a time: an exclusive lock (flock; LockFileEx on Windows) on a lock
// file in a folder that only the user may write, held for the life of the process. Unlike a check followed by a creation, taking
// the lock is one atomic step, so two copies started together cannot both run; and since nobody
// else may create, open or replace the file, no other user can hold the lock or take it away.

#include <QObject>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace velmo::ui {

// Returns: whether `dir` is a folder (not a link to one) that the user owns and that neither the
// group nor others may write.
bool IsPrivateDirectory(const std::filesystem::path& dir);

// Returns: `dataDirectory` when it is private to the user, so that one copy runs per data folder
// whatever the environment; empty when it is not.
std::filesystem::path LockDirectory(const std::filesystem::path& dataDirectory);

class SingleInstanceLock {
public:
    enum class State {
        Acquired,       // this process is the one copy
        HeldByAnother,  // another copy runs
        Unavailable     // no safe lock file could be opened or locked: run unguarded
    };

    // Takes the lock on `directory`/`name`.lock without waiting.
    SingleInstanceLock(const std::filesystem::path& directory, std::string_view name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    State GetState() const { return state_; }
    void Release();

private:
    std::intptr_t fd_ = -1;  // a descriptor; on Windows a HANDLE
    State state_ = State::Unavailable;
};

// A second start asks the running copy to bring its window forward through a local socket beside
// the lock, in the same private folder: only the user can make it, and a socket that another user
// owns is never connected to. A socket left by a copy that ended is stale: nobody answers. On
// Windows the request is a named event of the user's session, named after the folder.

// Returns: whether the copy that listens at `directory`/`name`.socket was reached.
bool AskRunningCopyToShow(const std::filesystem::path& directory, std::string_view name);

// Shows `window` restored if minimised, raised and active: the answer to a second start.
void BringForward(QWidget& window);

// Listens at `directory`/`name`.socket while this copy holds the lock, replacing a stale socket.
// Emits Requested for each connection of a process of the same user.
class ShowRequests : public QObject {
    Q_OBJECT
public:
    ShowRequests(const std::filesystem::path& directory, std::string_view name, QObject* parent = nullptr);
    ~ShowRequests() override;
    bool IsListening() const { return fd_ >= 0; }

signals:
    void Requested();

private:
    void Accept();

    std::intptr_t fd_ = -1;  // the listening socket; on Windows the event's HANDLE
    std::filesystem::path socket_;
};

}  // namespace velmo::ui
