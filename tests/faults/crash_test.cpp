// A program killed at any file step of a route deletion, of the route-file upgrade or of a
// settings write: afterwards every route and every setting is still in Velmo.dat or Velmo.ini,
// and the next run of the same operation finishes the job.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "faults/child_process.h"
#include "faults/fault_test.h"
#include "storage/record_file.h"
#include "storage/routes.h"
#include "storage/settings.h"

namespace velmo::storage {
namespace {

namespace fs = std::filesystem;
using test::Files;
using velmo::testing::RouteBytes;

const std::string SettingsBefore =
    "[Version]\r\nNo=1.22\r\n[Location]\r\nTop=10\r\nLeft=20\r\nWidth=700\r\nHeight=500\r\n"
    "[Setting]\r\nKukan=2\r\nDDC=0\r\n[Holiday]\r\n1=1\r\n7=1\r\n";

struct CrashCase {
    const char* name;
    Files before;
    std::function<void(const fs::path&)> operation;
};

const CrashCase Cases[] = {
    {"delete the middle route",
     {{RouteFileName, RouteBytes("A") + RouteBytes("B") + RouteBytes("C")}},
     [](const fs::path& dir) { DeleteRoute(dir, 1); }},
    {"delete the only route", {{RouteFileName, RouteBytes("A")}}, [](const fs::path& dir) { DeleteRoute(dir, 0); }},
    {"delete beside a leftover temporary file",
     {{RouteFileName, RouteBytes("A") + RouteBytes("B")}, {"Velmo.$$$", RouteBytes("X")}},
     [](const fs::path& dir) { DeleteRoute(dir, 0); }},
    {"upgrade", {{RouteFileName, RouteBytes("A", 100) + RouteBytes("B") + RouteBytes("C", 100)}}, UpgradeRouteFile},
    {"upgrade beside a leftover temporary file",
     {{RouteFileName, RouteBytes("A", 100) + RouteBytes("B")}, {"velmo.$$$", RouteBytes("X", 100)}},
     UpgradeRouteFile},
    {"first settings write", {}, [](const fs::path& dir) { WriteSettingInt(dir, "Setting", "DDC", 1); }},
    {"one setting",
     {{SettingsFileName, SettingsBefore}},
     [](const fs::path& dir) { WriteSettingInt(dir, "Setting", "DDC", 1); }},
    {"rest days",
     {{SettingsFileName, SettingsBefore}},
     [](const fs::path& dir) {
         WriteRestDayFlags(dir, {false, true, true, true, true, true, false, true});
     }},
    {"settings at program end",
     {{SettingsFileName, SettingsBefore}, {"Velmo.ini.$$$", "[Setting]\r\nDDC=7"}},
     [](const fs::path& dir) {
         SettingsFile settings = SettingsFile::Load(dir);
         settings.WriteText("Version", "No", "1.22");
         settings.WriteInt("Location", "Top", 30);
         settings.WriteInt("Location", "Left", 40);
         settings.WriteInt("Setting", "Kukan", 0);
         settings.Save();
     }},
};

class CrashTest : public test::FaultTest {
protected:
    // Returns: the stored files (temporary ones aside) after `before` was laid out and `operation`
    // ran to its end, the result every crash must leave or lead to.
    Files Finished(const CrashCase& c)
    {
        Lay(c.before);
        c.operation(dir);
        return RoutesAndSettings();
    }
};

Files WithoutTemporaries(Files files)
{
    std::erase_if(files, [](const auto& file) { return file.first.ends_with("$$$"); });
    return files;
}

TEST_F(CrashTest, EveryStepLeavesTheOldOrTheNewFiles)
{
    for (const CrashCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const Files before = WithoutTemporaries(c.before);
        const Files after = Finished(c);
        ASSERT_NE(after, before);

        bool finished = false;
        int step = 1;
        for (; !finished && step < 100; ++step) {
            SCOPED_TRACE("killed at file step " + std::to_string(step));
            Lay(c.before);
            const int status = velmo::test::RunInChild([&] {
                faults::FailFileStep(faults::FileStep::Any, step, faults::Crash);
                c.operation(dir);
                return 0;
            });
            ASSERT_TRUE(status == 0 || status == faults::CrashExitStatus) << "exit status " << status;
            finished = status == 0;

            const Files left = RoutesAndSettings();
            ASSERT_TRUE(left == before || left == after);
            if (finished) {
                EXPECT_EQ(left, after);
            }
            // The next start runs into whatever the crash left behind and still gets it done.
            if (left == before) {
                c.operation(dir);
            }
            EXPECT_EQ(RoutesAndSettings(), after);
            EXPECT_FALSE(Exists("Velmo.$$$"));
            EXPECT_FALSE(Exists("velmo.$$$"));
            EXPECT_FALSE(Exists("Velmo.ini.$$$"));
        }
        EXPECT_TRUE(finished);
        EXPECT_GT(step, 3);  // the operation took several steps, each one tried
    }
}

}  // namespace
}  // namespace velmo::storage
