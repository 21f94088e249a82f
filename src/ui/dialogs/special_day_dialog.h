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
    // Changes the special day of SpDay.dat's record `record`, which holds `month`/`day` (perhaps
    // out of range, when damaged) and `name`.
    void OpenForChange(qint64 record, int month, int day, const QString& name);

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
    bool MayReplaceOther(const SpecialDay& special);
    bool ChangedDayStillStored() const;

    Mode mode_ = Mode::Add;
    qint64 changedRecord_ = -1;  // the special day being changed, as it was read
    SpecialDay changed_;

    struct Controls {
        QLineEdit* name = nullptr;
        QComboBox* month = nullptr;
        QComboBox* day = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    } ui_;
};

}  // namespace velmo::ui
