#include "ui/common/help_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

constexpr char ChmFileName[] = "velmo.chm";
constexpr char InstalledHtmlIndex[] = "/usr/share/doc/velmo/html/index.html";

// Returns: whether xdg-mime names a program for `mimeType`.
bool HasDefaultApplication(const QString& mimeType)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool HasChmViewer()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xchm")).isEmpty() ||
           HasDefaultApplication(QStringLiteral("application/vnd.ms-htmlhelp")) ||
           HasDefaultApplication(QStringLiteral("application/x-chm"));
}

}  // namespace

HelpPlaces InstalledHelp(const QString& applicationDirectory)
{
    return {applicationDirectory + QLatin1Char('/') + QLatin1String(ChmFileName),
            {applicationDirectory + QStringLiteral("/html/index.html"), QString::fromLatin1(InstalledHtmlIndex)}};
}

HelpDesktop RealDesktop()
{
    return {HasChmViewer, [](const QUrl& url) { return QDesktopServices::openUrl(url); }};
}

void ShowHelp(QWidget* parent, const HelpPlaces& places, const HelpDesktop& desktop)
{
    if (!QFileInfo::exists(places.chmFile)) {
        ShowWarning(parent, QStringLiteral("velmo.chmファイルが見つかりません！"));
        return;
    }
    if (desktop.hasChmViewer() && desktop.open(QUrl::fromLocalFile(places.chmFile)))
        return;
    for (const QString& index : places.htmlIndexFiles)
        if (QFileInfo::exists(index) && desktop.open(QUrl::fromLocalFile(index)))
            return;
    ShowWarning(parent,
                QStringLiteral("ヘルプを表示できません。ヘルプを読むには CHM ビューア xchm を"
                               "インストールして下さい（sudo apt-get install xchm）。"));
}

}  // namespace velmo::ui
