#pragma once
// The one error type of a failed file step.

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
    // `message` is the full text shown to the user.
    IoError(std::filesystem::path file, const std::string& message);

    // The system's text for `errorNumber` (an errno value), with the file's full name.
    static IoError FromErrno(const std::filesystem::path& file, int errorNumber);
    // `reason`, the system's own text of an error that has no errno value, with the file's name.
    static IoError WithReason(const std::filesystem::path& file, const std::string& reason);
    // A read of a record at or beyond the end of the file.
    static IoError PastEnd(const std::filesystem::path& file);
    // A name that holds something other than a plain file (a FIFO, a device, a socket).
    static IoError NotRegularFile(const std::filesystem::path& file);
    // A file whose mode allows nobody to write it, which is refused even where the system would
    // allow it (to root, or by a rename over it).
    static IoError ReadOnly(const std::filesystem::path& file);
    // A symbolic link that another user made, which is never followed.
    static IoError ForeignLink(const std::filesystem::path& file);

    const std::filesystem::path& File() const noexcept { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace velmo::storage
