// The Linux desktop of the help: xdg-open, xdg-mime and the programs on the PATH.
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "ui/common/help_desktop.h"

namespace velmo::ui {
namespace {

// xdg-open may wait for the viewer it started: a failure reported after this long is the
// viewer's own end, not a failure to show the help.
constexpr qint64 OpenerSettledMs = 10'000;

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

bool HasChmHandler()
{
    return HasDefaultApplication(QStringLiteral("application/vnd.ms-htmlhelp")) ||
           HasDefaultApplication(QStringLiteral("application/x-chm"));
}

// The opener reports through its exit status; a viewer or browser started directly is taken as
// shown once it runs. Neither is ended with the program.
void Run(const QString& program, const QString& file, std::function<void(bool)> done)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (program != Opener) {
        done(!path.isEmpty() && QProcess::startDetached(path, {file}));
        return;
    }
    auto* process = new QProcess;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(process, &QProcess::finished, process, [process, clock, done](int code, QProcess::ExitStatus how) {
        process->deleteLater();
        done((how == QProcess::NormalExit && code == 0) || clock->elapsed() > OpenerSettledMs);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        done(false);
    });
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(path.isEmpty() ? program : path, {file});
}

}  // namespace

HelpDesktop RealDesktop()
{
    return {
        HasChmHandler, [](const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }, Run};
}

}  // namespace velmo::ui
