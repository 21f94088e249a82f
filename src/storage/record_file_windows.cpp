// The Windows side of the record files: wide-character names throughout, the read-only attribute
// as the file that nobody may write, and a replace that is flushed and moved with write-through.
#include <windows.h>
// The system's ReplaceFile macro would rename the function of ours.
#undef ReplaceFile

#include <algorithm>
#include <cerrno>
#include <vector>

#include "storage/file_faults.h"
#include "storage/io_error.h"
#include "storage/record_file.h"

namespace velmo::storage {

namespace {

using faults::FileStep;
using faults::InjectedFault;

HANDLE NativeHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The errno value of a Windows error, where the user meets it and a text of ours says it better;
// 0 for the rest, which keep the system's own text.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;  // another program holds the file open
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return EIO;
    default:
        return 0;
    }
}

std::string Utf8Of(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

IoError FromWindowsError(const std::filesystem::path& file, DWORD error)
{
    if (const int number = ErrnoOf(error))
        return IoError::FromErrno(file, number);
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr,
                       error,
                       0,
                       reinterpret_cast<wchar_t*>(&text),
                       0,
                       nullptr);
    std::string reason = length > 0 ? Utf8Of(text, static_cast<int>(length)) : "Windows error " + std::to_string(error);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return IoError(file, IoError::Reason::Other, reason);
}

// Throws the injected fault of `step`, when one is armed for this call.
void CheckInjected(const std::filesystem::path& file, FileStep step)
{
    if (const int fault = InjectedFault(step))
        throw IoError::FromErrno(file, fault);
}

constexpr DWORD NoAttributes = INVALID_FILE_ATTRIBUTES;

DWORD AttributesOf(const std::filesystem::path& file)
{
    return GetFileAttributesW(file.c_str());
}

bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Throws when `file` exists but may not be written: a folder, or a file with the read-only
// attribute (which a rename over it would otherwise ignore).
void CheckWritable(const std::filesystem::path& file)
{
    const DWORD attributes = AttributesOf(file);
    if (attributes == NoAttributes)
        return;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw IoError::FromErrno(file, EISDIR);
    if (attributes & FILE_ATTRIBUTE_READONLY)
        throw IoError::ReadOnly(file);
}

struct Opened {
    HANDLE handle = INVALID_HANDLE_VALUE;  // INVALID_HANDLE_VALUE: the file does not exist
    std::uint64_t size = 0;
    bool created = false;
};

// Others may read, write and rename while the file is open for one operation: the program's
// own other openings, and the rename of a replace, must not be refused by it.
constexpr DWORD Sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Opened OpenHandle(const std::filesystem::path& file, OpenMode mode)
{
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
    case OpenMode::Read:
        access = GENERIC_READ;
        break;
    case OpenMode::Update:
        break;
    case OpenMode::Create:
    case OpenMode::Truncate:
        disposition = OPEN_ALWAYS;
        break;
    case OpenMode::CreateNew:
        disposition = CREATE_NEW;
        break;
    }
    const DWORD attributes = AttributesOf(file);
    if (attributes != NoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw IoError::FromErrno(file, EISDIR);
    if (mode != OpenMode::Read && attributes != NoAttributes && (attributes & FILE_ATTRIBUTE_READONLY))
        throw mode == OpenMode::CreateNew ? IoError::FromErrno(file, EEXIST) : IoError::ReadOnly(file);
    CheckInjected(file, FileStep::Open);
    Opened opened;
    opened.handle = CreateFileW(file.c_str(), access, Sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    if (opened.handle == INVALID_HANDLE_VALUE) {
        if (IsMissing(error) && disposition == OPEN_EXISTING)
            return opened;
        throw FromWindowsError(file, error);
    }
    const auto fail = [&](const IoError& failure) {
        CloseHandle(opened.handle);
        throw failure;
    };
    if (GetFileType(opened.handle) != FILE_TYPE_DISK)
        fail(IoError::NotRegularFile(file));
    opened.created = mode == OpenMode::CreateNew || (disposition == OPEN_ALWAYS && error != ERROR_ALREADY_EXISTS);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(opened.handle, &size))
        fail(FromWindowsError(file, GetLastError()));
    opened.size = static_cast<std::uint64_t>(size.QuadPart);
    if (mode == OpenMode::Truncate) {
        opened.created = true;
        FILE_END_OF_FILE_INFO end{};
        if (opened.size > 0 && !SetFileInformationByHandle(opened.handle, FileEndOfFileInfo, &end, sizeof end))
            fail(FromWindowsError(file, GetLastError()));
        opened.size = 0;
    }
    return opened;
}

OVERLAPPED At(std::uint64_t offset)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

// Renames `from` over `to` with the semantics of POSIX (Windows 10 1709 and later, NTFS): the
// name moves over a file that is still open, as the program's own reading of the old content is
// while it writes the new one. A handle of another program that forbids deletion still stops it.
// Returns: 0, or the Windows error.
DWORD RenameOverOpenFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const HANDLE handle = CreateFileW(from.c_str(),
                                      DELETE | SYNCHRONIZE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr,
                                      OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError();
    const std::wstring& name = to.native();
    const std::size_t size = sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(size, 0);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    constexpr DWORD ReplaceIfExists = 0x1, PosixSemantics = 0x2;
    *reinterpret_cast<DWORD*>(buffer.data()) = ReplaceIfExists | PosixSemantics;  // the Flags of the Ex form
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    constexpr auto FileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
    const BOOL renamed = SetFileInformationByHandle(handle, FileRenameInfoEx, info, static_cast<DWORD>(size));
    const DWORD error = renamed ? 0 : GetLastError();
    if (renamed)
        FlushFileBuffers(handle);
    CloseHandle(handle);
    return error;
}

// At most this much per call: ReadFile and WriteFile count in 32 bits.
constexpr std::size_t MaxPerCall = std::size_t{1} << 30;

}  // namespace

RecordFile::RecordFile(std::filesystem::path file, OpenMode mode, unsigned) : file_(std::move(file))
{
    const Opened opened = OpenHandle(file_, mode);
    if (opened.handle == INVALID_HANDLE_VALUE)
        throw IoError::FromErrno(file_, ENOENT);
    fd_ = reinterpret_cast<std::intptr_t>(opened.handle);
    size_ = opened.size;
    created_ = opened.created;
}

RecordFile::RecordFile(std::filesystem::path file, std::intptr_t handle, std::uint64_t size)
    : file_(std::move(file)), fd_(handle), size_(size)
{
}

std::optional<RecordFile> RecordFile::OpenIfExists(std::filesystem::path file, OpenMode mode)
{
    const Opened opened = OpenHandle(file, mode);
    if (opened.handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    RecordFile result(std::move(file), reinterpret_cast<std::intptr_t>(opened.handle), opened.size);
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
    if (fd_ != -1)
        CloseHandle(NativeHandle(fd_));
}

std::size_t RecordFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        CheckInjected(file_, FileStep::Read);
        OVERLAPPED at = At(offset + done);
        DWORD got = 0;
        const DWORD asked = static_cast<DWORD>(std::min(size - done, MaxPerCall));
        if (!ReadFile(NativeHandle(fd_), bytes + done, asked, &got, &at)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            throw FromWindowsError(file_, error);
        }
        done += got;
        if (got == 0 || offset + done >= size_)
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
        CheckInjected(file_, FileStep::Write);
        OVERLAPPED at = At(offset + done);
        DWORD put = 0;
        const DWORD asked = static_cast<DWORD>(std::min(size - done, MaxPerCall));
        if (!WriteFile(NativeHandle(fd_), bytes + done, asked, &put, &at))
            throw FromWindowsError(file_, GetLastError());
        if (put == 0)
            throw IoError::FromErrno(file_, EIO);
        done += put;
        size_ = std::max(size_, offset + done);
        if (written)
            *written = done;
    }
}

void RecordFile::Sync()
{
    CheckInjected(file_, FileStep::Sync);
    if (!FlushFileBuffers(NativeHandle(fd_)))
        throw FromWindowsError(file_, GetLastError());
}

void RecordFile::Commit()
{
    // A folder cannot be flushed on Windows; the file's own flush carries its new entry on NTFS.
    if (!faults::skipCommitSyncs)
        Sync();
}

void RecordFile::Resize(std::uint64_t size)
{
    CheckInjected(file_, FileStep::Write);
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(NativeHandle(fd_), FileEndOfFileInfo, &end, sizeof end))
        throw FromWindowsError(file_, GetLastError());
    size_ = size;
}

void RecordFile::SetPermissions(unsigned)
{
    // Windows files carry no mode bits; the read-only attribute is left as it is.
}

void RecordFile::Close()
{
    const HANDLE handle = NativeHandle(fd_);
    fd_ = -1;
    const int fault = InjectedFault(FileStep::Close);
    if (!CloseHandle(handle) && fault == 0)
        throw FromWindowsError(file_, GetLastError());
    if (fault != 0)
        throw IoError::FromErrno(file_, fault);
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    CheckInjected(from, FileStep::Rename);
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw FromWindowsError(from, GetLastError());
}

void RemoveFile(const std::filesystem::path& file)
{
    CheckInjected(file, FileStep::Remove);
    if (!DeleteFileW(file.c_str()) && !IsMissing(GetLastError()))
        throw FromWindowsError(file, GetLastError());
}

bool FileExists(const std::filesystem::path& file)
{
    return AttributesOf(file) != NoAttributes;
}

std::filesystem::path LinkTarget(const std::filesystem::path& file)
{
    // Windows links need rights that users rarely have; a name is taken as it stands.
    return file;
}

void RemoveCreatedFile(const std::filesystem::path& file) noexcept
{
    DeleteFileW(file.c_str());
}

PendingReplacement::PendingReplacement(const std::filesystem::path& target, const std::filesystem::path& temporary,
                                       const std::function<void(RecordFile& file)>& write)
    : real_(target)
{
    CheckWritable(target);
    beside_ = target.parent_path() / temporary.filename();
    try {
        RemoveFile(beside_);
        RecordFile file(beside_, OpenMode::CreateNew);
        write(file);
        file.Sync();
        file.Close();
    } catch (const IoError&) {
        DeleteFileW(beside_.c_str());
        throw;
    }
}

PendingReplacement::~PendingReplacement()
{
    if (pending_)
        DeleteFileW(beside_.c_str());
}

void PendingReplacement::PutInPlace()
{
    CheckInjected(beside_, FileStep::Rename);
    if (!MoveFileExW(beside_.c_str(), real_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        if ((error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) &&
            RenameOverOpenFile(beside_, real_) == 0) {
            pending_ = false;
            return;
        }
        // Denied on a file that may be written: another program holds it open without
        // letting it be replaced. The old content stays; the new one goes with the temporary.
        throw FromWindowsError(real_, error == ERROR_ACCESS_DENIED ? ERROR_SHARING_VIOLATION : error);
    }
    pending_ = false;
}

void RemoveLinkedFile(const std::filesystem::path& target)
{
    CheckWritable(target);
    RemoveFile(target);
}

}  // namespace velmo::storage
