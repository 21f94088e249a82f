/*
 * Settles which folder the data files live in and words the messages about that choice.
 * ChooseDataDirectory prefers the program's own folder and falls back to a per-user one. The other
 * functions then take its result to check that it is usable, to explain why files beside the
 * program are passed over, and to find, offer and copy files left in a redirected folder. Nothing
 * is cached: each check looks at the file system again, so answers can change between calls.
 */
#include "ui/main/data_directory.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "ui/common/paths.h"
#include "ui/main/data_folder_access.h"

namespace velmo::ui {
namespace {

std::filesystem::path WithTrailingSeparator(const QString& directory)
{
    // Appending an empty component adds just the separator: "/a/b" becomes "/a/b/".
    return PathOf(QDir(directory).absolutePath()) / "";
}

constexpr const char* DataFileNames[] = {
    storage::SettingsFileName, storage::RouteFileName, storage::UsageFileName, storage::SpecialDayFileName};

// One of the names is enough.
bool HoldsDataFiles(const QString& directory)
{
    const std::filesystem::path folder = PathOf(directory);
    for (const char* name : DataFileNames) {
        std::error_code error;
        // Links are not followed, so a link counts even if its target is gone. A failed lookup
        // yields a type other than not_found, hence the error test: an unreadable folder counts as
        // holding nothing.
        if (std::filesystem::symlink_status(folder / name, error).type() != std::filesystem::file_type::not_found &&
            !error)
            return true;
    }
    return false;
}

// A folder as a message names it: without the trailing separator.
QString Shown(const std::filesystem::path& folder)
{
    return QDir::cleanPath(TextOfPath(folder));
}

}  // namespace

// Empty when there is nothing to warn about.
QString RefusedDataFolderWarning(const QString& executableDirectory, const std::filesystem::path& dataDirectory)
{
    if (!OthersMayWrite(executableDirectory) || !HoldsDataFiles(executableDirectory))
        return {};
    const QString refused = QDir::cleanPath(QDir(executableDirectory).absolutePath());
    // Both arguments go in at once, so a "%2" within the first folder's name is left alone.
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
    return IsOnlyTheUsersToWrite(TextOfPath(dataDirectory));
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

QString RedirectedDataFiles(const QString& executableDirectory, const std::filesystem::path& dataDirectory)
{
    const QString redirected = RedirectedDataFolder(executableDirectory);
    // A single data file already in the data folder suppresses the offer, so old files are not
    // mixed with current ones.
    if (redirected.isEmpty() || !HoldsDataFiles(redirected) || HoldsDataFiles(TextOfPath(dataDirectory)))
        return {};
    return redirected;
}

QString RedirectedDataQuestion(const QString& redirected, const std::filesystem::path& dataDirectory)
{
    return QCoreApplication::translate(
               "velmo::ui::DataDirectory",
               "以前の Velmo のデータファイルが %1 にあります（Windows がプログラムのフォルダーの"
               "代わりに保存した場所です）。\n"
               "これらをデータフォルダー %2 にコピーして使いますか？ 元のファイルはそのまま残ります。")
        .arg(QDir::toNativeSeparators(redirected), QDir::toNativeSeparators(Shown(dataDirectory)));
}

// Returns the names that could not be copied; the rest are still attempted.
QStringList CopyRedirectedDataFiles(const QString& redirected, const std::filesystem::path& dataDirectory)
{
    QStringList failed;
    for (const char* name : DataFileNames) {
        const QString from = QDir(redirected).filePath(QLatin1String(name));
        const QString to = QDir(TextOfPath(dataDirectory)).filePath(QLatin1String(name));
        // A missing source is no failure. QFile::copy never overwrites, so a file already at the
        // target stays and its name is reported.
        if (QFileInfo::exists(from) && !QFile::copy(from, to))
            failed << QLatin1String(name);
    }
    return failed;
}

std::filesystem::path ChooseDataDirectory(const QString& executableDirectory)
{
    if (IsOnlyTheUsersToWrite(executableDirectory))
        return WithTrailingSeparator(executableDirectory);
    const QString appData = PerUserDataFolder();
    // Creates the parents only, "/a/b" for "/a/b/c"; the last folder is left to MakePrivateFolder.
    QDir().mkpath(QFileInfo(appData).absolutePath());
    MakePrivateFolder(appData);  // an existing folder stays as it is
    // Returned even if creation failed, so IsUsableDataDirectory has to be asked before use.
    return WithTrailingSeparator(appData);
}

}  // namespace velmo::ui
