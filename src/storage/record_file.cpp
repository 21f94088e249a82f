#include "storage/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "storage/io_error.h"

namespace velmo::storage {

namespace faults {

namespace {
struct ArmedFault {
    FileStep step = FileStep::Any;
    int remaining = 0;
    int errorNumber = 0;
};
ArmedFault armed;
}  // namespace

void FailFileStep(FileStep step, int nth, int errorNumber)
{
    armed = {step, nth, errorNumber};
}

}  // namespace faults

namespace {

using faults::FileStep;

// Returns: the injected errno for this call of `step`, or 0 to let it reach the system.
int InjectedFault(FileStep step)
{
    auto& fault = faults::armed;
    if (fault.remaining <= 0 || (fault.step != FileStep::Any && fault.step != step))
        return 0;
    if (--fault.remaining != 0)
        return 0;
    if (fault.errorNumber == faults::Crash)
        ::_exit(faults::CrashExitStatus);
    return fault.errorNumber;
}

// Runs one system call, or fails it as the armed fault says; -1 with errno set on failure.
template <typename Call>
auto Step(FileStep step, Call call) -> decltype(call())
{
    if (int fault = InjectedFault(step)) {
        errno = fault;
        return -1;
    }
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

int OpenFlags(OpenMode mode)
{
    switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::Update: return O_RDWR;
    case OpenMode::Create: return O_RDWR | O_CREAT;
    case OpenMode::Truncate: return O_WRONLY | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

// Returns: the descriptor and the file's size, or -1 with errno set. A directory is refused at
// once, where the system would only refuse its first read.
int OpenDescriptor(const std::filesystem::path& file, OpenMode mode, std::uint64_t& size)
{
    const int fd = Step(FileStep::Open, [&] { return ::open(file.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666); });
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    size = static_cast<std::uint64_t>(status.st_size);
    return fd;
}

// A rename is made durable by syncing its directory; some file systems cannot, which costs
// nothing but durability, so failures are not reported.
void SyncDirectoryQuietly(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path file, OpenMode mode) : file_(std::move(file))
{
    fd_ = OpenDescriptor(file_, mode, size_);
    if (fd_ < 0)
        throw IoError::FromErrno(file_, errno);
}

RecordFile::RecordFile(std::filesystem::path file, int descriptor, std::uint64_t size)
    : file_(std::move(file)), fd_(descriptor), size_(size)
{
}

std::optional<RecordFile> RecordFile::OpenIfExists(std::filesystem::path file, OpenMode mode)
{
    std::uint64_t size = 0;
    const int fd = OpenDescriptor(file, mode, size);
    if (fd >= 0)
        return RecordFile(std::move(file), fd, size);
    if (errno == ENOENT)
        return std::nullopt;
    throw IoError::FromErrno(file, errno);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : file_(std::move(other.file_)), fd_(other.fd_), size_(other.size_)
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
        const ssize_t n = Step(FileStep::Read, [&] {
            return ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
        });
        if (n < 0)
            throw IoError::FromErrno(file_, errno);
        done += static_cast<std::size_t>(n);
        // A short read at the known size is the end: asking again would only confirm it.
        if (n == 0 || offset + done >= size_)
            break;
    }
    return done;
}

void RecordFile::ReadExactAt(std::uint64_t offset, void* buffer, std::size_t size) const
{
    if (ReadAt(offset, buffer, size) != size)
        throw IoError::PastEnd(file_);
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

void RecordFile::Close()
{
    const int fd = fd_;
    fd_ = -1;
    const int fault = InjectedFault(FileStep::Close);
    // No retry on EINTR: the descriptor is gone whatever close() answers.
    if (::close(fd) != 0 && fault == 0)
        throw IoError::FromErrno(file_, errno);
    if (fault != 0)
        throw IoError::FromErrno(file_, fault);
}

void ForEachRecordChunk(const RecordFile& file, std::size_t recordSize, const RecordChunkVisitor& visit)
{
    constexpr std::size_t chunkBytes = std::size_t{1} << 20;
    // A small file gets a buffer of its size and a record to spare, so that one read also finds
    // its end. The buffer is not cleared: only bytes just read are visited.
    const std::uint64_t spare = file.Size() / recordSize + 1;
    const std::size_t recordsPerChunk = static_cast<std::size_t>(std::min<std::uint64_t>(chunkBytes / recordSize, spare));
    const std::size_t bufferSize = recordsPerChunk * recordSize;
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(bufferSize);
    std::int64_t first = 0;
    for (;;) {
        const std::size_t got = file.ReadAt(static_cast<std::uint64_t>(first) * recordSize, buffer.get(), bufferSize);
        const std::size_t count = got / recordSize;
        if (count > 0 && !visit(buffer.get(), count, first))
            return;
        if (got < bufferSize)
            return;
        first += static_cast<std::int64_t>(count);
    }
}

std::string ReadWholeFile(const RecordFile& file)
{
    std::string content;
    // Sized by the file, one byte over to see its end in the same call: a fixed large chunk
    // would clear a megabyte of fresh memory for every read of a few settings lines.
    std::size_t chunkBytes = static_cast<std::size_t>(file.Size()) + 1;
    for (;;) {
        const std::size_t before = content.size();
        content.resize(before + chunkBytes);
        const std::size_t got = file.ReadAt(before, content.data() + before, chunkBytes);
        content.resize(before + got);
        if (got < chunkBytes)
            return content;
        chunkBytes = std::size_t{1} << 16;  // the file grew since it was measured
    }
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

void ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                 const void* content, std::size_t size)
{
    try {
        // Removed first: a leftover that is read-only could not be opened for writing.
        RemoveFile(temporary);
        RecordFile file(temporary, OpenMode::Truncate);
        file.WriteAt(0, content, size);
        file.Sync();
        file.Close();
        RenameFile(temporary, target);
    } catch (const IoError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectoryQuietly(target.parent_path());
}

}  // namespace velmo::storage
