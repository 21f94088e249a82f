#pragma once
// The special-day dialog: adds a special day, or changes (and perhaps moves) one.

#include <optional>

#include "ui/dialogs/velmo_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmo::ui {

// Returns: the largest day that a special day may have in `month` (29 for February in any year).
int SpecialDayLimit(int month);

class SpecialDayDialog : public VelmoDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    SpecialDayDialog(Session& session, QWidget* parent);

    void OpenForAdd();
    // Changes the special day stored on `month`/`day`, named `name`.
    void OpenForChange(int month, int day, const QString& name);

signals:
    // SpDay.dat holds a new or changed special day.
    void SpecialDaysChanged();

private:
    struct SpecialDay {
        int month = 0;
        int day = 0;
        QString name;
    };

    void SetUpControls();
    void OpenInMode(Mode mode, const QString& name, const QString& month, const QString& day);
    QString Caption() const;
    void StoreEntry();
    std::optional<SpecialDay> CheckedSpecialDay();
    void Warn(QWidget* field, const QString& message);
    void Store(const SpecialDay& special);

    Mode mode_ = Mode::Add;
    int changedMonth_ = 0;  // the date of the special day being changed
    int changedDay_ = 0;

    struct Controls {
        QLineEdit* name = nullptr;
        QComboBox* month = nullptr;
        QComboBox* day = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    } ui_;
};

}  // namespace velmo::ui
