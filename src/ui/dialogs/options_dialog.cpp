#include "ui/dialogs/options_dialog.h"

#include <QPushButton>

#include "storage/settings.h"
#include "ui/common/error_report.h"
#include "ui/common/session.h"
#include "ui/dialogs/radio_group.h"

namespace velmo::ui {

OptionsDialog::OptionsDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("オプション"), QSize(241, 125))
{
    setObjectName(QStringLiteral("OpForm"));
    SetUpControls();
    connect(ui_.ok, &QPushButton::clicked, this, &OptionsDialog::SaveDoubleClickMode);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    PlaceFromParent({100, 50});
}

void OptionsDialog::SetUpControls()
{
    ui_.doubleClick = new RadioGroup(this,
                                     "RadioGroup1",
                                     tr("表の上でのダブルクリックの動作"),
                                     {8, 8, 217, 65},
                                     {tr("使用区分入力ダイアログを開く(&I)"), tr("使用区分を変更する(&U)")},
                                     1);
    ui_.ok = AddButton(this, "Button1", QStringLiteral("&OK"), {24, 88, 81, 25});
    ui_.cancel = AddButton(this, "Button2", QStringLiteral("&CANCEL"), {128, 88, 83, 25});
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    // The calendar flips a day for every mode but 0, so a hand-edited value shows as flipping.
    ui_.doubleClick->SetItemIndex(session_.FlipsOnDoubleClick() ? 1 : 0);
}

void OptionsDialog::SaveDoubleClickMode()
{
    const int mode = ui_.doubleClick->ItemIndex();
    session_.SetDoubleClickMode(mode);
    const bool saved =
        RunReportingErrors(this, [&] { storage::WriteSettingInt(session_.DataDirectory(), "Setting", "DDC", mode); });
    if (saved)
        accept();
}

}  // namespace velmo::ui
