/*
 * Settles the name of a file to save before anything is written. ChooseSaveFile takes a name from
 * the replaceable handler, completes its suffix, and only then looks on the disk and asks about
 * replacing. It neither creates nor reserves the file.
 */
#include "ui/common/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

// The dialog's own question would name the file before its suffix; it is asked here instead.
QString AskFileName(QWidget* parent, const SaveFileRequest& request)
{
    return QFileDialog::getSaveFileName(parent,
                                        request.caption,
                                        QDir::home().filePath(request.suggestedName),
                                        request.filter,
                                        nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

SaveDialogHandler& Handler()
{
    static SaveDialogHandler handler = AskFileName;
    return handler;
}

bool MayReplace(QWidget* parent, const QString& caption, const QString& file)
{
    const QString text = QCoreApplication::translate("SaveFile", "%1 は既に存在します。\n置き換えますか？")
                             .arg(QFileInfo(file).fileName());
    // No is the default, so a hasty Enter keeps the existing file.
    const auto answer =
        ShowMessage(parent, {text, caption, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
    return answer == QMessageBox::Yes;
}

}  // namespace

QString ChooseSaveFile(QWidget* parent, const SaveFileRequest& request)
{
    QString file = Handler()(parent, request);
    if (file.isEmpty())
        return file;
    // With the suffix ".csv", "a.CSV" stays as it is and "a.txt" becomes "a.txt.csv".
    if (!file.endsWith(request.suffix, Qt::CaseInsensitive))
        file += request.suffix;
    // A refusal ends like a cancelled dialog, with an empty name.
    if (QFileInfo::exists(file) && !MayReplace(parent, request.caption, file))
        return {};
    return file;
}

SaveDialogHandler SetSaveDialogHandler(SaveDialogHandler handler)
{
    // An empty handler becomes AskFileName, so ChooseSaveFile can call the stored one without a
    // check.
    return std::exchange(Handler(), handler ? std::move(handler) : AskFileName);
}

}  // namespace velmo::ui
