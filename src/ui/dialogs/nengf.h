#pragma once
// The year/month dialog: jumps the calendar to a typed year and month.

#include <optional>

#include "ui/dialogs/dialog_base.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmo::ui {

class UpDown;

// Returns: the year meant by a typed one: 0-69 are 2000-2069, 70-99 are 1970-1999, the rest stand.
int ExpandTwoDigitYear(int year);

class Tnengetuform : public VelmoDialog {
    Q_OBJECT
public:
    explicit Tnengetuform(TMainform& mainform);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    std::optional<int> CheckedYear();
    std::optional<int> CheckedMonth();

    QLineEdit* Edit1;
    UpDown* UpDown1;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace velmo::ui
