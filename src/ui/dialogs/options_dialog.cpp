/*
 * Lets the user choose the calendar's double-click action and the interface's language. Each
 * showing takes the mode from the session and the language from the settings in the data
 * directory. OK puts the mode into the session, then writes it to the settings, along with the
 * language if that differs from the one loaded. A new language waits for the next start, as the
 * note under its buttons says.
 */
#include "ui/dialogs/options_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "storage/settings.h"
#include "ui/common/error_report.h"
#include "ui/common/session.h"
#include "ui/dialogs/radio_group.h"

namespace velmo::ui {

OptionsDialog::OptionsDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("オプション"), QSize(241, 213))
{
    setObjectName(QStringLiteral("OpForm"));
    // Comes before the connections, since the pointers in ui_ are null until it has run.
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
    // Each language's name in itself, and the caption in both, so that a user who cannot read the
    // interface's language still finds the way back to their own.
    ui_.language = new RadioGroup(this,
                                  "LanguageGroup",
                                  QStringLiteral("表示言語 / Language"),
                                  {8, 80, 217, 41},
                                  {tr("自動"), QStringLiteral("日本語"), QStringLiteral("English")},
                                  3);
    ui_.languageNote = new QLabel(tr("次に起動したときから変わります"), this);
    ui_.languageNote->setObjectName(QStringLiteral("LanguageNote"));
    ui_.languageNote->setGeometry(8, 126, 217, 48);
    ui_.languageNote->setWordWrap(true);
    ui_.ok = AddButton(this, "Button1", QStringLiteral("&OK"), {24, 176, 81, 25});
    ui_.cancel = AddButton(this, "Button2", tr("&CANCEL"), {128, 176, 83, 25});
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    // The calendar flips a day for every mode but 0, so a hand-edited value shows as flipping.
    ui_.doubleClick->SetItemIndex(session_.FlipsOnDoubleClick() ? 1 : 0);
    // Stands if the read fails: the error is reported and the dialog still opens, with the first
    // language button selected.
    auto choice = storage::LanguageChoice::Automatic;
    RunReportingErrors(this, [&] { choice = storage::ReadLanguageChoice(session_.DataDirectory()); });
    shownLanguage_ = choice;
    // The cast ties the order of the language buttons to the values of LanguageChoice; reorder one
    // and the other must follow.
    ui_.language->SetItemIndex(static_cast<int>(choice));
}

void OptionsDialog::SaveDoubleClickMode()
{
    const int mode = ui_.doubleClick->ItemIndex();
    session_.SetDoubleClickMode(mode);
    // An index below 0 counts as the first button, so the cast gets no negative value.
    const auto language = static_cast<storage::LanguageChoice>(std::max(0, ui_.language->ItemIndex()));
    const bool saved = RunReportingErrors(this, [&] {
        storage::WriteSettingInt(session_.DataDirectory(), "Setting", "DDC", mode);
        if (language != shownLanguage_)
            storage::WriteLanguageChoice(session_.DataDirectory(), language);
    });
    if (saved)
        accept();
}

}  // namespace velmo::ui
