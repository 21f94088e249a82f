#include "ui/common/message_box.h"

#include <QCoreApplication>

#include <QMessageBox>

namespace velmo::ui {
namespace {

MessageHandler& CurrentHandler()
{
    static MessageHandler handler;
    return handler;
}

QMessageBox::StandardButton ShowRealBox(QWidget* parent, const MessageRequest& request)
{
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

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
