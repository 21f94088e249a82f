#pragma once
// The one way a window asks where to save a file: the file dialog, the suffix the program adds
// when the name has none, and the question before an existing file is replaced. The dialog alone
// cannot ask that question, since it sees the name before its suffix is added.

#include <QString>
#include <functional>

class QWidget;

namespace velmo::ui {

struct SaveFileRequest {
    QString caption;
    QString suggestedName;  // in the home folder
    QString filter;         // "CSV ファイル (*.csv)"
    QString suffix;         // ".csv"
};

// Returns: the file to write: the name chosen, with `request.suffix` added unless it ends with it
// (in any case); empty when the dialog was cancelled or the user would not replace the file.
QString ChooseSaveFile(QWidget* parent, const SaveFileRequest& request);

// The file dialog itself: returns the name as typed, empty when cancelled. Tests answer without
// a dialog.
using SaveDialogHandler = std::function<QString(QWidget* parent, const SaveFileRequest& request)>;
// Replaces the real file dialog (tests); an empty handler restores it. Returns the previous one.
SaveDialogHandler SetSaveDialogHandler(SaveDialogHandler handler);

}  // namespace velmo::ui
