#include "ui/common/single_instance.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo::ui {

bool IsPrivateDirectory(const std::filesystem::path& dir)
{
    struct stat info {};
    return !dir.empty() && lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::filesystem::path LockDirectory(const std::filesystem::path& dataDirectory)
{
    // In the data folder itself: a lock elsewhere (the runtime folder) guards a login, not the
    // data, and is gone when that folder is unset or emptied. A folder that others may write
    // would let them hold or squat the lock.
    return IsPrivateDirectory(dataDirectory) ? dataDirectory : std::filesystem::path();
}

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& directory, std::string_view name)
{
    if (directory.empty())
        return;
    const auto file = directory / (std::string(name) + ".lock");
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0)
        return;
    struct stat info {};
    const bool ours = fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
    if (ours && flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Acquired;
        return;
    }
    state_ = ours && errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
    close(fd_);
    fd_ = -1;
}

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

void SingleInstanceLock::Release()
{
    if (fd_ >= 0)
        close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace velmo::ui
