// The program entry: one copy at a time, and where the data lives.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <cstring>

#include "faults/child_process.h"
#include "support/window_test.h"
#include "ui/common/single_instance.h"
#include "ui/main/data_directory.h"

namespace velmo::ui {
namespace {

using State = SingleInstanceLock::State;

// Sets an environment variable for one test.
class ScopedEnv {
public:
    // The members are initialised before the body runs, so the old value is read before it is
    // overwritten. qgetenv gives an empty array both for an unset variable and for an empty one;
    // had_ keeps the two apart, so the destructor can unset what was not set before.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    QByteArray old_;
    bool had_;
};

// The locks compete within one process, so the lock must not be of a kind that a process holds as
// a whole: such a lock would be granted to `second` too.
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
    // `first` is still in scope when `third` acquires, so Release itself gives up the lock,
    // without waiting for the destructor.
    first.Release();
    SingleInstanceLock third(path, "EX_Velmo");
    EXPECT_EQ(third.GetState(), State::Acquired);
}

// Being unable to lock is a state apart from HeldByAnother, so a caller can tell a bad directory
// from a running copy. Both an empty path and a missing directory lead to it.
TEST(SingleInstanceLockTest, AnUnusableDirectoryLeavesTheProgramUnguarded)
{
    EXPECT_EQ(SingleInstanceLock({}, "EX_Velmo").GetState(), State::Unavailable);
    EXPECT_EQ(SingleInstanceLock("/nonexistent/velmo", "EX_Velmo").GetState(), State::Unavailable);
}

// The lock guards the data, so it lives with the data whatever the environment says.
// A second start brings the running window forward through a socket beside the lock. Only the
// user's own socket is connected to; a stale one answers nothing, and nothing waits on it.
TEST(ShowRequestsTest, ASecondStartReachesOnlyTheUsersOwnLiveSocket)
{
    QTemporaryDir dir;
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    const std::filesystem::path path = dir.path().toStdString();
    const std::string socket = dir.filePath("EX_Velmo.socket").toStdString();
    int requests = 0;
    {
        ShowRequests listening(path, "EX_Velmo");
        ASSERT_TRUE(listening.IsListening());
        QObject::connect(&listening, &ShowRequests::Requested, [&] { ++requests; });
        EXPECT_TRUE(AskRunningCopyToShow(path, "EX_Velmo"));
        // The signal arrives through the event loop, which QTRY_COMPARE keeps running until the
        // count is reached or its time is up.
        QTRY_COMPARE(requests, 1);
        // Only root may give a file away, so this part is skipped for other users. The owner is
        // set back afterwards; otherwise the next refusal could come from the owner instead of the
        // folder's mode.
        if (geteuid() == 0) {
            ASSERT_EQ(lchown(socket.c_str(), 65534, 65534), 0);
            EXPECT_FALSE(AskRunningCopyToShow(path, "EX_Velmo"));  // another user's socket
            ASSERT_EQ(lchown(socket.c_str(), 0, 0), 0);
        }
        chmod(QFile::encodeName(dir.path()).constData(), 0777);
        EXPECT_FALSE(AskRunningCopyToShow(path, "EX_Velmo"));  // a folder that others may write
        chmod(QFile::encodeName(dir.path()).constData(), 0700);
        // Requests still under way are delivered before the count is read, so a count of 1 shows
        // that the refused calls reached nobody.
        QCoreApplication::processEvents();
        EXPECT_EQ(requests, 1);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(socket)));
    // A stale socket: made, never listened on, left behind.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The structure starts zeroed and strncpy copies at most one byte less than the field holds,
    // so sun_path stays terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    // bind creates the socket file and close does not remove it, which leaves a path with nobody
    // behind it.
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);
    EXPECT_FALSE(AskRunningCopyToShow(path, "EX_Velmo"));
    ShowRequests next(path, "EX_Velmo");  // the next holder of the lock replaces it
    // Binding to a path that already exists fails, so listening here shows that the leftover file
    // did not stand in the way.
    EXPECT_TRUE(next.IsListening());
    EXPECT_TRUE(AskRunningCopyToShow(path, "EX_Velmo"));
}

// Qt counts a minimised window as visible, so isMinimized is the check that proves the restoring.
TEST(ShowRequestsTest, TheWindowComesForwardRestoredIfMinimised)
{
    QWidget window;
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    BringForward(window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST(LockDirectoryTest, IsTheDataDirectoryWhenPrivateWhateverTheEnvironment)
{
    QTemporaryDir runtime;
    QTemporaryDir data;
    const std::filesystem::path dataDirectory = data.path().toStdString();
    chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    chmod(data.path().toUtf8().constData(), 0700);
    // The runtime directory is private too, so it would be a plausible place for the lock; the
    // data directory must still win. The second value sets the variable to empty, which is not the
    // same as unsetting it.
    for (const QByteArray& value : {runtime.path().toUtf8(), QByteArray()}) {
        ScopedEnv env("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(LockDirectory(dataDirectory), dataDirectory) << value.constData();
    }
    // Each mode lets the group or others write, and the sticky bit in 01777 does not redeem it.
    // The result is an empty path, for which SingleInstanceLock reports Unavailable.
    for (const unsigned mode : {0757u, 0777u, 01777u, 0770u}) {
        chmod(data.path().toUtf8().constData(), mode);
        EXPECT_EQ(LockDirectory(dataDirectory), std::filesystem::path()) << std::oct << mode;
    }
    chmod(data.path().toUtf8().constData(), 0700);
}

TEST(DataDirectoryTest, IsTheProgramsDirectoryWhenOnlyTheUserMayWriteItElseTheUsersDataDirectory)
{
    QTemporaryDir dir;
    // Test mode redirects the standard locations. It must be on before writableLocation is asked,
    // because the folder found there is deleted next, and without it that would be the user's real
    // data.
    QStandardPaths::setTestModeEnabled(true);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Removed so that the permissions checked at the end are those of a folder the chosen function
    // made itself.
    QDir(appData).removeRecursively();
    // The function returns its directories with a trailing slash, and path comparison tells "a"
    // from "a/", so the expected values carry one too.
    const std::filesystem::path own = dir.path().toStdString() + "/";
    const std::filesystem::path users = appData.toStdString() + "/";
    // Reading by others is accepted (0755); writing by group (0775) or others (0757) sends the
    // data to the user's directory.
    const struct {
        unsigned mode;
        const std::filesystem::path& expected;
    } cases[] = {{0700, own}, {0755, own}, {0775, users}, {0777, users}, {01777, users}, {0757, users}};
    for (const auto& c : cases) {
        chmod(QFile::encodeName(dir.path()).constData(), c.mode);
        EXPECT_EQ(ChooseDataDirectory(dir.path()), c.expected) << std::oct << c.mode;
    }
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(ChooseDataDirectory(dir.filePath("missing")), users);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(appData).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);  // created private
    // Test mode holds for the whole process, so it is turned off for the tests that follow.
    QStandardPaths::setTestModeEnabled(false);
}

// A folder of the user's own that the user may not write (0555) was taken as the data folder. The
// tests run as root, which may write anything, so the check runs in a child that is nobody.
TEST(DataDirectoryTest, AFolderTheUserMayNotWriteIsNoDataFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can become another user";
    constexpr uid_t Nobody = 65534;
    QTemporaryDir dir;
    // The child must pass through this directory as another user, which needs the search bit for
    // others.
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString program = dir.filePath("program");
    const QString data = dir.filePath("data");
    // Both folders belong to the child's user: in the first only the mode then decides the answer,
    // and in the second the fallback directory can be created.
    for (const QString& folder : {program, data}) {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(chown(QFile::encodeName(folder).constData(), Nobody, Nobody), 0);
    }
    const int status = velmo::test::RunInChild([&] {
        // The group goes first, since a process that has given up root may no longer change it.
        // Setting all three ids leaves no way back to root, hence the child process.
        if (setresgid(Nobody, Nobody, Nobody) != 0 || setresuid(Nobody, Nobody, Nobody) != 0)
            return 3;
        // Points the fallback at a folder this user may write, instead of one derived from root's
        // environment.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        const std::filesystem::path own = program.toStdString() + "/";
        int failures = 0;
        // Only 0755 gives the owner write permission. Each wrong answer from either function adds
        // one to the count, so 0 means that all six checks agreed.
        for (const unsigned mode : {0755u, 0555u, 0500u}) {
            chmod(QFile::encodeName(program).constData(), mode);
            const bool taken = ChooseDataDirectory(program) == own;
            failures += taken != (mode == 0755u);
            failures += IsUsableDataDirectory(own) != (mode == 0755u);
        }
        return failures;
    });
    EXPECT_EQ(status, 0);
}

TEST(DataDirectoryTest, ARefusedProgramFolderThatHoldsDataFilesIsToldOf)
{
    QTemporaryDir dir;
    const std::filesystem::path kept = "/home/someone/.local/share/Velmo/";
    // Sets the folder's mode, then asks for the warning, so each call below tests one mode.
    const auto warning = [&](unsigned mode) {
        chmod(QFile::encodeName(dir.path()).constData(), mode);
        return RefusedDataFolderWarning(dir.path(), kept);
    };
    EXPECT_EQ(warning(0777), QString());  // no data files there: nothing to tell
    // One file at a time, removed at the end of its round, shows that each name is enough by
    // itself to bring the warning.
    for (const char* name : {"Velmo.ini", "Velmo.dat", "Day.dat", "SpDay.dat"}) {
        SCOPED_TRACE(name);
        chmod(QFile::encodeName(dir.path()).constData(), 0700);
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QString text = warning(0777);
        EXPECT_TRUE(text.contains(dir.path() + QStringLiteral(" にはデータファイルがあります"))) << text.toStdString();
        // `kept` ends in a slash, but the message is expected to name the folder without it.
        EXPECT_TRUE(text.contains(QStringLiteral("/home/someone/.local/share/Velmo に保存します")))
            << text.toStdString();
        EXPECT_FALSE(warning(01777).isEmpty());
        EXPECT_FALSE(warning(0770).isEmpty());
        // With 0700 and 0755 ChooseDataDirectory accepts the folder, so nothing was refused and
        // there is nothing to tell.
        EXPECT_EQ(warning(0700), QString());  // the data folder itself
        EXPECT_EQ(warning(0755), QString());
        QFile::remove(file.fileName());
    }
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

// Returns: whether some process holds a flock on `file` (the kernel's table of locks names it by
// its inode).
bool IsFlockHeld(const QString& file)
{
    // A file that does not exist yet counts as not held, which lets a caller poll before the lock
    // file is made.
    struct stat info {};
    if (stat(QFile::encodeName(file).constData(), &info) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    // In the table the inode follows a colon and ends at a space. With both in the pattern, inode
    // 123 matches neither 4123 nor 1234.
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
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString program = home.filePath("velmo");
    // The program runs from a copy in a temporary folder, so its lock and data stay out of the
    // build directory.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMO_PROGRAM), program));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    // The offscreen platform lets both copies run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(30000));
    const QString lock = home.filePath("EX_Velmo.lock");  // beside the program: its data folder
    // A started process does not hold the lock yet, and a second copy launched too early could win
    // it. waitForFinished serves as the pause: 600 rounds of 100 ms allow about a minute, and the
    // loop ends early if the first copy exits.
    for (int i = 0; i < 600 && !IsFlockHeld(lock) && first.state() == QProcess::Running; ++i)
        first.waitForFinished(100);
    ASSERT_TRUE(IsFlockHeld(lock));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // Finding another copy is no error: the second ends with code 0 and prints nothing.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(second.readAllStandardError(), QByteArray());

    EXPECT_EQ(first.state(), QProcess::Running);
    // The first copy would run on, so it is killed and waited for before the temporary folders it
    // uses are removed at the end of the scope.
    first.kill();
    first.waitForFinished(30000);
}

}  // namespace
}  // namespace velmo::ui
