// The program entry: one copy at a time, and where the data lives.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "support/window_test.h"
#include "ui/common/single_instance.h"
#include "ui/main/data_directory.h"

namespace velmo::ui {
namespace {

using State = SingleInstanceLock::State;

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

TEST(SingleInstanceLockTest, OnlyOneHolderAtATime)
{
    QTemporaryDir dir;
    const std::filesystem::path path = dir.path().toStdString();
    SingleInstanceLock first(path, "EX_Velmo");
    EXPECT_EQ(first.GetState(), State::Acquired);
    EXPECT_TRUE(QFile::exists(dir.filePath("EX_Velmo.lock")));
    {
        SingleInstanceLock second(path, "EX_Velmo");
        EXPECT_EQ(second.GetState(), State::HeldByAnother);
    }
    first.Release();
    SingleInstanceLock third(path, "EX_Velmo");
    EXPECT_EQ(third.GetState(), State::Acquired);
}

TEST(SingleInstanceLockTest, AnUnusableDirectoryLeavesTheProgramUnguarded)
{
    EXPECT_EQ(SingleInstanceLock({}, "EX_Velmo").GetState(), State::Unavailable);
    EXPECT_EQ(SingleInstanceLock("/nonexistent/velmo", "EX_Velmo").GetState(), State::Unavailable);
}

TEST(LockDirectoryTest, IsTheRuntimeDirectoryOrElseAPrivateTemporaryOne)
{
    QTemporaryDir runtime;
    QTemporaryDir tmp;
    {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        EXPECT_EQ(LockDirectory(), runtime.path().toStdString());
    }
    ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");
    ScopedEnv tmpDir("TMPDIR", tmp.path().toUtf8());
    const auto fallback = LockDirectory();
    EXPECT_EQ(fallback, std::filesystem::path(tmp.path().toStdString()) / ("velmo-" + std::to_string(getuid())));
    struct stat info {};
    ASSERT_EQ(stat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A directory that others may write to is not trusted with the lock.
    chmod(fallback.c_str(), 0777);
    EXPECT_EQ(LockDirectory(), std::filesystem::path());
}

TEST(DataDirectoryTest, IsTheProgramsDirectoryWhenWritableElseTheUsersDataDirectory)
{
    QTemporaryDir dir;
    EXPECT_EQ(ChooseDataDirectory(dir.path()), std::filesystem::path(dir.path().toStdString() + "/"));

    QStandardPaths::setTestModeEnabled(true);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(ChooseDataDirectory(dir.filePath("missing")), std::filesystem::path(appData.toStdString() + "/"));
    EXPECT_TRUE(QDir(appData).exists());
    QStandardPaths::setTestModeEnabled(false);
}

// Returns: whether some process holds a flock on `file` (the kernel's table of locks names it by
// its inode).
bool IsFlockHeld(const QString& file)
{
    struct stat info {};
    if (stat(QFile::encodeName(file).constData(), &info) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    return false;
}

TEST(ProgramTest, ASecondCopyEndsAtOnceWhileTheFirstRuns)
{
    QTemporaryDir home;
    QTemporaryDir runtime;
    const QString program = home.filePath("velmo");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMO_PROGRAM), program));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(30000));
    const QString lock = runtime.filePath("EX_Velmo.lock");
    for (int i = 0; i < 600 && !IsFlockHeld(lock) && first.state() == QProcess::Running; ++i)
        first.waitForFinished(100);
    ASSERT_TRUE(IsFlockHeld(lock));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(second.readAllStandardError(), QByteArray());

    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(30000);
}

}  // namespace
}  // namespace velmo::ui
