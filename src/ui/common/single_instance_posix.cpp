// The POSIX side of the single instance: flock and a local socket.
#include "ui/common/single_instance.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstring>
#include <optional>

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
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return;
    fd_ = fd;
    struct stat info {};
    const bool ours = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
    if (ours && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Acquired;
        return;
    }
    state_ = ours && errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
    close(fd);
    fd_ = -1;
}

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

void SingleInstanceLock::Release()
{
    if (fd_ >= 0)
        close(static_cast<int>(fd_));  // closing the only descriptor drops the lock
    fd_ = -1;
}

namespace {

std::filesystem::path SocketFile(const std::filesystem::path& directory, std::string_view name)
{
    return directory / (std::string(name) + ".socket");
}

// Returns: the address of `file`, or nothing when its name is too long for one.
std::optional<sockaddr_un> AddressOf(const std::filesystem::path& file)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.native().size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, file.c_str(), file.native().size());
    return address;
}

}  // namespace

bool AskRunningCopyToShow(const std::filesystem::path& directory, std::string_view name)
{
    const auto file = SocketFile(directory, name);
    const auto address = AddressOf(file);
    struct stat info {};
    if (!address || !IsPrivateDirectory(directory) || lstat(file.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
        info.st_uid != geteuid())
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A stale socket refuses at once; the connection itself is the request.
    const bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    close(fd);
    return reached;
}

ShowRequests::ShowRequests(const std::filesystem::path& directory, std::string_view name, QObject* parent)
    : QObject(parent), socket_(SocketFile(directory, name))
{
    const auto address = AddressOf(socket_);
    if (directory.empty() || !address || !IsPrivateDirectory(directory))
        return;
    // Only the lock holder listens, so a socket already there was left by a copy that ended.
    struct stat info {};
    if (lstat(socket_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        unlink(socket_.c_str());
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0)
        return;
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || listen(fd_, 4) != 0) {
        close(fd_);
        fd_ = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ShowRequests::Accept);
}

ShowRequests::~ShowRequests()
{
    if (fd_ < 0)
        return;
    close(fd_);
    unlink(socket_.c_str());
}

void ShowRequests::Accept()
{
    for (int peer; (peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        ucred credentials{};
        socklen_t size = sizeof credentials;
        const bool sameUser =
            getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == geteuid();
        close(peer);
        if (sameUser)
            emit Requested();
    }
}

}  // namespace velmo::ui
