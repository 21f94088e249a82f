#pragma once
// The holiday settings dialog: the weekly rest days, the public-holiday switch and the list of
// special days.

#include <array>

#include "ui/dialogs/dialog_base.h"

class QCheckBox;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmo::ui {

class TSetForm : public VelmoDialog {
    Q_OBJECT
public:
    explicit TSetForm(TMainform& mainform);

    // Refills the special-day list from SpDay.dat.
    void ReloadSpecialDays();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    QTreeWidgetItem* SelectedRow() const;

    std::array<QCheckBox*, 8> CheckBoxes;  // CheckBox1 .. CheckBox8
    QPushButton* Button1;
    QTreeWidget* ListView1;
    QMenu* PopupMenu1;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button2;
};

}  // namespace velmo::ui
