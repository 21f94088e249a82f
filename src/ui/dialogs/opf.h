#pragma once
// The options dialog: what a double-click on the calendar does.

#include "ui/dialogs/dialog_base.h"

class QPushButton;

namespace velmo::ui {

class RadioGroup;

class TOpForm : public VelmoDialog {
    Q_OBJECT
public:
    explicit TOpForm(TMainform& mainform);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();

    RadioGroup* RadioGroup1;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace velmo::ui
