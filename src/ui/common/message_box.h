#pragma once
// Every question and warning of the program goes through ShowMessage, so that tests can replace
// the real box with a recorder and never block.

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace velmo::ui {

struct MessageRequest {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using MessageHandler = std::function<QMessageBox::StandardButton(QWidget* parent, const MessageRequest&)>;

QMessageBox::StandardButton ShowMessage(QWidget* parent, const MessageRequest& request);

// Returns: the box that ShowMessage shows, not yet shown; its text is plain text, whatever it holds.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const MessageRequest& request);

// "警告", OK button, warning icon.
void ShowWarning(QWidget* parent, const QString& text);
// "確認", Yes and No, question icon, Yes the default. Returns whether Yes was chosen.
bool AskYesNo(QWidget* parent, const QString& text);

// The warning when no route is in use.
QString NoRouteWarningText();

// Replaces the real message box (tests); an empty handler restores it. Returns the previous one.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace velmo::ui
