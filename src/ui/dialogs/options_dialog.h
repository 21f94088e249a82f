#pragma once
// The options dialog: what a double-click on the calendar does.

#include "ui/dialogs/velmo_dialog.h"

class QPushButton;

namespace velmo::ui {

class RadioGroup;

class OptionsDialog : public VelmoDialog {
    Q_OBJECT
public:
    OptionsDialog(Session& session, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpControls();
    void SaveDoubleClickMode();

    struct Controls {
        RadioGroup* doubleClick = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    } ui_;
};

}  // namespace velmo::ui
