#include "ui/common/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo::ui {
namespace {

bool IsDirectory(const char* path)
{
    struct stat info {};
    return path && *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// A directory in a shared temporary directory is only trusted when it is ours and private:
// otherwise another user could hold our lock or swap the lock file.
bool IsPrivateDirectory(const std::filesystem::path& dir)
{
    struct stat info {};
    return lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid()
           && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::filesystem::path LockDirectory()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); IsDirectory(runtime))
        return runtime;
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = IsDirectory(tmp) ? tmp : "/tmp";
    const auto dir = base / ("velmo-" + std::to_string(getuid()));
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateDirectory(dir) ? dir : std::filesystem::path{};
}

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& directory, std::string_view name)
{
    if (directory.empty())
        return;
    const auto file = directory / (std::string(name) + ".lock");
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Acquired;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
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
