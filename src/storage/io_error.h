#pragma once
// The one error type of a failed file step.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmo::storage {

class IoError : public std::runtime_error {
public:
    // `message` is the full text shown to the user.
    IoError(std::filesystem::path file, const std::string& message);

    // The system's text for `errorNumber` (an errno value), with the file's full name.
    static IoError FromErrno(const std::filesystem::path& file, int errorNumber);
    // A read of a record at or beyond the end of the file.
    static IoError PastEnd(const std::filesystem::path& file);

    const std::filesystem::path& File() const noexcept { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace velmo::storage
