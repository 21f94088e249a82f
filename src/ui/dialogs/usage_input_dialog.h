#pragma once
// The usage input dialog: sets one day, or every day of a range, as a travel day, a peak day or
// not a travel day.

#include <chrono>

#include "storage/usage_days.h"
#include "ui/dialogs/velmo_dialog.h"

class QLabel;
class QPushButton;

namespace velmo::ui {

class DateField;
class RadioGroup;

class UsageInputDialog : public VelmoDialog {
    Q_OBJECT
public:
    // The items of the input-mode choice, in their order.
    enum class InputMode { Individual, Range };

    UsageInputDialog(Session& session, QWidget* parent);

    // For a day chosen on the calendar: individual input of that day.
    void OpenForDay(std::chrono::sys_days day);
    // From the main menu: the day selected on the calendar (or today), in the input mode last used.
    void OpenFromMenu(std::chrono::sys_days day);

    void SetInputMode(InputMode mode);
    void SetDates(std::chrono::sys_days first, std::chrono::sys_days second);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpControls();
    InputMode CurrentInputMode() const;
    void ShowRangeFields(bool range);
    void PrefillUsage();
    void StoreUsage();
    bool ConfirmLongRange(std::chrono::sys_days first, std::chrono::sys_days last);
    void MarkStoredDays(std::chrono::sys_days first, std::chrono::sys_days storedThrough, storage::Usage usage);

    struct Controls {
        RadioGroup* inputMode = nullptr;
        DateField* firstDate = nullptr;
        QLabel* rangeDash = nullptr;
        DateField* lastDate = nullptr;
        RadioGroup* usage = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    } ui_;
};

}  // namespace velmo::ui
