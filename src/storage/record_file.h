#pragma once
// The one road from the stored formats to the disk: the system's calls (POSIX, or Windows in
// record_file_windows.cpp), each checked, each failure thrown as IoError with the file's full
// name and the system's text.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velmo::storage {

// Every mode refuses what is not a plain file (IoError::NotRegularFile; EISDIR for a folder) and
// a symbolic link made by another user (IoError::ForeignLink); the user's own links are followed.
// Opening never blocks, whatever the name holds. The modes that write refuse a file whose mode
// allows nobody to write it (IoError::ReadOnly), also to root.
enum class OpenMode {
    Read,       // an existing file, for reading
    Update,     // an existing file, for reading and writing
    Create,     // reading and writing; created when missing, content kept
    Truncate,   // writing; created when missing, emptied when present
    CreateNew,  // writing; a new file, created 0600 unless told otherwise; any existing name is an error
};

class RecordFile {
public:
    // `permissions` are those of a file that this opening creates (before the umask).
    RecordFile(std::filesystem::path file, OpenMode mode, unsigned permissions = 0);
    // Returns: the open file, or nothing when it does not exist.
    static std::optional<RecordFile> OpenIfExists(std::filesystem::path file, OpenMode mode);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&&) = delete;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    // Closes unchecked: reached without Close() only on the way out of an error.
    ~RecordFile();

    const std::filesystem::path& Path() const { return file_; }
    // Returns: the size measured at the opening, grown by this object's writes. A file is held
    // open for one operation only, in the one copy of the program, so nothing else changes it.
    std::uint64_t Size() const { return size_; }

    // Returns: the bytes read; fewer than `size` only where the file ends.
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;
    // Throws IoError::PastEnd when the file ends before `size` bytes.
    void ReadExactAt(std::uint64_t offset, void* buffer, std::size_t size) const;
    // `written`, when given, tells how many bytes reached the file, also when IoError is thrown.
    void WriteAt(std::uint64_t offset, const void* data, std::size_t size, std::size_t* written = nullptr);
    void Sync();
    // Makes an operation's writes survive a power cut: syncs the file and, when this opening
    // created it, the folder that holds it. Once per operation, before it reports success.
    void Commit();
    // Cuts or extends the file to `size` bytes.
    void Resize(std::uint64_t size);
    void SetPermissions(unsigned mode);
    void Close();

    // Whether this opening created the file.
    bool Created() const { return created_; }

private:
    RecordFile(std::filesystem::path file, std::intptr_t handle, std::uint64_t size);

    std::filesystem::path file_;
    std::intptr_t fd_ = -1;  // a descriptor; on Windows a HANDLE
    std::uint64_t size_ = 0;
    bool created_ = false;
};

// Reads the whole records of `file` in order, a large chunk per system call, and calls
// visit(records, count, firstRecordNumber) per chunk until it returns false. A trailing piece
// shorter than a record is never visited.
using RecordChunkVisitor = std::function<bool(const unsigned char* records, std::size_t count, std::int64_t first)>;
void ForEachRecordChunk(const RecordFile& file, std::size_t recordSize, const RecordChunkVisitor& visit);

// Returns: every byte of the file.
std::string ReadWholeFile(const RecordFile& file);

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A missing file is not an error.
void RemoveFile(const std::filesystem::path& file);
bool FileExists(const std::filesystem::path& file);
// Takes back a file that an opening of `file` created, on the way out of an error: the file at
// the end of the user's links goes, never a link. Unchecked, as the error is what is reported.
void RemoveCreatedFile(const std::filesystem::path& file) noexcept;

// Returns: the file that `file` names once the user's own symbolic links at its end are followed
// (the name itself when it is no link); it need not exist. Throws IoError::ForeignLink on a link
// that another user made.
std::filesystem::path LinkTarget(const std::filesystem::path& file);

// Writes a new content through `write` into a file named like `temporary` in the folder of
// `target`'s link target, syncs it and renames it over that target, so that a symbolic link
// stays and points to the new content. The new file keeps the old one's permission bits. A
// read-only target is refused before anything is written; a failure at any step leaves the
// target as it was and removes the temporary file. A file left under the temporary name by an
// earlier crash is replaced.
void ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                 const std::function<void(RecordFile& file)>& write);
void ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary, const void* content,
                 std::size_t size);

// ReplaceFile in two steps, so that two files change together or neither does: the new content
// is written and synced beside its target at construction (throws IoError, target untouched),
// and put in its place only by PutInPlace. Dropped without it, the temporary file is removed.
class PendingReplacement {
public:
    PendingReplacement(const std::filesystem::path& target, const std::filesystem::path& temporary,
                       const std::function<void(RecordFile& file)>& write);
    PendingReplacement(PendingReplacement&& other) noexcept;
    PendingReplacement& operator=(PendingReplacement&&) = delete;
    ~PendingReplacement();

    // Renames the new content over the target and syncs the folder. Throws IoError.
    void PutInPlace();

private:
    std::filesystem::path real_;
    std::filesystem::path beside_;
    bool pending_ = true;
};
// Removes the file that `target` names; a symbolic link of the user's stays, so that the next
// file of that name is created at its target. A read-only file is refused.
void RemoveLinkedFile(const std::filesystem::path& target);

namespace faults {

// SyncFolder: the sync of a folder after a file in it was created or renamed.
enum class FileStep { Any, Open, Read, Write, Sync, SyncFolder, Close, Rename, Remove };

// Fault injection for tests, process-wide: the `nth` coming call of `step` (1 = the next one,
// Any counts every step) fails with `errorNumber` instead of reaching the system, once.
// nth = 0 disarms it.
void FailFileStep(FileStep step, int nth, int errorNumber);

// An errorNumber for FailFileStep that ends the process at that step instead, at once and with
// the exit status CrashExitStatus, leaving the files as a program killed there would.
inline constexpr int Crash = -1;
inline constexpr int CrashExitStatus = 86;

// For measuring what durability costs: RecordFile::Commit skips its syncs while this is set.
void SkipCommitSyncs(bool skip);

}  // namespace faults

}  // namespace velmo::storage
