#include "ui/main/program.h"

#include <QApplication>
#include <QIcon>
#include <memory>

#include "ui/common/design_font.h"
#include "ui/common/single_instance.h"
#include "ui/common/session.h"
#include "ui/dialogs/dialog_set.h"
#include "ui/main/data_directory.h"
#include "ui/main/main_window.h"

// The pictures live in this static library, so the program registers them itself.
static void LoadResources()
{
    Q_INIT_RESOURCE(velmo);
}

namespace velmo::ui {
namespace {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64})
        icon.addFile(QStringLiteral(":/velmo/icons/velmo-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

int RunVelmo(int argc, char* argv[])
{
    SingleInstanceLock lock(LockDirectory(), "EX_Velmo");
    if (lock.GetState() == SingleInstanceLock::State::HeldByAnother)
        return 0;

    QApplication app(argc, argv);
    // Only the name: a display name would be appended to every other window's caption.
    QApplication::setApplicationName(QStringLiteral("Velmo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmo"));  // matches the menu entry
    LoadResources();
    QApplication::setWindowIcon(ProgramIcon());  // before the About box takes it
    InstallFontSubstitutions();
    QApplication::setFont(DesignFont());  // menus and message boxes are windows of their own

    Session session(ChooseDataDirectory(QApplication::applicationDirPath()));
    auto window = std::make_unique<MainWindow>(session);
    DialogSet dialogs(session, window.get());
    window->AttachDialogs(dialogs);
    QObject::connect(window.get(), &MainWindow::Closed, &app, &QApplication::quit);
    window->show();
    const int status = QApplication::exec();

    lock.Release();
    window.reset();  // writes the settings; the dialogs go with it
    return status;
}

}  // namespace velmo::ui
