#pragma once
// Where the program keeps its files.

#include <QString>
#include <QStringList>
#include <filesystem>

namespace velmo::ui {

// Returns: `executableDirectory` with a trailing separator, so that a portable copy keeps its data
// beside it, when the user may write there and nobody else may (the user owns it, and neither
// group nor others have write permission: anyone who may write a folder may plant files and links
// in it). Otherwise the user's application data directory, created private when missing.
std::filesystem::path ChooseDataDirectory(const QString& executableDirectory);

// Returns: whether `dataDirectory` (as ChooseDataDirectory gave it) passes the same checks as the
// program's folder: the user owns it, may write it, and nobody else may. The per-user folder may
// exist already, made by someone else (a shared XDG_DATA_HOME): then nothing may be read from or
// written to it.
bool IsUsableDataDirectory(const std::filesystem::path& dataDirectory);
// Returns: the message that ends the program when the data folder is not usable: which folder,
// and what to do.
QString UnusableDataFolderWarning(const std::filesystem::path& dataDirectory);

// Returns: the warning to give at start when `executableDirectory` was refused as the data folder
// because others may write it, although it holds data files: the data shown is not those files.
// Empty otherwise. `dataDirectory` is where the data is kept instead.
QString RefusedDataFolderWarning(const QString& executableDirectory, const std::filesystem::path& dataDirectory);

// Returns: the folder where Windows kept the data files that the program wrote while it stood in
// `executableDirectory` under Program Files (the VirtualStore), when it holds any and
// `dataDirectory` holds none; empty otherwise, and always on Linux.
QString RedirectedDataFiles(const QString& executableDirectory, const std::filesystem::path& dataDirectory);
// Returns: the question that offers to copy the files of `redirected` into `dataDirectory`.
QString RedirectedDataQuestion(const QString& redirected, const std::filesystem::path& dataDirectory);
// Copies the data files of `redirected` into `dataDirectory`, none over an existing file; the
// originals stay. Returns: the names of the files that could not be copied.
QStringList CopyRedirectedDataFiles(const QString& redirected, const std::filesystem::path& dataDirectory);

}  // namespace velmo::ui
