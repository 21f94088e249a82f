#pragma once
// The frame that every dialog shares.

#include <QDialog>
#include <QPoint>
#include <QRect>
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

// While it lives, a dialog made over `parent` places itself from `frame` rather than from the
// parent's frame as it stands: dialogs made when first needed are placed as if they had been
// made at start-up.
class PlacedAsAtStartUp {
public:
    PlacedAsAtStartUp(QWidget* parent, const QRect& frame);
    ~PlacedAsAtStartUp();
    PlacedAsAtStartUp(const PlacedAsAtStartUp&) = delete;
    PlacedAsAtStartUp& operator=(const PlacedAsAtStartUp&) = delete;

private:
    QWidget* parent_;
};

// A modeless dialog of fixed client size that stays above its parent (the main window), hides
// when it is closed and lives for the whole run.
class VelmoDialog : public QDialog {
    Q_OBJECT
public:
    VelmoDialog(Session& session, QWidget* parent, const QString& caption, QSize clientSize);

    // Shows the dialog, or brings it forward when it is shown already.
    void ShowOrRaise();

protected:
    // Puts the dialog's frame `offset` from the parent window's frame as it stands now (or as it
    // stood at start-up, see PlacedAsAtStartUp).
    void PlaceFromParent(QPoint offset);
    // Puts the dialog's frame at `topLeft` on the screen.
    void PlaceAt(QPoint topLeft);
    // Centres the dialog's frame over the parent window's frame, as PlaceFromParent takes it.
    void CentreOverParent();
    // On Wayland the compositor places every window: these three then do nothing.
    // Widens the dialog, if need be, so that a title bar shows each of `captions` whole.
    void FitCaptions(const QStringList& captions);
    // Enter in a field of the dialog presses `ok`; on a button, Enter presses that button.
    void UseEnterToConfirm(QPushButton* ok);
    // Enter in `field` moves the focus on, as Tab does: for a field whose text goes on in the next.
    void MoveOnWithEnter(QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Each opening starts at the first field of the tab order, not where the focus was left.
    void showEvent(QShowEvent* event) override;

    Session& session_;

private:
    // Where the frame goes: its top-left corner, or the point its centre goes to.
    struct FramePlace {
        QPoint point;
        bool centred = false;
    };

    QRect ParentFrame() const;
    QPoint FrameTopLeft() const;
    void SettlePlace();
    void FocusFirstField();

    std::optional<FramePlace> place_;
    bool placeSettled_ = false;  // placed with the window manager's frame known
    bool designScaled_ = false;  // grown for a larger desktop font, at the first show
};

}  // namespace velmo::ui
