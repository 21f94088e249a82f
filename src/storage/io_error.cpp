#include "storage/io_error.h"

#include <cerrno>
#include <system_error>

namespace velmo::storage {

namespace {

using Reason = IoError::Reason;

// The errors a user meets; anything rarer is Reason::Other with the C library's text.
Reason ReasonOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return Reason::NotFound;
    case EACCES:
    case EPERM:
        return Reason::AccessDenied;
    case EROFS:
        return Reason::ReadOnlyFileSystem;
    case ENOSPC:
        return Reason::DiskFull;
#ifdef EDQUOT  // not every C library has quotas
    case EDQUOT:
        return Reason::QuotaExceeded;
#endif
    case EIO:
        return Reason::InputOutput;
    case EISDIR:
        return Reason::IsDirectory;
    case ENOTDIR:
        return Reason::NotDirectory;
    case EEXIST:
        return Reason::Exists;
    case EMFILE:
    case ENFILE:
        return Reason::TooManyOpenFiles;
    case EFBIG:
        return Reason::TooLarge;
    case ENAMETOOLONG:
        return Reason::NameTooLong;
    case EBUSY:
    case ETXTBSY:
        return Reason::Busy;
    default:
        return Reason::Other;
    }
}

}  // namespace

std::string PathText(const std::filesystem::path& file)
{
    const std::u8string text = file.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path PathOfText(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// what() is for a log or a debugger: the file and the reason's number, in no one's language.
IoError::IoError(std::filesystem::path file, Reason reason, std::string systemText)
    : std::runtime_error("file error " + std::to_string(static_cast<int>(reason)) + " on " + PathText(file) +
                         (systemText.empty() ? "" : " (" + systemText + ")")),
      file_(std::move(file)),
      reason_(reason),
      systemText_(std::move(systemText))
{
}

IoError IoError::FromErrno(const std::filesystem::path& file, int errorNumber)
{
    const Reason reason = ReasonOf(errorNumber);
    return {file, reason, reason == Reason::Other ? std::generic_category().message(errorNumber) : std::string()};
}

}  // namespace velmo::storage
