// A full disk or a read-only data directory during each write operation: a clear error that names
// the file, nothing stored half, and the next operation works as if nothing had happened.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>

#include "faults/child_process.h"
#include "storage/io_error.h"
#include "storage/record_file.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/temp_dir.h"

namespace velmo::storage {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // name -> bytes

std::string Route(const std::string& name, std::int16_t version = RouteFileVersion)
{
    RouteRecord route;
    route.version = version;
    route.name = name;
    route.fare = 200;
    auto bytes = EncodeRoute(route);
    if (version != RouteFileVersion)
        bytes[238] = 1;  // a field of the old format, cleared by the upgrade
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

RouteRecord NewRoute()
{
    RouteRecord route;
    route.name = "新しい路線";
    route.fare = 150;
    return route;
}

const std::string Settings = "[Setting]\r\nKukan=1\r\nDDC=0\r\n[Holiday]\r\n1=1\r\n";

struct WriteCase {
    const char* name;
    Files before;
    const char* file;  // the file that the error must name (or its temporary)
    std::function<void(const fs::path&)> operation;
};

const WriteCase Cases[] = {
    {"append a route", {{RouteFileName, Route("A")}}, RouteFileName,
     [](const fs::path& dir) { AppendRoute(dir, NewRoute()); }},
    {"append the first route", {}, RouteFileName, [](const fs::path& dir) { AppendRoute(dir, NewRoute()); }},
    {"replace a route", {{RouteFileName, Route("A") + Route("B")}}, RouteFileName,
     [](const fs::path& dir) { ReplaceRoute(dir, 1, NewRoute()); }},
    {"delete a route", {{RouteFileName, Route("A") + Route("B")}}, RouteFileName,
     [](const fs::path& dir) { DeleteRoute(dir, 0); }},
    {"upgrade the route file", {{RouteFileName, Route("A", 100) + Route("B", 100)}}, RouteFileName,
     UpgradeRouteFile},
    {"one setting", {{SettingsFileName, Settings}}, SettingsFileName,
     [](const fs::path& dir) { WriteSettingInt(dir, "Setting", "DDC", 1); }},
    {"the first setting", {}, SettingsFileName,
     [](const fs::path& dir) { WriteSettingInt(dir, "Setting", "DDC", 1); }},
    {"rest days", {{SettingsFileName, Settings}}, SettingsFileName,
     [](const fs::path& dir) { WriteRestDayFlags(dir, {false, false, false, false, false, false, true, true}); }},
};

class WriteFailureTest : public test::TempDirTest {
protected:
    void Lay(const Files& files)
    {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
        fs::create_directory(dir);
        for (const auto& [name, bytes] : files)
            Put(name, bytes);
    }

    Files Stored() const
    {
        Files files;
        for (const auto& entry : fs::directory_iterator(dir))
            files[entry.path().filename().string()] = Bytes(entry.path().filename().string());
        return files;
    }

    // Returns: whether the error names the data file, or the temporary file written in its
    // place, and shows that name to the user.
    bool NamesTheFile(const IoError& error, const WriteCase& c) const
    {
        const std::string named = error.File().string();
        const std::string file = (dir / c.file).string();
        const bool temporary = error.File().parent_path() == dir && named.ends_with("$$$");
        return (named == file || temporary) &&
               std::string(error.what()).find(named) != std::string::npos;
    }
};

TEST_F(WriteFailureTest, FullDiskAtAnyWriteStoresNothing)
{
    for (const WriteCase& c : Cases) {
        SCOPED_TRACE(c.name);
        Lay(c.before);
        c.operation(dir);
        const Files after = Stored();

        bool failed = true;
        for (int nth = 1; failed && nth < 100; ++nth) {
            SCOPED_TRACE("disk full at write " + std::to_string(nth));
            Lay(c.before);
            faults::FailFileStep(faults::FileStep::Write, nth, ENOSPC);
            try {
                c.operation(dir);
                failed = false;
            } catch (const IoError& error) {
                EXPECT_TRUE(NamesTheFile(error, c)) << error.what();
                EXPECT_EQ(Stored(), c.before);
                c.operation(dir);  // space again: it works as if nothing had happened
                EXPECT_EQ(Stored(), after);
            }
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
        for (const auto& [name, bytes] : c.before)
            fs::permissions(dir / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

        // Root writes anywhere: the operation runs as nobody, to whom the directory is read-only.
        std::string message;
        const int status = velmo::test::RunInChild([&] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 3;
            try {
                c.operation(dir);
            } catch (const IoError& error) {
                return NamesTheFile(error, c) ? 0 : 4;
            }
            return 5;
        });
        EXPECT_EQ(status, 0) << "3: could not drop root, 4: the error named another file, 5: no error";
        EXPECT_EQ(Stored(), c.before);
    }
}

}  // namespace
}  // namespace velmo::storage
