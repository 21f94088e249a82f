#pragma once
// The special-day dialog: adds a special day, or changes (and perhaps moves) one. Its caption
// tells the two modes apart and, when changing, names the day's former date.

#include <optional>

#include "ui/dialogs/dialog_base.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmo::ui {

// Returns: the largest day that a special day may have in `month` (29 for February in any year).
int SpecialDayLimit(int month);

class TSetDayForm : public VelmoDialog {
    Q_OBJECT
public:
    explicit TSetDayForm(TMainform& mainform);

    void OpenForAdd();
    // `date` is the row's "MM月DD日"; `month` and `day` are its two-digit parts.
    void OpenForChange(const QString& date, const QString& name, const QString& month, const QString& day);

private:
    struct SpecialDay {
        int month = 0;
        int day = 0;
        QString name;
    };

    void OpenWith(const QString& caption, const QString& name, const QString& month, const QString& day);
    void Button1Click();
    std::optional<SpecialDay> CheckedSpecialDay();
    void Warn(QWidget* field, const QString& message);
    void Store(const SpecialDay& special);

    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace velmo::ui
