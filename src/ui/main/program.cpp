#include "ui/main/program.h"

#include <QCoreApplication>

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

#include "ui/common/design_font.h"
#include "ui/common/guarded_application.h"
#include "ui/common/language.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"
#include "ui/common/single_instance.h"
#include "ui/dialogs/dialog_set.h"
#include "ui/main/data_directory.h"
#include "ui/main/main_window.h"
#include "ui/main/process.h"

// The pictures live in this static library, so the program registers them itself.
static void LoadResources()
{
    Q_INIT_RESOURCE(velmo);
}

namespace velmo::ui {
namespace {

QString UnguardedWarning()
{
    return QCoreApplication::translate("velmo::ui::Program",
                                       "ほかの Velmo の同時起動を防ぐロックを安全な場所に作れませんでした。"
                                       "Velmo を同時に二つ使うと、データが失われることがあります。");
}

// Every size of the icon, so that task bars and switchers at 150 % and 200 % find a sharp one.
constexpr std::array IconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : IconSizes)
        icon.addFile(QStringLiteral(":/velmo/icons/velmo-%1.png").arg(size), QSize(size, size));
    return icon;
}

// The files that Windows kept in its VirtualStore for a copy under Program Files: copied into the
// data folder only on the user's yes, before anything reads the data.
void OfferRedirectedDataFiles(const QString& executableDirectory, const std::filesystem::path& dataDirectory)
{
    const QString redirected = RedirectedDataFiles(executableDirectory, dataDirectory);
    if (redirected.isEmpty() || !AskYesNo(nullptr, RedirectedDataQuestion(redirected, dataDirectory)))
        return;
    if (const QStringList failed = CopyRedirectedDataFiles(redirected, dataDirectory); !failed.isEmpty())
        ShowWarning(nullptr,
                    QCoreApplication::translate("velmo::ui::Program", "コピーできなかったファイルがあります: %1")
                        .arg(failed.join(QStringLiteral(", "))));
}

}  // namespace

int RunVelmo(int argc, char* argv[])
{
    // Only the name: a display name would be appended to every other window's caption. Set
    // before the application exists, since the per-user data folder is named after it.
    QApplication::setApplicationName(ProgramName);
    // The data folder is known first: the lock may have to live in it. A second copy ends before
    // it makes its application, as silently as the system lets it.
    const QString executableDirectory = ExecutableDirectory();
    const std::filesystem::path dataDirectory = ChooseDataDirectory(executableDirectory);
    if (!IsUsableDataDirectory(dataDirectory)) {
        // Someone else's folder: its files are not the user's, and nothing may be written there.
        GuardedApplication app(argc, argv);
        UseLanguage(app, LanguageOfLocale(QLocale::system().uiLanguages()));
        ShowWarning(nullptr, UnusableDataFolderWarning(dataDirectory));
        return 1;
    }
    const std::filesystem::path lockDirectory = LockDirectory(dataDirectory);
    SingleInstanceLock lock(lockDirectory, "EX_Velmo");
    if (lock.GetState() == SingleInstanceLock::State::HeldByAnother) {
        AskRunningCopyToShow(lockDirectory, "EX_Velmo");
        return 0;
    }

    GuardedApplication app(argc, argv);
    QuitOnTermination(&app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmo.Velmo"));  // matches the menu entry
    UseLanguage(app, StartUpLanguage(dataDirectory));
    LoadResources();
    InstallFontSubstitutions();
    UseDesignFontAtDesktopSize();

    OfferRedirectedDataFiles(executableDirectory, dataDirectory);
    Session session(dataDirectory);
    auto window = std::make_unique<MainWindow>(session);
    // The dialogs are made when first asked for, each placed from where the window stands now.
    DialogSet dialogs(session, window.get());
    window->AttachDialogs(dialogs);
    QObject::connect(window.get(), &MainWindow::Closed, &app, &QApplication::quit);
    std::optional<ShowRequests> showRequests;
    if (lock.GetState() == SingleInstanceLock::State::Acquired) {
        showRequests.emplace(lockDirectory, "EX_Velmo");
        QObject::connect(&*showRequests, &ShowRequests::Requested, window.get(), [&window] { BringForward(*window); });
    }
    window->show();
    // Decoding the icon's eight pictures waits until the window has been painted.
    QTimer::singleShot(0, &app, [] { QApplication::setWindowIcon(ProgramIcon()); });
    if (lock.GetState() == SingleInstanceLock::State::Unavailable)
        ShowWarning(window.get(), UnguardedWarning());
    if (const QString refused = RefusedDataFolderWarning(executableDirectory, dataDirectory); !refused.isEmpty())
        ShowWarning(window.get(), refused);
    const int status = QApplication::exec();

    window.reset();        // writes the settings; the dialogs go with it
    showRequests.reset();  // its socket goes while the lock is still held
    lock.Release();        // only now may another copy read them
    return status;
}

}  // namespace velmo::ui
