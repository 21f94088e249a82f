// The POSIX side of the record files.
#include "storage/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "storage/file_faults.h"
#include "storage/io_error.h"

namespace velmo::storage {

namespace {

using faults::FileStep;
using faults::InjectedFault;

// Runs one system call again for as long as a signal interrupts it.
template <typename Call>
auto Retrying(Call call) -> decltype(call())
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

// Runs one system call, or fails it as the armed fault says; -1 with errno set on failure.
template <typename Call>
auto Step(FileStep step, Call call) -> decltype(call())
{
    if (int fault = InjectedFault(step)) {
        errno = fault;
        return -1;
    }
    return Retrying(call);
}

int OpenFlags(OpenMode mode)
{
    switch (mode) {
    case OpenMode::Read:
        return O_RDONLY;
    case OpenMode::Update:
        return O_RDWR;
    case OpenMode::Create:
        return O_RDWR;  // O_CREAT only once the file is known to be missing
    case OpenMode::Truncate:
        return O_WRONLY | O_CREAT;  // emptied once it is known to be writable
    case OpenMode::CreateNew:
        return O_WRONLY | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

// Non-blocking, so that a FIFO or a device under a data-file name cannot stall the opening; it
// is refused by its type right after.
constexpr int AlwaysFlags = O_NONBLOCK | O_CLOEXEC;

int OpenRetrying(const std::filesystem::path& file, int flags, unsigned permissions)
{
    return Retrying([&] { return ::open(file.c_str(), flags, permissions); });
}

bool IsOwnedByUserOrRoot(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

// Throws IoError::ForeignLink when `file` is a symbolic link that another user made.
void CheckLinkOwner(const std::filesystem::path& file)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && !IsOwnedByUserOrRoot(status.st_uid))
        throw IoError::ForeignLink(file);
}

// By the mode bits, not access(): root may write anything, and a rename needs only the folder.
bool NobodyMayWrite(mode_t mode)
{
    return (mode & 0222) == 0;
}

// Whether `file` is a plain file whose mode allows nobody to write it.
bool IsReadOnlyFile(const std::filesystem::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && NobodyMayWrite(status.st_mode);
}

struct Opened {
    int fd = -1;  // -1: the file does not exist
    std::uint64_t size = 0;
    bool created = false;
};

// Returns: the open descriptor, or -1 with errno set. A link is followed only once its owner is
// checked.
int OpenFollowingOwnLinks(const std::filesystem::path& file, int flags, unsigned permissions, bool& followed)
{
    followed = false;
    const int fd =
        Step(FileStep::Open, [&] { return ::open(file.c_str(), flags | O_NOFOLLOW | AlwaysFlags, permissions); });
    if (fd >= 0 || errno != ELOOP || (flags & O_EXCL))
        return fd;
    CheckLinkOwner(file);
    followed = true;
    return OpenRetrying(file, flags | AlwaysFlags, permissions);
}

// Returns: the open file, or fd -1 when it does not exist; throws IoError for any other failure.
Opened OpenDescriptor(const std::filesystem::path& file, OpenMode mode, unsigned permissions)
{
    Opened opened;
    bool followed = false;
    opened.fd = OpenFollowingOwnLinks(file, OpenFlags(mode), permissions, followed);
    if (opened.fd < 0 && errno == ENOENT && mode == OpenMode::Create) {
        // Missing: created now, without following a link that appeared meanwhile.
        opened.fd = OpenRetrying(file, O_RDWR | O_CREAT | AlwaysFlags | (followed ? 0 : O_NOFOLLOW), permissions);
        opened.created = opened.fd >= 0;
    }
    if (opened.fd < 0) {
        if (errno == ENOENT)
            return opened;
        if (errno == EACCES && mode != OpenMode::Read && IsReadOnlyFile(file))
            throw IoError::ReadOnly(file);
        // A FIFO without a reader answers a write-only opening so.
        throw errno == ENXIO ? IoError::NotRegularFile(file) : IoError::FromErrno(file, errno);
    }
    const auto fail = [&](const IoError& error) {
        ::close(opened.fd);
        throw error;
    };
    struct stat status {};
    if (::fstat(opened.fd, &status) != 0)
        fail(IoError::FromErrno(file, errno));
    if (S_ISDIR(status.st_mode))
        fail(IoError::FromErrno(file, EISDIR));
    if (!S_ISREG(status.st_mode))
        fail(IoError::NotRegularFile(file));
    if (mode != OpenMode::Read && NobodyMayWrite(status.st_mode))
        fail(IoError::ReadOnly(file));
    opened.size = static_cast<std::uint64_t>(status.st_size);
    if (mode == OpenMode::CreateNew)
        opened.created = true;
    if (mode == OpenMode::Truncate) {
        opened.created = true;  // a new content: its folder is synced as for a new file
        if (opened.size > 0 && ::ftruncate(opened.fd, 0) != 0)
            fail(IoError::FromErrno(file, errno));
        opened.size = 0;
    }
    return opened;
}

unsigned DefaultPermissions(OpenMode mode)
{
    return mode == OpenMode::CreateNew ? 0600 : 0666;
}

// A rename or a new file is made durable by syncing its folder. A file system that cannot sync a
// folder says so with EINVAL or ENOTSUP, which costs nothing but durability; any other failure
// is reported, naming the folder.
void SyncFolder(const std::filesystem::path& dir)
{
    const std::filesystem::path folder = dir.empty() ? std::filesystem::path(".") : dir;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        return;  // a folder that the user may write but not read cannot be synced
    if (fd < 0)
        throw IoError::FromErrno(folder, errno);
    const int synced = Step(FileStep::SyncFolder, [&] { return ::fsync(fd); });
    const int error = errno;
    ::close(fd);
    if (synced != 0 && error != EINVAL && error != ENOTSUP)
        throw IoError::FromErrno(folder, error);
}

// The folder that holds `file` itself, at the end of any links.
std::filesystem::path RealFolderOf(const std::filesystem::path& file)
{
    std::error_code error;
    const auto real = std::filesystem::canonical(file, error);
    return error ? file.parent_path() : real.parent_path();
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path file, OpenMode mode, unsigned permissions) : file_(std::move(file))
{
    const Opened opened = OpenDescriptor(file_, mode, permissions ? permissions : DefaultPermissions(mode));
    if (opened.fd < 0)
        throw IoError::FromErrno(file_, ENOENT);
    fd_ = opened.fd;
    size_ = opened.size;
    created_ = opened.created;
}

RecordFile::RecordFile(std::filesystem::path file, std::intptr_t descriptor, std::uint64_t size)
    : file_(std::move(file)), fd_(descriptor), size_(size)
{
}

std::optional<RecordFile> RecordFile::OpenIfExists(std::filesystem::path file, OpenMode mode)
{
    const Opened opened = OpenDescriptor(file, mode, DefaultPermissions(mode));
    if (opened.fd < 0)
        return std::nullopt;
    RecordFile result(std::move(file), opened.fd, opened.size);
    result.created_ = opened.created;
    return result;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : file_(std::move(other.file_)), fd_(other.fd_), size_(other.size_), created_(other.created_)
{
    other.fd_ = -1;
}

RecordFile::~RecordFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::size_t RecordFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = Step(
            FileStep::Read, [&] { return ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done)); });
        if (n < 0)
            throw IoError::FromErrno(file_, errno);
        done += static_cast<std::size_t>(n);
        // A short read at the known size is the end: asking again would only confirm it.
        if (n == 0 || offset + done >= size_)
            break;
    }
    return done;
}

void RecordFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size, std::size_t* written)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    if (written)
        *written = 0;
    while (done < size) {
        const ssize_t n = Step(FileStep::Write, [&] {
            return ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
        });
        if (n < 0)
            throw IoError::FromErrno(file_, errno);
        if (n == 0)
            throw IoError::FromErrno(file_, EIO);
        done += static_cast<std::size_t>(n);
        size_ = std::max(size_, offset + done);
        if (written)
            *written = done;
    }
}

void RecordFile::Sync()
{
    if (Step(FileStep::Sync, [&] { return ::fsync(fd_); }) != 0)
        throw IoError::FromErrno(file_, errno);
}

void RecordFile::Commit()
{
    if (faults::skipCommitSyncs)
        return;
    Sync();
    if (created_)
        SyncFolder(RealFolderOf(file_));
}

void RecordFile::Resize(std::uint64_t size)
{
    if (Step(FileStep::Write, [&] { return ::ftruncate(fd_, static_cast<off_t>(size)); }) != 0)
        throw IoError::FromErrno(file_, errno);
    size_ = size;
}

void RecordFile::SetPermissions(unsigned mode)
{
    if (::fchmod(fd_, mode) != 0)
        throw IoError::FromErrno(file_, errno);
}

void RecordFile::Close()
{
    const int fd = static_cast<int>(fd_);
    fd_ = -1;
    const int fault = InjectedFault(FileStep::Close);
    // No retry on EINTR: the descriptor is gone whatever close() answers.
    if (::close(fd) != 0 && fault == 0)
        throw IoError::FromErrno(file_, errno);
    if (fault != 0)
        throw IoError::FromErrno(file_, fault);
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (Step(FileStep::Rename, [&] { return std::rename(from.c_str(), to.c_str()); }) != 0)
        throw IoError::FromErrno(from, errno);
}

void RemoveFile(const std::filesystem::path& file)
{
    if (Step(FileStep::Remove, [&] { return ::unlink(file.c_str()); }) != 0 && errno != ENOENT)
        throw IoError::FromErrno(file, errno);
}

bool FileExists(const std::filesystem::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0;
}

std::filesystem::path LinkTarget(const std::filesystem::path& file)
{
    constexpr int MaxLinks = 40;  // as the system follows them
    std::filesystem::path at = file;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return at;
        if (!IsOwnedByUserOrRoot(status.st_uid))
            throw IoError::ForeignLink(at);
        std::error_code error;
        const auto next = std::filesystem::read_symlink(at, error);
        if (error)
            throw IoError::FromErrno(at, error.value());
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    throw IoError::FromErrno(file, ELOOP);
}

void RemoveCreatedFile(const std::filesystem::path& file) noexcept
{
    try {
        ::unlink(LinkTarget(file).c_str());
    } catch (const IoError&) {
        // A link that is not the user's was not followed, so nothing was created behind it.
    }
}

namespace {

// Returns: the status of the existing file `real` (whose links are followed), or nothing when
// there is none. Throws when it may not be replaced or removed.
std::optional<struct stat> CheckReplaceable(const std::filesystem::path& name, const std::filesystem::path& real)
{
    struct stat status {};
    if (::lstat(real.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw IoError::FromErrno(name, errno);
    }
    if (S_ISDIR(status.st_mode))
        throw IoError::FromErrno(name, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw IoError::NotRegularFile(name);
    if (NobodyMayWrite(status.st_mode) || ::access(real.c_str(), W_OK) != 0)
        throw IoError::ReadOnly(name);
    return status;
}

}  // namespace

PendingReplacement::PendingReplacement(const std::filesystem::path& target, const std::filesystem::path& temporary,
                                       const std::function<void(RecordFile& file)>& write)
    : real_(LinkTarget(target))
{
    const auto old = CheckReplaceable(target, real_);
    beside_ = real_.parent_path() / temporary.filename();
    try {
        // Removed first: a leftover that is read-only could not be opened for writing.
        RemoveFile(beside_);
        // Private until it carries the old file's mode; a new file gets the usual one.
        RecordFile file(beside_, OpenMode::CreateNew, old ? 0600 : 0666);
        write(file);
        if (old) {
            file.SetPermissions(old->st_mode & 07777);
            // Root keeps the owner; should that fail, the file is root's, with the same mode.
            if (::geteuid() == 0 && ::chown(beside_.c_str(), old->st_uid, old->st_gid) != 0)
                errno = 0;
        }
        file.Sync();
        file.Close();
    } catch (const IoError&) {
        ::unlink(beside_.c_str());
        throw;
    }
}

PendingReplacement::~PendingReplacement()
{
    if (pending_)
        ::unlink(beside_.c_str());
}

void PendingReplacement::PutInPlace()
{
    RenameFile(beside_, real_);
    pending_ = false;
    SyncFolder(real_.parent_path());
}

void RemoveLinkedFile(const std::filesystem::path& target)
{
    const std::filesystem::path real = LinkTarget(target);
    if (CheckReplaceable(target, real)) {
        RemoveFile(real);
        SyncFolder(real.parent_path());
    }
}

}  // namespace velmo::storage
