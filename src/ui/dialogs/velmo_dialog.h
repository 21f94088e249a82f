#pragma once
// The frame that every dialog shares.

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui/common/controls.h"

class QPushButton;

namespace velmo::ui {

class Session;

// Returns: the width that a title bar needs to show `caption` whole.
int TitleBarWidthFor(const QString& caption);

// A modeless dialog of fixed client size that stays above its parent (the main window), hides
// when it is closed and lives for the whole run.
class VelmoDialog : public QDialog {
    Q_OBJECT
public:
    VelmoDialog(Session& session, QWidget* parent, const QString& caption, QSize clientSize);

    // Shows the dialog, or brings it forward when it is shown already.
    void ShowOrRaise();

protected:
    // Puts the dialog's frame `offset` from the parent window's frame as it stands now.
    void PlaceFromParent(QPoint offset);
    // Puts the dialog's frame at `topLeft` on the screen.
    void PlaceAt(QPoint topLeft);
    // Centres the dialog's frame over the parent window's frame as it stands now.
    void CentreOverParent();
    // Widens the dialog, if need be, so that a title bar shows each of `captions` whole.
    void FitCaptions(const QStringList& captions);
    // Enter in a field of the dialog presses `ok`; on a button, Enter presses that button.
    void UseEnterToConfirm(QPushButton* ok);
    // Enter in `field` moves the focus on, as Tab does: for a field whose text goes on in the next.
    void MoveOnWithEnter(QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

    Session& session_;

private:
    // Where the frame goes: its top-left corner, or the point its centre goes to.
    struct FramePlace {
        QPoint point;
        bool centred = false;
    };

    QPoint FrameTopLeft() const;
    void SettlePlace();

    std::optional<FramePlace> place_;
    bool placeSettled_ = false;  // placed with the window manager's frame known
};

}  // namespace velmo::ui
