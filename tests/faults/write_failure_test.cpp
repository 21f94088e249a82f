// A full disk or a read-only data directory during each write operation: a clear error that names
// the file, nothing stored half, and the next operation works as if nothing had happened.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "faults/child_process.h"
#include "faults/fault_test.h"
#include "storage/io_error.h"
#include "storage/record_file.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"

namespace velmo::storage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using test::Files;
using velmo::testing::RouteBytes;

RouteRecord NewRoute()
{
    RouteRecord route;
    route.name = "新しい路線";
    route.fare = 150;
    return route;
}

// Files as the program's own writers leave them, made once in a scratch directory.
Files Made(const std::function<void(const fs::path&)>& write)
{
    // The process id keeps test processes that run at the same time apart; the removal clears what
    // an interrupted one with the same id left.
    const fs::path scratch = fs::temp_directory_path() / ("velmo-made-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directory(scratch);
    write(scratch);
    Files files;
    for (const auto& entry : fs::directory_iterator(scratch)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The empty braces are the end-of-stream iterator. Stream-buffer iterators skip no white
        // space, so the bytes arrive unchanged.
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    fs::remove_all(scratch);
    return files;
}

constexpr sys_days Monday = sys_days{2026y / January / 5};
// DDC is 0 and rest-day keys 1 and 7 are set, so writing DDC as 1, or the flags for keys 7 and 8,
// changes the file.
const std::string Settings = "[Setting]\r\nKukan=1\r\nDDC=0\r\n[Holiday]\r\n1=1\r\n7=1\r\n";

// Monday is toggled once and Tuesday twice; the days from Wednesday on have no record, which some
// cases rely on. These constants must stand above Cases, which copies them while globals are
// initialised in order of definition.
const Files UsageDays = Made([](const fs::path& dir) {
    ToggleUsage(dir, Monday);
    ToggleUsage(dir, Monday + days{1});
    ToggleUsage(dir, Monday + days{1});
});
const Files SpecialDays = Made([](const fs::path& dir) {
    StoreSpecialDay(dir, 5, 1, "メーデー");
    StoreSpecialDay(dir, 12, 28, "仕事納め");
});

// The operation has to change what View sees: the full-disk test stops at a case whose views
// before and after are equal.
struct WriteCase {
    const char* name;
    Files before;
    const char* file;  // the file that the error must name (or its temporary)
    std::function<void(const fs::path&)> operation;
};

// Monday 12 to Friday 16 January, five days without a record in UsageDays. The value of
// storedThrough is not looked at.
void StoreRange(const fs::path& dir)
{
    sys_days storedThrough{};
    SetUsageRange(dir, Monday + days{7}, Monday + days{11}, Usage::NotTravelled, storedThrough);
}

const WriteCase Cases[] = {
    {"append a route",
     {{RouteFileName, RouteBytes("A")}},
     RouteFileName,
     [](const fs::path& dir) { AppendRoute(dir, NewRoute()); }},
    {"append the first route", {}, RouteFileName, [](const fs::path& dir) { AppendRoute(dir, NewRoute()); }},
    {"replace a route",
     {{RouteFileName, RouteBytes("A") + RouteBytes("B")}},
     RouteFileName,
     [](const fs::path& dir) { ReplaceRoute(dir, 1, NewRoute()); }},
    {"delete a route",
     {{RouteFileName, RouteBytes("A") + RouteBytes("B")}},
     RouteFileName,
     [](const fs::path& dir) { DeleteRoute(dir, 0); }},
    {"upgrade the route file",
     {{RouteFileName, RouteBytes("A", 100) + RouteBytes("B", 100)}},
     RouteFileName,
     UpgradeRouteFile},
    {"one setting",
     {{SettingsFileName, Settings}},
     SettingsFileName,
     [](const fs::path& dir) { WriteSettingInt(dir, "Setting", "DDC", 1); }},
    {"the first setting", {}, SettingsFileName, [](const fs::path& dir) { WriteSettingInt(dir, "Setting", "DDC", 1); }},
    {"rest days",
     {{SettingsFileName, Settings}},
     SettingsFileName,
     [](const fs::path& dir) {
         WriteRestDayFlags(dir, {false, false, false, false, false, false, true, true});
     }},
    {"toggle a day without a record",
     UsageDays,
     UsageFileName,
     [](const fs::path& dir) { ToggleUsage(dir, Monday + days{2}); }},
    {"toggle a day with a record", UsageDays, UsageFileName, [](const fs::path& dir) { ToggleUsage(dir, Monday); }},
    {"toggle the first day", {}, UsageFileName, [](const fs::path& dir) { ToggleUsage(dir, Monday); }},
    {"set a day",
     UsageDays,
     UsageFileName,
     [](const fs::path& dir) { SetUsage(dir, Monday + days{3}, Usage::NotTravelled); }},
    {"set a day with a record",
     UsageDays,
     UsageFileName,
     [](const fs::path& dir) { SetUsage(dir, Monday, Usage::Travelled); }},
    {"store a range", UsageDays, UsageFileName, StoreRange},
    {"store the first special day",
     {},
     SpecialDayFileName,
     [](const fs::path& dir) { StoreSpecialDay(dir, 1, 5, "仕事始め"); }},
    {"store a special day",
     SpecialDays,
     SpecialDayFileName,
     [](const fs::path& dir) { StoreSpecialDay(dir, 12, 31, "大晦日"); }},
    {"remove a special day", SpecialDays, SpecialDayFileName, [](const fs::path& dir) { RemoveSpecialDay(dir, 5, 1); }},
};

// What the program makes of a data directory: the route and settings files byte for byte, the
// usage days and special days as their readers see them.
struct View {
    Files files;
    // The flag tells whether the day counts as travel. Two usages that both count as travel look
    // alike here, so a case must not change that alone.
    std::vector<std::pair<sys_days, bool>> usage;
    std::vector<std::tuple<int, int, std::string>> specialDays;
    friend bool operator==(const View&, const View&) = default;
};

class WriteFailureTest : public test::FaultTest {
protected:
    View Seen() const
    {
        View view;
        view.files = RoutesAndSettings();
        // The range runs from year 1 to year 9999, so that a stray record with a wrong date shows
        // up too.
        ReadUsageRange(dir, sys_days{1y / 1 / 1}, sys_days{9999y / 12 / 31}, [&](sys_days day, Usage usage) {
            view.usage.emplace_back(day, IsTravel(usage));
        });
        for (const SpecialDayRecord& record : ReadSpecialDays(dir))
            view.specialDays.emplace_back(record.month, record.day, record.name);
        return view;
    }

    View SeenIn(const Files& files)
    {
        Lay(files);
        return Seen();
    }

    // Returns: whether every record file of `before` still holds its bytes (appended records
    // aside) and no temporary file is left.
    bool RecordsKept(const Files& before) const
    {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().ends_with("$$$"))
                return false;
        // Comparing a prefix leaves room for appended records. A file that became shorter gives a
        // shorter prefix, which differs from the old bytes instead of throwing.
        for (const auto& [name, bytes] : before)
            if (!Exists(name) || Bytes(name).substr(0, bytes.size()) != bytes)
                return false;
        return true;
    }

    // Returns: whether the error names the data file, or the temporary file written in its
    // place, as the file the error box shows.
    bool NamesTheFile(const IoError& error, const WriteCase& c) const
    {
        const std::string named = error.File().string();
        const bool temporary = error.File().parent_path() == dir && named.ends_with("$$$");
        return named == (dir / c.file).string() || temporary;
    }
};

// A first run with space on the disk gives the view to expect after success. Then write 1 fails,
// then write 2, and so on until the operation ends without an error: one with three writes fails
// in rounds 1 to 3 and completes in round 4. No case has to state its number of writes.
TEST_F(WriteFailureTest, FullDiskAtAnyWriteStoresNothing)
{
    for (const WriteCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const View before = SeenIn(c.before);
        c.operation(dir);
        const View after = Seen();
        ASSERT_NE(after, before);

        bool failed = true;
        for (int nth = 1; failed && nth < 100; ++nth) {
            SCOPED_TRACE("disk full at write " + std::to_string(nth));
            // The retry in the round before changed the files, so they are laid afresh, and before
            // the fault is set, since laying them is writing too.
            Lay(c.before);
            faults::FailFileStep(faults::FileStep::Write, nth, ENOSPC);
            try {
                c.operation(dir);
                failed = false;
            } catch (const IoError& error) {
                EXPECT_TRUE(NamesTheFile(error, c)) << error.what();
                EXPECT_EQ(Seen(), before);
                EXPECT_TRUE(RecordsKept(c.before));
                // The fault is still set during this retry, which relies on its striking at the
                // nth write alone, already past.
                c.operation(dir);  // space again: it works as if nothing had happened
                EXPECT_EQ(Seen(), after);
            }
            // Clears a fault that the last round did not reach; otherwise it could strike while
            // the next case's files are laid.
            faults::FailFileStep(faults::FileStep::Any, 0, 0);
        }
        EXPECT_FALSE(failed);
    }
}

TEST_F(WriteFailureTest, ReadOnlyDirectoryIsAClearErrorAndChangesNothing)
{
    for (const WriteCase& c : Cases) {
        SCOPED_TRACE(c.name);
        Lay(c.before);
        const View before = Seen();
        for (const auto& [name, bytes] : c.before)
            fs::permissions(dir / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The execute bits stay: without them the child could not open files by name and would
        // fail before it tried to write.
        fs::permissions(dir,
                        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);

        // Root writes anywhere: the operation runs as nobody, to whom the directory is read-only.
        const int status = velmo::test::RunInChild([&] {
            // The group goes first, because a process that has given up root may no longer change
            // it. The drop cannot be undone, hence the child: the parent still has to lay the next
            // case's files.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 3;
            try {
                c.operation(dir);
            } catch (const IoError& error) {
                // The result leaves the child as its exit status, since a failed expectation there
                // would not reach the parent's test report.
                return NamesTheFile(error, c) ? 0 : 4;
            }
            return 5;
        });
        EXPECT_EQ(status, 0) << "3: could not drop root, 4: the error named another file, 5: no error";
        EXPECT_EQ(Seen(), before);
        EXPECT_TRUE(RecordsKept(c.before));
    }
}

}  // namespace
}  // namespace velmo::storage
