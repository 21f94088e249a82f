#pragma once
// The year/month dialog: jumps the calendar to a typed year and month.

#include <optional>

#include "ui/dialogs/velmo_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmo::ui {

class UpDown;

// Returns: the year meant by a typed one: 0-69 are 2000-2069, 70-99 are 1970-1999, the rest stand.
int ExpandTwoDigitYear(int year);

class YearMonthDialog : public VelmoDialog {
    Q_OBJECT
public:
    YearMonthDialog(Session& session, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpControls();
    void ShowTypedMonth();
    std::optional<int> CheckedYear();
    std::optional<int> CheckedMonth();

    struct Controls {
        QLineEdit* year = nullptr;
        UpDown* yearArrows = nullptr;
        QComboBox* month = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    } ui_;
};

}  // namespace velmo::ui
