// A disk that fills in the middle of a range store, made with the file size limit of POSIX (a
// Linux-only test: windows_skips.txt).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <map>

#include "storage/io_error.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "storage/usage_days_fixture.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;

TEST_F(UsageDaysTest, RangeCutShortByAFullDiskResumes)
{
    // Every day a rest day: each stored travel day appends, in several large writes.
    RestOn({1, 2, 3, 4, 5, 6, 7});
    const sys_days first = 2000y / January / 1;
    const sys_days last = first + days{19999};
    constexpr rlim_t limit = 72 * 12345 + 40;  // the disk fills in the middle of a record

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit cut = saved;
    cut.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &cut);
    sys_days storedThrough{};
    EXPECT_THROW(SetUsageRange(dir, first, last, Usage::Travelled, storedThrough), IoError);
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(storedThrough, first + days{12344});
    EXPECT_EQ(Bytes(UsageFileName).size(), limit);  // a trailing piece that readers ignore
    const auto stored = Read(first, last);
    ASSERT_EQ(stored.size(), 12345u);
    EXPECT_EQ(stored.rbegin()->first, storedThrough);

    SetUsageRange(dir, storedThrough + days{1}, last, Usage::Travelled, storedThrough);
    EXPECT_EQ(storedThrough, last);
    EXPECT_EQ(Bytes(UsageFileName).size(), 72u * 20000);
    const auto all = Read(first, last);
    EXPECT_EQ(all.size(), 20000u);
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](const auto& day) { return day.second; }));
}

}  // namespace
}  // namespace velmo::storage
