#pragma once
// Where the program keeps its files.

#include <QString>
#include <filesystem>

namespace velmo::ui {

// Returns: `executableDirectory` with a trailing separator, so that a portable copy keeps its data
// beside it; when that directory is not writable (an installed copy), the user's application data
// directory, created when missing.
std::filesystem::path ChooseDataDirectory(const QString& executableDirectory);

}  // namespace velmo::ui
