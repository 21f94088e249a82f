#include "ui/main/data_directory.h"

#include <QDir>
#include <QStandardPaths>
#include <unistd.h>

namespace velmo::ui {
namespace {

std::filesystem::path WithTrailingSeparator(const QString& directory)
{
    return std::filesystem::path(QDir(directory).absolutePath().toStdString()) / "";
}

}  // namespace

std::filesystem::path ChooseDataDirectory(const QString& executableDirectory)
{
    if (access(QFile::encodeName(executableDirectory).constData(), W_OK | X_OK) == 0)
        return WithTrailingSeparator(executableDirectory);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(appData);
    return WithTrailingSeparator(appData);
}

}  // namespace velmo::ui
