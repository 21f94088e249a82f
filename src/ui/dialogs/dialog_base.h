#pragma once
// The frame that every dialog shares, and controls placed at their designed pixel bounds.

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmo::ui {

class TMainform;

// A modeless dialog of fixed client size that stays above the main window, hides when it is
// closed and lives for the whole run.
class VelmoDialog : public QDialog {
    Q_OBJECT
public:
    VelmoDialog(TMainform& mainform, const QString& caption, QSize clientSize);

    // Shows the dialog, or brings it forward when it is shown already.
    void Open();

protected:
    TMainform& Mainform() const { return mainform_; }
    // Moves the dialog's frame to `offset` from the main window's top-left corner.
    void PlaceFromMainform(QPoint offset);
    // Enter anywhere in the dialog moves the focus on, as Tab does, and presses no button.
    void UseEnterAsTab();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMainform& mainform_;
};

// A label as wide as its text.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft);
QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& bounds);
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds);
QGroupBox* AddGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& bounds);
void SetTabOrder(std::initializer_list<QWidget*> chain);

}  // namespace velmo::ui
