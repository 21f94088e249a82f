#pragma once
// Where the program keeps its files.

#include <QString>
#include <filesystem>

namespace velmo::ui {

// Returns: `executableDirectory` with a trailing separator, so that a portable copy keeps its data
// beside it, when the user may write there and nobody else may (the user owns it, and neither
// group nor others have write permission: anyone who may write a folder may plant files and links
// in it). Otherwise the user's application data directory, created private when missing.
std::filesystem::path ChooseDataDirectory(const QString& executableDirectory);

}  // namespace velmo::ui
