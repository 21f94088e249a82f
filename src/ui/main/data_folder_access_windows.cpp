// The Windows side of the data folder's checks: a folder that the user may write and that is no
// system folder (where Windows would send the writes to the VirtualStore instead).
#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "ui/main/data_folder_access.h"

namespace velmo::ui {

namespace {

// The folders of programs and of Windows itself, from the environment that Windows sets.
QStringList SystemFolders()
{
    QStringList folders;
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "SystemRoot", "windir"}) {
        const QString folder = qEnvironmentVariable(name);
        if (!folder.isEmpty())
            folders << QDir::cleanPath(QDir::fromNativeSeparators(folder));
    }
    return folders;
}

bool IsUnder(const QString& directory, const QString& folder)
{
    const QString path = QDir::cleanPath(QDir(directory).absolutePath());
    return path.compare(folder, Qt::CaseInsensitive) == 0 ||
           path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

// Whether a new file can be made in `directory`: the access lists say so only in part, and a
// file that is made and at once deleted answers for all of them.
bool MayCreateFilesIn(const QString& directory)
{
    const QString probe =
        QDir(directory).filePath(QStringLiteral("velmo-%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128)));
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(probe).utf16()),
                                      GENERIC_WRITE,
                                      0,
                                      nullptr,
                                      CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                      nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

}  // namespace

bool IsOnlyTheUsersToWrite(const QString& directory)
{
    if (!QFileInfo(directory).isDir())
        return false;
    for (const QString& folder : SystemFolders()) {
        if (IsUnder(directory, folder))
            return false;
    }
    return MayCreateFilesIn(directory);
}

bool OthersMayWrite(const QString&)
{
    // Windows folders are guarded by their access lists; the user's own are the user's.
    return false;
}

QString PerUserDataFolder()
{
    // %LOCALAPPDATA%\Velmo: the data belongs to this PC, as it did beside the program.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QCoreApplication::applicationName());
}

void MakePrivateFolder(const QString& folder)
{
    // Under %LOCALAPPDATA%, the folder inherits the user's own access list.
    QDir().mkpath(folder);
}

QString RedirectedDataFolder(const QString& executableDirectory)
{
    // %LOCALAPPDATA%\VirtualStore\<the program's folder without its drive>.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString program = QDir::cleanPath(QDir(executableDirectory).absolutePath());
    const qsizetype colon = program.indexOf(QLatin1Char(':'));
    if (local.isEmpty() || colon != 1)
        return {};
    return QDir::cleanPath(local + QStringLiteral("/VirtualStore") + program.mid(colon + 1));
}

}  // namespace velmo::ui
