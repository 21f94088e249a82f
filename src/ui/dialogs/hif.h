#pragma once
// The usage input dialog: sets one day, or every day of a range, as a travel day or not.

#include <chrono>

#include "ui/dialogs/dialog_base.h"

class QDate;
class QDateEdit;
class QLabel;
class QPushButton;

namespace velmo::ui {

class RadioGroup;

// Input modes, the indexes of RadioGroup2.
inline constexpr int IndividualInput = 0;
inline constexpr int RangeInput = 1;

class THInputForm : public VelmoDialog {
    Q_OBJECT
public:
    explicit THInputForm(TMainform& mainform);

    // For a day chosen on the calendar: individual input of that day.
    void OpenForDay(std::chrono::sys_days day);
    // From the main menu: today, in the input mode last used.
    void OpenForToday();

    void SetInputMode(int mode);
    void SetDates(std::chrono::sys_days first, std::chrono::sys_days second);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyInputMode(int mode);
    void PrefillUsage();
    void Button1Click();
    void MarkStoredDays(std::chrono::sys_days first, std::chrono::sys_days storedThrough, bool travel);

    RadioGroup* RadioGroup2;
    QDateEdit* DateTimePicker1;
    QLabel* Label2;
    QDateEdit* DateTimePicker2;
    RadioGroup* RadioGroup1;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace velmo::ui
