#include "ui/common/guarded_application.h"

#include <exception>

#include "storage/io_error.h"
#include "ui/common/core_texts.h"
#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

// The general error box, as the error report shows a failed file step.
void ShowErrorBox(const QString& text)
{
    ShowMessage(
        QApplication::activeWindow(),
        {text, QApplication::applicationDisplayName(), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const storage::IoError& error) {
        ShowErrorBox(IoErrorText(error));
    } catch (const std::exception& error) {
        ShowErrorBox(tr("内部エラーが発生しました。操作は中断されました。\n%1").arg(ExceptionText(error)));
    } catch (...) {
        ShowErrorBox(tr("内部エラーが発生しました。操作は中断されました。"));
    }
    return true;  // handled: the event goes no further
}

}  // namespace velmo::ui
