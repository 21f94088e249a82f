// The POSIX side of the data folder's checks: its owner and its mode bits.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>

#include "ui/main/data_folder_access.h"

namespace velmo::ui {

// A sticky folder writable by the group or by all (such as /tmp) is refused as well: others may
// still create files there under names that the program has not made yet.
bool IsOnlyTheUsersToWrite(const QString& directory)
{
    const QByteArray path = QFile::encodeName(directory);
    struct stat info {};
    return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && access(path.constData(), W_OK | X_OK) == 0;
}

bool OthersMayWrite(const QString& directory)
{
    struct stat info {};
    return stat(QFile::encodeName(directory).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_uid != geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0);
}

QString PerUserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void MakePrivateFolder(const QString& folder)
{
    mkdir(QFile::encodeName(folder).constData(), 0700);
}

QString RedirectedDataFolder(const QString&)
{
    return {};
}

}  // namespace velmo::ui
