#include "ui/main/data_directory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo::ui {
namespace {

std::filesystem::path WithTrailingSeparator(const QString& directory)
{
    return std::filesystem::path(QDir(directory).absolutePath().toStdString()) / "";
}

// A sticky folder writable by the group or by all (such as /tmp) is refused as well: others may
// still create files there under names that the program has not made yet.
bool IsOnlyTheUsersToWrite(const QString& directory)
{
    const QByteArray path = QFile::encodeName(directory);
    struct stat info {};
    return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
           && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && access(path.constData(), W_OK | X_OK) == 0;
}

}  // namespace

std::filesystem::path ChooseDataDirectory(const QString& executableDirectory)
{
    if (IsOnlyTheUsersToWrite(executableDirectory))
        return WithTrailingSeparator(executableDirectory);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(QFileInfo(appData).absolutePath());
    mkdir(QFile::encodeName(appData).constData(), 0700);  // an existing folder stays as it is
    return WithTrailingSeparator(appData);
}

}  // namespace velmo::ui
