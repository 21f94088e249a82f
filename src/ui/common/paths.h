#pragma once
// File names between Qt and std::filesystem. A narrow string of a path is UTF-8 on Linux but the
// ANSI code page on Windows, where a Japanese name would not survive it; these go through UTF-8
// and UTF-16, which hold every name on both.

#include <QString>
#include <filesystem>

namespace velmo::ui {

std::filesystem::path PathOf(const QString& text);
QString TextOfPath(const std::filesystem::path& path);

}  // namespace velmo::ui
