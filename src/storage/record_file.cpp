// What the record files do the same on every system.
#include "storage/record_file.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "storage/file_faults.h"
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

bool skipCommitSyncs = false;

void SkipCommitSyncs(bool skip)
{
    skipCommitSyncs = skip;
}

int InjectedFault(FileStep step)
{
    ArmedFault& fault = armed;
    if (fault.remaining <= 0 || (fault.step != FileStep::Any && fault.step != step))
        return 0;
    if (--fault.remaining != 0)
        return 0;
    if (fault.errorNumber == Crash)
        std::_Exit(CrashExitStatus);
    return fault.errorNumber;
}

}  // namespace faults

void RecordFile::ReadExactAt(std::uint64_t offset, void* buffer, std::size_t size) const
{
    if (ReadAt(offset, buffer, size) != size)
        throw IoError::PastEnd(file_);
}

void ForEachRecordChunk(const RecordFile& file, std::size_t recordSize, const RecordChunkVisitor& visit)
{
    constexpr std::size_t chunkBytes = std::size_t{1} << 20;
    // A small file gets a buffer of its size and a record to spare, so that one read also finds
    // its end. The buffer is not cleared: only bytes just read are visited.
    const std::uint64_t spare = file.Size() / recordSize + 1;
    const std::size_t recordsPerChunk =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunkBytes / recordSize, spare));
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

PendingReplacement::PendingReplacement(PendingReplacement&& other) noexcept
    : real_(std::move(other.real_)), beside_(std::move(other.beside_)), pending_(std::exchange(other.pending_, false))
{
}

void ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                 const std::function<void(RecordFile& file)>& write)
{
    PendingReplacement(target, temporary, write).PutInPlace();
}

void ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary, const void* content,
                 std::size_t size)
{
    ReplaceFile(target, temporary, [&](RecordFile& file) { file.WriteAt(0, content, size); });
}

}  // namespace velmo::storage
