#pragma once
// The frame that every dialog shares.

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QString>

#include "ui/common/controls.h"

namespace velmo::ui {

class Session;

// A modeless dialog of fixed client size that stays above its parent (the main window), hides
// when it is closed and lives for the whole run.
class VelmoDialog : public QDialog {
    Q_OBJECT
public:
    VelmoDialog(Session& session, QWidget* parent, const QString& caption, QSize clientSize);

    // Shows the dialog, or brings it forward when it is shown already.
    void ShowOrRaise();

protected:
    // Moves the dialog's frame to `offset` from the parent window's top-left corner.
    void PlaceFromParent(QPoint offset);
    // Enter anywhere in the dialog moves the focus on, as Tab does, and presses no button.
    void UseEnterAsTab();

    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& session_;
};

}  // namespace velmo::ui
