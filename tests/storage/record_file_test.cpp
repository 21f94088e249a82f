/*
 * Checks how file errors are described, how records are read in chunks and how a file is replaced
 * whole. The file tests work in the temporary directory of TempDirTest, and those that write
 * compare the bytes left there. Failures come from FailFileStep, which arms one fault for the nth
 * step of a kind: it must be armed before the call that is to fail, and it is spent once it has
 * struck.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "storage/io_error.h"
#include "storage/record_file.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using velmo::testing::TempDirTest;

TEST(IoError, NamesTheFileAndTheReason)
{
    using enum IoError::Reason;
    const std::filesystem::path file = "/data/Day.dat";
    const std::pair<int, IoError::Reason> cases[] = {
        {ENOENT, NotFound},
        {EACCES, AccessDenied},
        {EPERM, AccessDenied},
        {EROFS, ReadOnlyFileSystem},
        {ENOSPC, DiskFull},
        {EDQUOT, QuotaExceeded},
        {EIO, InputOutput},
        {EISDIR, IsDirectory},
        {ENOTDIR, NotDirectory},
        {EEXIST, Exists},
        {EMFILE, TooManyOpenFiles},
        {ENFILE, TooManyOpenFiles},
        {EFBIG, TooLarge},
        {ENAMETOOLONG, NameTooLong},
        {EBUSY, Busy},
        {ETXTBSY, Busy},
    };
    for (const auto& [number, reason] : cases) {
        const IoError error = IoError::FromErrno(file, number);
        EXPECT_EQ(error.Why(), reason) << number;
        EXPECT_EQ(error.File(), file);
        EXPECT_EQ(error.SystemText(), "") << number;
    }
    // Rarer errors keep the system's own text.
    const IoError rare = IoError::FromErrno(file, EXDEV);
    EXPECT_EQ(rare.Why(), Other);
    EXPECT_EQ(rare.SystemText(), std::generic_category().message(EXDEV));
    EXPECT_EQ(rare.OnFile("/data/b").File(), "/data/b");
    EXPECT_EQ(rare.OnFile("/data/b").SystemText(), rare.SystemText());
}

class RecordFileTest : public TempDirTest {};

TEST_F(RecordFileTest, MissingFileIsNothingOnlyWhereAsked)
{
    EXPECT_FALSE(RecordFile::OpenIfExists(dir / "Day.dat", OpenMode::Read));
    try {
        RecordFile file(dir / "Day.dat", OpenMode::Read);
        FAIL();
    } catch (const IoError& error) {
        EXPECT_EQ(error.Why(), IoError::Reason::NotFound);
        EXPECT_EQ(error.File(), dir / "Day.dat");
    }
    // A directory in the file's place is there but cannot be read as a file, so OpenIfExists
    // throws here instead of giving its empty result.
    std::filesystem::create_directory(dir / "Velmo.dat");
    EXPECT_THROW(RecordFile::OpenIfExists(dir / "Velmo.dat", OpenMode::Read), IoError);
}

TEST_F(RecordFileTest, ReadsChunksOfWholeRecordsOnly)
{
    constexpr std::size_t recordSize = 72;
    // 2^20 / 72 is 14563 whole records, so this makes 29131. The three chunks expected below fit
    // two of 14563 records and one of 5. The 30 bytes added after the records are no whole record
    // and must not be handed out.
    const std::size_t records = (std::size_t{1} << 20) / recordSize * 2 + 5;  // a bit over two chunks
    std::string content(records * recordSize + 30, '\0');
    // 14563 leaves 5 when divided by 251, so a chunk delivered twice or from the wrong place would
    // show other first bytes.
    for (std::size_t i = 0; i < records; ++i)
        content[i * recordSize] = static_cast<char>(i % 251);
    Put("Day.dat", content);

    RecordFile file(dir / "Day.dat", OpenMode::Read);
    std::size_t seen = 0;
    int chunks = 0;
    ForEachRecordChunk(file, recordSize, [&](const unsigned char* bytes, std::size_t count, std::int64_t first) {
        EXPECT_EQ(static_cast<std::size_t>(first), seen);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(bytes[i * recordSize], (seen + i) % 251);
        seen += count;
        ++chunks;
        return true;
    });
    EXPECT_EQ(seen, records);
    EXPECT_EQ(chunks, 3);
    unsigned char record[recordSize];
    // Only 30 bytes are left at this offset; a read of 72 must throw rather than return a part.
    EXPECT_THROW(file.ReadExactAt(records * recordSize, record, recordSize), IoError);
}

TEST_F(RecordFileTest, InjectedFaultHitsTheNthStepOnce)
{
    RecordFile file(dir / "x", OpenMode::Create);
    faults::FailFileStep(faults::FileStep::Write, 2, ENOSPC);
    file.WriteAt(0, "a", 1);
    try {
        file.WriteAt(1, "b", 1);
        FAIL();
    } catch (const IoError& error) {
        EXPECT_EQ(error.Why(), IoError::Reason::DiskFull);
        EXPECT_EQ(error.File(), dir / "x");
    }
    // The fault is spent, so the same write now succeeds and fills byte 1.
    file.WriteAt(1, "c", 1);
    file.Close();
    EXPECT_EQ(Bytes("x"), "ac");
}

TEST_F(RecordFileTest, ReplaceKeepsTheOldFileWhenAnyStepFails)
{
    Put("Velmo.dat", "old");
    Put("Velmo.$$$", "leftover from a crash");
    for (const auto step : {faults::FileStep::Open,
                            faults::FileStep::Write,
                            faults::FileStep::Sync,
                            faults::FileStep::Close,
                            faults::FileStep::Rename}) {
        // Only the first round meets the leftover; it must be gone afterwards although that round
        // fails too.
        faults::FailFileStep(step, 1, EIO);
        EXPECT_THROW(ReplaceFile(dir / "Velmo.dat", dir / "Velmo.$$$", "new", 3), IoError);
        EXPECT_EQ(Bytes("Velmo.dat"), "old");
        EXPECT_FALSE(Exists("Velmo.$$$"));
    }
    ReplaceFile(dir / "Velmo.dat", dir / "Velmo.$$$", "new", 3);
    EXPECT_EQ(Bytes("Velmo.dat"), "new");
    EXPECT_FALSE(Exists("Velmo.$$$"));
}

}  // namespace
}  // namespace velmo::storage
