// The POSIX side of the process: its executable from /proc, and the signals that end it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include "ui/main/process.h"

namespace velmo::ui {

QString ExecutableDirectory()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

namespace {

int terminationPipe[2] = {-1, -1};

extern "C" void OnTermination(int signalNumber)
{
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}
}  // namespace

// SIGTERM (a logout, a shutdown) and SIGHUP (a closed terminal). The handler only wakes the event
// loop; a second signal ends the program at once.
void QuitOnTermination(QObject* owner)
{
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        while (::read(terminationPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::exit(0);  // every event loop, also that of a dialog being shown
    });
    struct sigaction action {};
    action.sa_handler = OnTermination;
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGTERM, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace velmo::ui
