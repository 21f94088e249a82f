#pragma once
// The one error type of a failed file step: why it failed and on which file. The windows word it.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmo::storage {

// Returns: `file` as UTF-8 text, on every system (a narrow string of a path is the ANSI code page
// on Windows).
std::string PathText(const std::filesystem::path& file);
// Returns: the path of UTF-8 `text`.
std::filesystem::path PathOfText(const std::string& text);

class IoError : public std::runtime_error {
public:
    enum class Reason {
        NotFound,
        AccessDenied,
        ReadOnlyFileSystem,
        DiskFull,
        QuotaExceeded,
        InputOutput,
        IsDirectory,
        NotDirectory,
        Exists,
        TooManyOpenFiles,
        TooLarge,
        NameTooLong,
        Busy,
        PastEnd,         // a read of a record at or beyond the end of the file
        NotRegularFile,  // a FIFO, a device, a socket
        ReadOnlyFile,    // a mode that allows nobody to write, refused even to root
        ForeignLink,     // a symbolic link that another user made, never followed
        CannotWrite,     // the settings file, whose writer gives no system error
        Other,           // any rarer system error: SystemText() says it
    };
    static constexpr Reason LastReason = Reason::Other;

    IoError(std::filesystem::path file, Reason reason, std::string systemText = {});

    // The reason for `errorNumber` (an errno value); a rare one keeps the C library's text.
    static IoError FromErrno(const std::filesystem::path& file, int errorNumber);
    static IoError PastEnd(const std::filesystem::path& file) { return {file, Reason::PastEnd}; }
    static IoError NotRegularFile(const std::filesystem::path& file) { return {file, Reason::NotRegularFile}; }
    static IoError ReadOnly(const std::filesystem::path& file) { return {file, Reason::ReadOnlyFile}; }
    static IoError ForeignLink(const std::filesystem::path& file) { return {file, Reason::ForeignLink}; }

    const std::filesystem::path& File() const noexcept { return file_; }
    Reason Why() const noexcept { return reason_; }
    // The system's own text, for Reason::Other.
    const std::string& SystemText() const noexcept { return systemText_; }
    // The same failure told of another file.
    IoError OnFile(const std::filesystem::path& file) const { return {file, reason_, systemText_}; }

private:
    std::filesystem::path file_;
    Reason reason_;
    std::string systemText_;
};

}  // namespace velmo::storage
