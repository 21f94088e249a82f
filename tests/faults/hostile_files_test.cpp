// Data files as an unlucky user or another user leaves them: names that hold no plain file, the
// user's own links and modes, read-only files, links planted by someone else, files of any size.
// Every operation gives a clear error or does its work; none hangs, none writes where it may not.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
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
using velmo::testing::RouteBytes;

constexpr sys_days Monday = sys_days{2026y / January / 5};
const std::string Settings = "[Setting]\r\nKukan=1\r\nDDC=0\r\n";
constexpr uid_t Nobody = 65534;

// Lets the process map at most `extra` bytes more than it has now. Relative to the present size,
// so that it also holds under AddressSanitizer, which maps its shadow memory at start.
void LimitAddressSpaceGrowth(rlim_t extra)
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t limit = pages * ::sysconf(_SC_PAGESIZE) + extra;
    const rlimit memory{limit, limit};
    ::setrlimit(RLIMIT_AS, &memory);
}

bool IsRoot()
{
    return ::geteuid() == 0;
}

unsigned ModeOf(const fs::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

RouteRecord NewRoute()
{
    RouteRecord route;
    route.name = "新しい路線";
    return route;
}

// Returns: a route of the earliest format as the upgrade leaves it.
std::string Upgraded(std::string route)
{
    route.replace(172, 24, 24, '\0');
    route.replace(238, 2, 2, '\0');
    return route;
}

using Operation = std::function<void(const fs::path& dir)>;

struct NamedOperation {
    const char* name;
    const char* file;  // the file it reads or writes
    bool writes;
    Operation run;
};

void StoreRange(const fs::path& dir)
{
    sys_days storedThrough{};
    SetUsageRange(dir, Monday, Monday + days{40}, Usage::NotTravelled, storedThrough);
}

// Every operation on each file, readers and writers, as the windows call them.
const NamedOperation Operations[] = {
    {"load the settings", SettingsFileName, false, [](const fs::path& dir) { SettingsFile::Load(dir); }},
    {"write a setting", SettingsFileName, true, [](const fs::path& dir) { WriteSettingInt(dir, "Setting", "DDC", 1); }},
    {"count the routes", RouteFileName, false, [](const fs::path& dir) { RouteCount(dir); }},
    {"list the routes", RouteFileName, false, [](const fs::path& dir) { ListRoutes(dir); }},
    {"read a route", RouteFileName, false, [](const fs::path& dir) { ReadRoute(dir, 0); }},
    {"upgrade the routes", RouteFileName, true, UpgradeRouteFile},
    {"append a route", RouteFileName, true, [](const fs::path& dir) { AppendRoute(dir, NewRoute()); }},
    {"replace a route", RouteFileName, true, [](const fs::path& dir) { ReplaceRoute(dir, 0, NewRoute()); }},
    {"delete a route", RouteFileName, true, [](const fs::path& dir) { DeleteRoute(dir, 0); }},
    {"read the usage days",
     UsageFileName,
     false,
     [](const fs::path& dir) { ReadUsageRange(dir, Monday, Monday + days{30}, [](sys_days, Usage) {}); }},
    {"find a usage record", UsageFileName, false, [](const fs::path& dir) { FindUsageRecord(dir, Monday); }},
    {"toggle a day", UsageFileName, true, [](const fs::path& dir) { ToggleUsage(dir, Monday); }},
    {"set a day", UsageFileName, true, [](const fs::path& dir) { SetUsage(dir, Monday, Usage::NotTravelled); }},
    {"store a range", UsageFileName, true, StoreRange},
    {"read the special days", SpecialDayFileName, false, [](const fs::path& dir) { ReadSpecialDays(dir); }},
    {"store a special day",
     SpecialDayFileName,
     true,
     [](const fs::path& dir) { StoreSpecialDay(dir, 5, 1, "メーデー"); }},
    {"remove a special day", SpecialDayFileName, true, [](const fs::path& dir) { RemoveSpecialDay(dir, 5, 1); }},
    {"remove a special day by its place",
     SpecialDayFileName,
     true,
     [](const fs::path& dir) { RemoveSpecialDayAt(dir, 0); }},
};

// Returns: the text of the error that refuses `operation` on its file for `reason`: the settings
// writer names the file in its own words.
std::string Refusal(const NamedOperation& operation, const fs::path& dir, const std::string& reason)
{
    const fs::path file = dir / operation.file;
    if (operation.writes && operation.file == std::string(SettingsFileName))
        return file.string() + " に書き込めません";
    return reason + ": " + file.string();
}

// Returns: the error that `operation` threw, as the Japanese error box says it (the few reasons
// met here), or a note that it threw none.
std::string ErrorOf(const Operation& operation, const fs::path& dir)
{
    try {
        operation(dir);
    } catch (const IoError& error) {
        const std::string file = error.File().string();
        switch (error.Why()) {
        case IoError::Reason::NotRegularFile:
            return "通常のファイルではありません: " + file;
        case IoError::Reason::ReadOnlyFile:
            return "読み取り専用のファイルです: " + file;
        case IoError::Reason::ForeignLink:
            return "他のユーザーが作ったシンボリックリンクです: " + file;
        case IoError::Reason::InputOutput:
            return "入出力エラーが発生しました: " + file;
        case IoError::Reason::DiskFull:
            return "ディスクの空き領域が足りません: " + file;
        case IoError::Reason::CannotWrite:
            return file + " に書き込めません";
        default:
            return "reason " + std::to_string(static_cast<int>(error.Why())) + ": " + file;
        }
    }
    return "(no error)";
}

class HostileFilesTest : public test::FaultTest {};

// A FIFO blocked the opening for good; a link to /dev/zero read without end.
TEST_F(HostileFilesTest, ANameThatHoldsNoPlainFileIsAClearErrorAndNothingHangs)
{
    const std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
        {"FIFO", [](const fs::path& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const fs::path& name) { fs::create_symlink("/dev/zero", name); }},
        {"link to /dev/null", [](const fs::path& name) { fs::create_symlink("/dev/null", name); }},
    };
    for (const auto& [kind, make] : kinds) {
        for (const NamedOperation& operation : Operations) {
            Lay({});
            make(dir / operation.file);
            // A hang ends the child by its alarm, a runaway read by its memory limit.
            const int status = velmo::test::RunInChild([&] {
                ::alarm(10);
                LimitAddressSpaceGrowth(rlim_t{512} << 20);
                // The settings writer reads the file first, and fails there.
                const std::string expected = "通常のファイルではありません: " + (dir / operation.file).string();
                return ErrorOf(operation.run, dir) == expected ? 0 : 1;
            });
            EXPECT_EQ(status, 0) << operation.name << " on a " << kind;
        }
    }
}

// Settings kept in a synced folder through a link: the link stays and its target gets the content.
TEST_F(HostileFilesTest, ReplacingAFileKeepsTheUsersLinkAndWritesItsTarget)
{
    struct Case {
        const char* name;
        const char* file;
        std::string before;
        Operation run;
        std::string after;  // empty: the file is gone, its link left dangling
    };
    const Case cases[] = {
        {"settings",
         SettingsFileName,
         Settings,
         [](const fs::path& d) { WriteSettingInt(d, "Setting", "DDC", 1); },
         "[Setting]\r\nKukan=1\r\nDDC=1\r\n"},
        {"route deletion",
         RouteFileName,
         RouteBytes("A") + RouteBytes("B"),
         [](const fs::path& d) { DeleteRoute(d, 0); },
         RouteBytes("B")},
        {"upgrade", RouteFileName, RouteBytes("A", 100), UpgradeRouteFile, Upgraded(RouteBytes("A", 100))},
        {"last route deleted", RouteFileName, RouteBytes("A"), [](const fs::path& d) { DeleteRoute(d, 0); }, ""},
    };
    for (const Case& c : cases) {
        Lay({});
        const fs::path synced = dir / "synced";
        fs::create_directory(synced);
        fs::create_directory(dir / "data");
        std::ofstream(synced / c.file, std::ios::binary) << c.before;
        fs::create_symlink("../synced/" + std::string(c.file), dir / "data" / c.file);

        c.run(dir / "data");
        EXPECT_TRUE(fs::is_symlink(dir / "data" / c.file)) << c.name;
        if (c.after.empty()) {
            EXPECT_FALSE(fs::exists(synced / c.file)) << c.name;
        } else {
            std::ifstream in(synced / c.file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.after) << c.name;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(synced), {}), c.after.empty() ? 0 : 1) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data"), {}), 1) << c.name;
    }
    // A route added after the last one went is stored through the link again.
    AppendRoute(dir / "data", NewRoute());
    EXPECT_TRUE(fs::is_symlink(dir / "data" / RouteFileName));
    EXPECT_EQ(fs::file_size(dir / "synced" / RouteFileName), std::uintmax_t{RouteRecordSize});
}

// A failed first add removed the link by its name and left an empty file at its target; the
// next add then wrote a plain file beside the program.
TEST_F(HostileFilesTest, AFailedFirstAddRemovesWhatItCreatedAndKeepsTheLink)
{
    for (const auto step : {faults::FileStep::Write, faults::FileStep::Sync, faults::FileStep::Close}) {
        Lay({});
        fs::create_directory(dir / "synced");
        fs::create_symlink("synced/" + std::string(RouteFileName), dir / RouteFileName);
        faults::FailFileStep(step, 1, ENOSPC);
        EXPECT_THROW(AppendRoute(dir, NewRoute()), IoError);
        faults::FailFileStep(faults::FileStep::Any, 0, 0);
        EXPECT_TRUE(fs::is_symlink(dir / RouteFileName));
        EXPECT_FALSE(fs::exists(dir / "synced" / RouteFileName));

        AppendRoute(dir, NewRoute());
        EXPECT_TRUE(fs::is_symlink(dir / RouteFileName));
        EXPECT_EQ(fs::file_size(dir / "synced" / RouteFileName), std::uintmax_t{RouteRecordSize});
    }
}

TEST_F(HostileFilesTest, ReplacingAFileKeepsItsPermissionBits)
{
    for (const unsigned mode : {0600u, 0640u, 0664u, 0604u}) {
        Lay({{SettingsFileName, Settings}, {RouteFileName, RouteBytes("A", 100) + RouteBytes("B")}});
        ::chmod((dir / SettingsFileName).c_str(), mode);
        ::chmod((dir / RouteFileName).c_str(), mode);
        WriteSettingInt(dir, "Setting", "DDC", 1);
        EXPECT_EQ(ModeOf(dir / SettingsFileName), mode);
        UpgradeRouteFile(dir);
        EXPECT_EQ(ModeOf(dir / RouteFileName), mode);
        DeleteRoute(dir, 0);
        EXPECT_EQ(ModeOf(dir / RouteFileName), mode);
    }
}

// By the mode bits, so that root is refused as well: a rename would replace the file silently.
TEST_F(HostileFilesTest, AReadOnlyFileIsAClearErrorAndNothingIsWritten)
{
    const test::Files files = {{SettingsFileName, Settings},
                               {RouteFileName, RouteBytes("A", 100) + RouteBytes("B")},
                               {UsageFileName, std::string(72, '\0')},
                               {SpecialDayFileName, std::string(60 * 403, '\0')}};
    for (const NamedOperation& operation : Operations) {
        Lay(files);
        for (const auto& [name, bytes] : files)
            ::chmod((dir / name).c_str(), 0444);
        const std::string error = ErrorOf(operation.run, dir);
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(Bytes(name), bytes) << operation.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 4) << operation.name;
        EXPECT_EQ(error, operation.writes ? Refusal(operation, dir, "読み取り専用のファイルです") : "(no error)")
            << operation.name;
    }
}

// Another user's link under a data-file name is not followed, neither to read nor to write.
TEST_F(HostileFilesTest, ALinkThatAnotherUserPlantedIsNotFollowed)
{
    if (!IsRoot())
        GTEST_SKIP() << "only root can make a link owned by another user";
    const fs::path victim = dir / "victim";
    for (const NamedOperation& operation : Operations) {
        Lay({});
        std::ofstream(victim) << "precious";
        fs::create_symlink(victim, dir / operation.file);
        ASSERT_EQ(::lchown((dir / operation.file).c_str(), Nobody, Nobody), 0);
        EXPECT_EQ(ErrorOf(operation.run, dir),
                  "他のユーザーが作ったシンボリックリンクです: " + (dir / operation.file).string())
            << operation.name;
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious") << operation.name;
    }
}

// An operation that writes in place syncs its file once before it reports success.
TEST_F(HostileFilesTest, AnInPlaceWriteIsSyncedOnce)
{
    const test::Files files = {{RouteFileName, RouteBytes("A")},
                               {UsageFileName, std::string(72, '\0')},
                               {SpecialDayFileName, std::string(60 * 372, '\1')}};
    for (const NamedOperation& operation : Operations) {
        const std::string name = operation.name;
        // The replacements (settings, route deletion, upgrade) are synced file and folder already.
        if (!operation.writes || name == "write a setting" || name == "delete a route" || name == "upgrade the routes")
            continue;
        for (const bool fresh : {false, true}) {
            Lay(fresh ? test::Files{} : files);
            if (fresh && name != "append a route" && name != "toggle a day" && name != "store a special day")
                continue;
            faults::FailFileStep(faults::FileStep::Sync, 1, EIO);
            EXPECT_EQ(ErrorOf(operation.run, dir), "入出力エラーが発生しました: " + (dir / operation.file).string())
                << name;
            Lay(fresh ? test::Files{} : files);
            faults::FailFileStep(faults::FileStep::Sync, 2, EIO);
            EXPECT_EQ(ErrorOf(operation.run, dir), "(no error)") << name;
            faults::FailFileStep(faults::FileStep::Any, 0, 0);
        }
    }
}

// A new file or a renamed one is durable only once its folder is synced: an error there was
// swallowed and the operation shown as done. Only "this file system cannot sync a folder" is not
// an error.
TEST_F(HostileFilesTest, AFailedFolderSyncIsReportedNamingTheFolder)
{
    const test::Files files = {{SettingsFileName, Settings}, {RouteFileName, RouteBytes("A", 100) + RouteBytes("B")}};
    for (const NamedOperation& operation : Operations) {
        const std::string name = operation.name;
        const bool creates = name == "append a route" || name == "toggle a day" || name == "store a special day";
        const bool replaces = name == "write a setting" || name == "delete a route" || name == "upgrade the routes";
        if (!creates && !replaces)
            continue;
        for (const int error : {EIO, ENOSPC, EINVAL, ENOTSUP}) {
            Lay(creates ? test::Files{} : files);
            faults::FailFileStep(faults::FileStep::SyncFolder, 1, error);
            const std::string expected = error == EIO ? "入出力エラーが発生しました: " + fs::canonical(dir).string()
                                         : error == ENOSPC
                                             ? "ディスクの空き領域が足りません: " + fs::canonical(dir).string()
                                             : "(no error)";
            EXPECT_EQ(ErrorOf(operation.run, fs::canonical(dir)), expected) << name << " errno " << error;
            faults::FailFileStep(faults::FileStep::Any, 0, 0);
        }
    }
}

// A start reads record 0 of the routes, one month of usage days, the places of the special days
// and the settings: memory stays small whatever the files' sizes. Sparse files of 200 MB each,
// in a child whose address space leaves no room for one of them.
TEST_F(HostileFilesTest, StartUpReadsStayBoundedWhateverTheFileSizes)
{
    constexpr off_t Large = off_t{200} << 20;
    Lay({{RouteFileName, RouteBytes("A")},
         {SettingsFileName, Settings},
         {UsageFileName, ""},
         {SpecialDayFileName, ""}});
    for (const char* name : {RouteFileName, UsageFileName, SpecialDayFileName, SettingsFileName})
        ASSERT_EQ(::truncate((dir / name).c_str(), Large), 0);
    const int status = velmo::test::RunInChild([&] {
        LimitAddressSpaceGrowth(rlim_t{64} << 20);
        UpgradeRouteFile(dir);
        ReadRoute(dir, 0);
        ReadUsageRange(dir, Monday, Monday + days{30}, [](sys_days, Usage) {});
        ReadSpecialDays(dir);
        EXPECT_THROW(SettingsFile::Load(dir), IoError);  // too large to be settings
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace velmo::storage
