// Windows only: where the data lives. Beside velmo.exe when the user may write there and it is
// no system folder; else %LOCALAPPDATA%\Velmo. Files that Windows redirected to its VirtualStore
// are offered, and copied only when asked, never over a file of the data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "support/temp_dir.h"
#include "ui/common/paths.h"
#include "ui/main/data_directory.h"

namespace velmo::ui {
namespace {

QString Text(const std::filesystem::path& path)
{
    return QDir::cleanPath(TextOfPath(path));
}

void PutFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

QByteArray FileBytes(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Sets an environment variable for one test.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QString& value) : name_(name), old_(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvironmentVariable() { qputenv(name_, old_); }

private:
    const char* name_;
    QByteArray old_;
};

class WindowsDataFolderTest : public ::testing::Test {
protected:
    velmo::testing::TempDir temp;
    const QString root = Text(temp.Path());
    const QString perUser =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Velmo"));
};

TEST_F(WindowsDataFolderTest, AWritableFolderOfTheProgramHoldsTheData)
{
    const QString program = root + QStringLiteral("/山田/Velmo");
    ASSERT_TRUE(QDir().mkpath(program));
    EXPECT_EQ(Text(ChooseDataDirectory(program)), program);
    EXPECT_TRUE(IsUsableDataDirectory(ChooseDataDirectory(program)));
}

TEST_F(WindowsDataFolderTest, UnderProgramFilesOrWindowsTheDataGoesToLocalAppData)
{
    // The system folders as the environment names them, here stand-ins under the test's folder.
    const QString programFiles = root + QStringLiteral("/Program Files");
    const QString windows = root + QStringLiteral("/Windows");
    EnvironmentVariable one("ProgramFiles", QDir::toNativeSeparators(programFiles));
    EnvironmentVariable two("SystemRoot", QDir::toNativeSeparators(windows));
    for (const QString& program : {programFiles + QStringLiteral("/Velmo"),
                                   windows + QStringLiteral("/velmo"),
                                   root + QStringLiteral("/PROGRAM FILES/Velmo")}) {
        ASSERT_TRUE(QDir().mkpath(program));
        EXPECT_EQ(Text(ChooseDataDirectory(program)), QDir::cleanPath(perUser)) << program.toStdString();
    }
    // A folder that only begins like one is no system folder.
    const QString lookalike = root + QStringLiteral("/Program Files Old/Velmo");
    ASSERT_TRUE(QDir().mkpath(lookalike));
    EXPECT_EQ(Text(ChooseDataDirectory(lookalike)), lookalike);
    EXPECT_TRUE(QFileInfo(perUser).isDir());
}

TEST_F(WindowsDataFolderTest, RedirectedFilesAreOfferedAndCopiedWithoutOverwriting)
{
    const QString program = root + QStringLiteral("/Program Files/Velmo");
    EnvironmentVariable one("ProgramFiles", QDir::toNativeSeparators(root + QStringLiteral("/Program Files")));
    ASSERT_TRUE(QDir().mkpath(program));
    // Where Windows kept the old program's writes: VirtualStore and the folder without its drive.
    const QString store = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                          QStringLiteral("/VirtualStore") + program.mid(2));
    ASSERT_TRUE(QDir().mkpath(store));
    PutFile(store + QStringLiteral("/Velmo.ini"), "[Setting]\r\nDDC=1\r\n");
    PutFile(store + QStringLiteral("/Day.dat"), QByteArray(72, 'x'));
    velmo::testing::TempDir data;

    const QString offered = RedirectedDataFiles(program, data.Path() / "");
    EXPECT_EQ(QDir::cleanPath(offered), store);
    EXPECT_TRUE(RedirectedDataQuestion(offered, data.Path()).contains(QDir::toNativeSeparators(store)));
    PutFile(Text(data.Path() / "Day.dat"), "mine");                         // already in the data folder: kept
    EXPECT_TRUE(RedirectedDataFiles(program, data.Path() / "").isEmpty());  // the folder holds data now
    EXPECT_TRUE(CopyRedirectedDataFiles(offered, data.Path() / "").contains(QStringLiteral("Day.dat")));
    EXPECT_EQ(FileBytes(Text(data.Path() / "Velmo.ini")), "[Setting]\r\nDDC=1\r\n");
    EXPECT_EQ(FileBytes(Text(data.Path() / "Day.dat")), "mine");
    EXPECT_EQ(FileBytes(store + QStringLiteral("/Velmo.ini")), "[Setting]\r\nDDC=1\r\n");  // the original stays
    QDir(store).removeRecursively();
}

}  // namespace
}  // namespace velmo::ui
