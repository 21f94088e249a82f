/*
 * Converts file names between QString and std::filesystem::path through char8_t strings, which a
 * path reads and writes as UTF-8 on every platform.
 */
#include "ui/common/paths.h"

namespace velmo::ui {

std::filesystem::path PathOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

QString TextOfPath(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

}  // namespace velmo::ui
