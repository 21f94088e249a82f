/*
 * Sends the program's messages through one replaceable handler. ShowWarning and AskYesNo fill a
 * request and pass it to ShowMessage, which gives it to the handler if one is set, and otherwise
 * builds a real box and blocks until it is closed. The handler is one value for the whole process
 * and has no lock.
 */
#include "ui/common/message_box.h"

#include <QCoreApplication>

#include <QMessageBox>
#include <memory>

namespace velmo::ui {
namespace {

MessageHandler& CurrentHandler()
{
    // Built empty on first use; while it is empty, ShowMessage takes the real box.
    static MessageHandler handler;
    return handler;
}

QMessageBox::StandardButton ShowRealBox(QWidget* parent, const MessageRequest& request)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent, request);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const MessageRequest& request)
{
    // The constructor gets an empty text so that the request's text is set only once the format is
    // plain.
    auto box = std::make_unique<QMessageBox>(request.icon, request.caption, QString(), request.buttons, parent);
    // Messages carry file names, station names and lines of files: never markup to follow.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    if (request.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(request.defaultButton);
    return box;
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, const MessageRequest& request)
{
    if (const auto& handler = CurrentHandler())
        return handler(parent, request);
    return ShowRealBox(parent, request);
}

void ShowWarning(QWidget* parent, const QString& text)
{
    ShowMessage(parent,
                {text,
                 QCoreApplication::translate("velmo::ui::MessageBox", "警告"),
                 QMessageBox::Warning,
                 QMessageBox::Ok,
                 QMessageBox::Ok});
}

bool AskYesNo(QWidget* parent, const QString& text)
{
    const auto answer = ShowMessage(parent,
                                    {text,
                                     QCoreApplication::translate("velmo::ui::MessageBox", "確認"),
                                     QMessageBox::Question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes});
    // Whatever is not Yes counts as no, including the No that Qt reports when the box is closed
    // with Escape.
    return answer == QMessageBox::Yes;
}

QString NoRouteWarningText()
{
    return QCoreApplication::translate("velmo::ui::MessageBox", "定期利用区間を設定して下さい！");
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace velmo::ui
