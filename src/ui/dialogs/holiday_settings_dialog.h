#pragma once
// The holiday settings dialog: the weekly rest days, the public-holiday switch, the weekly peak
// days and the list of special days.

#include <array>

#include "storage/settings.h"

#include "ui/dialogs/velmo_dialog.h"

class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmo::ui {

class HolidaySettingsDialog : public VelmoDialog {
    Q_OBJECT
public:
    HolidaySettingsDialog(Session& session, QWidget* parent);

    // Refills the special-day list from SpDay.dat.
    void ReloadSpecialDays();
    // Closes the dialog: with rest days ticked and not saved, asks whether to save them first.
    void reject() override;

signals:
    void AddSpecialDayRequested();
    // The chosen row's special day, to be changed: its record number in SpDay.dat and what the
    // row shows of it.
    void ChangeSpecialDayRequested(qint64 record, int month, int day, const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpControls();
    void LoadRestDays();
    storage::RestDayFlags TickedRestDays() const;
    storage::PeakWeekdayFlags TickedPeakDays() const;
    bool SaveRestDays();
    void ChangeSpecialDay();
    void RemoveSpecialDay();
    QTreeWidgetItem* SelectedRow() const;
    // Whether the row's record still holds the special day that it shows; if not, says so and
    // renews the list.
    bool StillListed(const QTreeWidgetItem* row);

    struct Controls {
        QGroupBox* weekdays = nullptr;
        std::array<QCheckBox*, 8> restDays{};  // Sunday .. Saturday, then public holidays
        QPushButton* saveRestDays = nullptr;
        QGroupBox* peakDayGroup = nullptr;
        std::array<QCheckBox*, 7> peakDays{};  // Sunday .. Saturday
        QGroupBox* specialDayGroup = nullptr;
        QTreeWidget* specialDays = nullptr;
        QMenu* specialDayMenu = nullptr;
        QPushButton* add = nullptr;
        QPushButton* change = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* close = nullptr;
    } ui_;
    storage::RestDayFlags savedRestDays_{};  // as the settings file holds them
    storage::PeakWeekdayFlags savedPeakDays_{};
};

}  // namespace velmo::ui
