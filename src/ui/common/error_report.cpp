/*
 * Runs an action and turns a storage::IoError that leaves it into a critical message box and a
 * false result.
 */
#include "ui/common/error_report.h"

#include <QApplication>

#include "storage/io_error.h"
#include "ui/common/core_texts.h"
#include "ui/common/message_box.h"

namespace velmo::ui {

bool RunReportingErrors(QWidget* parent, const std::function<void()>& action)
{
    try {
        // Other exceptions pass through to the caller; steps done before a throw are not undone
        // here.
        action();
        return true;
    } catch (const storage::IoError& error) {
        ShowMessage(parent,
                    {IoErrorText(error),
                     QApplication::applicationDisplayName(),
                     QMessageBox::Critical,
                     QMessageBox::Ok,
                     QMessageBox::Ok});
        return false;
    }
}

}  // namespace velmo::ui
