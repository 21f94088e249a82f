/*
 * Offers the calendar's two double-click actions as radio buttons whose index is also the mode: 0
 * opens the entry dialog, 1 changes the day directly. Each showing selects the mode that the main
 * form holds, and OK hands the chosen one back and writes it to the settings.
 */
#include "ui/dialogs/opf.h"

#include <QPushButton>

#include "storage/settings.h"
#include "ui/common/error_report.h"
#include "ui/dialogs/radio_group.h"
#include "ui/main/mainform.h"

namespace velmo::ui {

TOpForm::TOpForm(TMainform& mainform)
    : VelmoDialog(mainform, QStringLiteral("オプション"), QSize(241, 125))
{
    setObjectName(QStringLiteral("OpForm"));
    RadioGroup1 = new RadioGroup(this, "RadioGroup1", QStringLiteral("表の上でのダブルクリックの動作"),
                                 {8, 8, 217, 65},
                                 {QStringLiteral("使用区分入力ダイアログを開く(&O)"),
                                  QStringLiteral("使用区分を変更する(&U)")},
                                 1);
    Button1 = AddButton(this, "Button1", QStringLiteral("&OK"), {24, 88, 81, 25});
    Button2 = AddButton(this, "Button2", QStringLiteral("&CANCEL"), {128, 88, 83, 25});
    connect(Button1, &QPushButton::clicked, this, &TOpForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    PlaceFromMainform({100, 50});
}

void TOpForm::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    // The calendar flips a day for every mode but 0, so a hand-edited value shows as flipping.
    RadioGroup1->SetItemIndex(Mainform().DoubleClickMode() == 0 ? 0 : 1);
}

void TOpForm::Button1Click()
{
    const int mode = RadioGroup1->ItemIndex();
    Mainform().SetDoubleClickMode(mode);
    // The mode is already in force here, so a failed write leaves it in effect, and the dialog
    // stays open for another try.
    const bool saved = RunReportingErrors(this, [&] {
        storage::WriteSettingInt(Mainform().DataDirectory(), "Setting", "DDC", mode);
    });
    if (saved)
        accept();
}

}  // namespace velmo::ui
