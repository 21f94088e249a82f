#include "ui/main/data_directory.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

#include <unistd.h>
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"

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
    return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && access(path.constData(), W_OK | X_OK) == 0;
}

bool OthersMayWrite(const QString& directory)
{
    struct stat info {};
    return stat(QFile::encodeName(directory).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_uid != geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0);
}

bool HoldsDataFiles(const QString& directory)
{
    const std::filesystem::path folder = QFile::encodeName(directory).toStdString();
    for (const char* name :
         {storage::SettingsFileName, storage::RouteFileName, storage::UsageFileName, storage::SpecialDayFileName}) {
        std::error_code error;
        if (std::filesystem::symlink_status(folder / name, error).type() != std::filesystem::file_type::not_found &&
            !error)
            return true;
    }
    return false;
}

// A folder as a message names it: without the trailing separator.
QString Shown(const std::filesystem::path& folder)
{
    return QDir::cleanPath(QFile::decodeName(folder.c_str()));
}

}  // namespace

QString RefusedDataFolderWarning(const QString& executableDirectory, const std::filesystem::path& dataDirectory)
{
    if (!OthersMayWrite(executableDirectory) || !HoldsDataFiles(executableDirectory))
        return {};
    const QString refused = QDir::cleanPath(QDir(executableDirectory).absolutePath());
    return QCoreApplication::translate(
               "velmo::ui::DataDirectory",
               "%1 にはデータファイルがありますが、このフォルダーはほかのユーザーも書き込めるため、"
               "データは %2 に保存します。\n"
               "%1 のデータを使うには、Velmo.ini、Velmo.dat、Day.dat、SpDay.dat を %2 へ移すかコピーするか、"
               "%1 をあなただけが書き込めるフォルダーにして下さい。")
        .arg(refused, Shown(dataDirectory));
}

bool IsUsableDataDirectory(const std::filesystem::path& dataDirectory)
{
    return IsOnlyTheUsersToWrite(QFile::decodeName(dataDirectory.c_str()));
}

QString UnusableDataFolderWarning(const std::filesystem::path& dataDirectory)
{
    return QCoreApplication::translate(
               "velmo::ui::DataDirectory",
               "データを保存するフォルダー %1 は、ほかのユーザーのものか、ほかのユーザーも書き込めるか、"
               "あなたが書き込めないため、使えません。Velmo を終了します。\n"
               "%1 をあなたのものにしてあなただけが書き込めるようにするか (chmod 700)、"
               "中身を確かめてから削除して、Velmo を起動し直して下さい。")
        .arg(Shown(dataDirectory));
}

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
