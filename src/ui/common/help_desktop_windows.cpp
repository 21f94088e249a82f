// The Windows desktop of the help: the shell's "open" verb, which hands velmo.chm to the HTML
// Help viewer and the HTML pages to the browser.
#include <windows.h>

#include <shellapi.h>

#include <QDir>
#include <QFileInfo>

#include "ui/common/help_desktop.h"

namespace velmo::ui {

HelpDesktop RealDesktop()
{
    return {[] { return true; },
            [](const QString& program) { return program == Opener; },
            [](const QString&, const QString& file, std::function<void(bool)> done) {
                const QString native = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
                const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
                const auto result =
                    reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr,
                                                            L"open",
                                                            reinterpret_cast<const wchar_t*>(native.utf16()),
                                                            nullptr,
                                                            reinterpret_cast<const wchar_t*>(folder.utf16()),
                                                            SW_SHOW));
                done(result > 32);
            }};
}

}  // namespace velmo::ui
