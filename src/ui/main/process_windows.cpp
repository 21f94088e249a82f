// The Windows side of the process: its executable by GetModuleFileNameW. A logout or a shutdown
// reaches Qt as WM_ENDSESSION, which closes the windows itself, so nothing is set up for it.
#include <windows.h>

#include <QDir>
#include <QFileInfo>

#include "ui/main/process.h"

namespace velmo::ui {

QString ExecutableDirectory()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return QFileInfo(QDir::fromNativeSeparators(QString::fromStdWString(name))).absolutePath();
}

void QuitOnTermination(QObject*) {}

}  // namespace velmo::ui
