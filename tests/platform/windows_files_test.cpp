// Windows only: a file that another program holds open, and the read-only attribute. Either way
// the step is refused with a clear error and nothing of the old file is lost.
#include <windows.h>
// The system's ReplaceFile macro would rename the function of ours.
#undef ReplaceFile

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "storage/io_error.h"
#include "storage/record_file.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;

// Another program's handle on `file`, with the sharing it allows.
class HeldOpen {
public:
    HeldOpen(const std::filesystem::path& file, DWORD sharing)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen() { CloseHandle(handle_); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

class WindowsFilesTest : public velmo::testing::TempDirTest {
protected:
    std::filesystem::path File(const char* name) const { return dir / name; }
    void MakeReadOnly(const char* name) const
    {
        ASSERT_TRUE(SetFileAttributesW(File(name).c_str(), FILE_ATTRIBUTE_READONLY));
    }
    void TearDown() override
    {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    bool OnlyFileIs(const char* name) const
    {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            files += entry.path().filename() == name ? 1 : 100;
        return files == 1;
    }
};

TEST_F(WindowsFilesTest, ReplacingAFileThatAnotherProgramHoldsIsRefusedAndKeepsIt)
{
    // Sharing that allows no rename or delete: what an editor that locks its file gives.
    const std::string old = "[Setting]\r\nDDC=0\r\n";
    for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
        Put(SettingsFileName, old);
        {
            HeldOpen other(File(SettingsFileName), sharing);
            ASSERT_TRUE(other.IsOpen());
            try {
                WriteSettingInt(dir, "Setting", "DDC", 1);
                ADD_FAILURE() << "written under another program's handle, sharing " << sharing;
            } catch (const IoError& error) {
                // The settings' own text, or the system's text of a file in use.
                const std::string text = error.what();
                EXPECT_TRUE(text.find("に書き込めません") != std::string::npos ||
                            text.find("ファイルは使用中です") != std::string::npos)
                    << text;
            }
        }  // the other program lets go, so that the file can be read here
        EXPECT_EQ(Bytes(SettingsFileName), old) << "sharing " << sharing;
        EXPECT_TRUE(OnlyFileIs(SettingsFileName)) << "a temporary file was left, sharing " << sharing;
    }
}

TEST_F(WindowsFilesTest, ReplaceWithSharingForDeleteGoesThrough)
{
    // A reader that allows everything (as the program's own openings do) does not stop a save.
    Put(SettingsFileName, "[Setting]\r\nDDC=0\r\n");
    HeldOpen reader(File(SettingsFileName), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(reader.IsOpen());
    WriteSettingInt(dir, "Setting", "DDC", 1);
    EXPECT_EQ(ReadSettingInt(dir, "Setting", "DDC", 0), 1);
}

TEST_F(WindowsFilesTest, TheReadOnlyAttributeRefusesEveryWrite)
{
    RouteRecord route;
    route.name = "Line";
    AppendRoute(dir, route);
    SetUsage(dir, sys_days{2024y / June / 3}, Usage::NotTravelled);
    Put(SettingsFileName, "[Setting]\r\nDDC=0\r\n");
    struct Case {
        const char* file;
        std::function<void()> write;
    };
    const std::vector<Case> cases = {
        {RouteFileName, [&] { AppendRoute(dir, route); }},
        {RouteFileName, [&] { DeleteRoute(dir, 0); }},  // through a temporary file and a rename
        {UsageFileName, [&] { SetUsage(dir, sys_days{2024y / June / 4}, Usage::NotTravelled); }},
        {SettingsFileName, [&] { WriteSettingInt(dir, "Setting", "DDC", 1); }},
    };
    for (const Case& c : cases) {
        const std::string before = Bytes(c.file);
        MakeReadOnly(c.file);
        EXPECT_THROW(c.write(), IoError) << c.file;
        EXPECT_EQ(Bytes(c.file), before) << c.file;
        SetFileAttributesW(File(c.file).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(WindowsFilesTest, TheReadOnlyTextNamesTheFile)
{
    Put(SettingsFileName, "");
    MakeReadOnly(SettingsFileName);
    try {
        RecordFile file(File(SettingsFileName), OpenMode::Update);
        FAIL() << "a read-only file was opened for writing";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("読み取り専用のファイルです"), std::string::npos) << error.what();
    }
    // Reading it is no write.
    EXPECT_NO_THROW(RecordFile(File(SettingsFileName), OpenMode::Read));
}

}  // namespace
}  // namespace velmo::storage
