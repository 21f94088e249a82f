/*
 * Sets which weekdays and holidays count as rest days and keeps the list of special days. The two
 * halves are saved differently: the check boxes are written only by their own save button, while
 * special days are added, changed or deleted in storage at once. Adding and changing are handed to
 * the special-day dialog, which calls ReloadSpecialDays here after storing. A list row keeps its
 * date only as the text "MM月DD日", and the methods that need the month and day cut them out by
 * position.
 */
#include "ui/dialogs/setf.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "storage/settings.h"
#include "storage/special_days.h"
#include "ui/common/error_report.h"
#include "ui/common/int_edit.h"
#include "ui/common/message_box.h"
#include "ui/dialogs/sdf.h"
#include "ui/main/mainform.h"

namespace velmo::ui {
namespace {

// Month and day as a row's caption "MM月DD日" holds them.
struct RowDate {
    int month = 0;
    int day = 0;
};

// For "05月03日" the month is characters 0 and 1 and the day characters 3 and 4, with "月" between
// them at 2. A part that is not a number becomes 0. Button4Click and the special-day dialog rely
// on the same layout, so a change in MonthDayText must be followed in all of them.
RowDate DateOfRow(const QTreeWidgetItem& row)
{
    const QString caption = row.text(0);
    return {TextToInt(caption.mid(0, 2)).value_or(0), TextToInt(caption.mid(3, 2)).value_or(0)};
}

QCheckBox* AddCheckBox(QWidget* parent, int number, const QString& caption, const QRect& bounds)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("CheckBox%1").arg(number));
    box->setGeometry(bounds);
    return box;
}

}  // namespace

TSetForm::TSetForm(TMainform& mainform)
    : VelmoDialog(mainform, QStringLiteral("休日設定"), QSize(321, 323))
{
    setObjectName(QStringLiteral("SetForm"));
    QGroupBox* weekdays = AddGroupBox(this, "GroupBox1", QStringLiteral("休日設定"), {8, 8, 297, 57});
    const std::array<QString, 7> names = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                          QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                          QStringLiteral("土")};
    const std::array<int, 7> widths = {33, 41, 41, 33, 41, 41, 33};
    // The index is the place of the weekday's flag in storage, Sunday being 0, while object names
    // count from 1: index 3 is "水", named CheckBox4, at x = 16 + 40 * 3 = 136.
    for (int i = 0; i < 7; ++i)
        CheckBoxes[i] = AddCheckBox(weekdays, i + 1, names[i], {16 + 40 * i, 24, widths[i], 17});
    // Index 7 follows the weekdays because the flags are read and written by position; reordering
    // the boxes would change the meaning of saved settings.
    CheckBoxes[7] = AddCheckBox(this, 8, QStringLiteral("祝日/振替休日も休日とする。"), {16, 80, 177, 17});
    Button1 = AddButton(this, "Button1", QStringLiteral("曜日設定保存"), {208, 80, 91, 25});

    QGroupBox* special = AddGroupBox(this, "GroupBox2", QStringLiteral("特定日"), {8, 120, 297, 161});
    ListView1 = new QTreeWidget(special);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 16, 185, 137);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("日付"), QStringLiteral("休日名")});
    ListView1->header()->resizeSection(0, 100);
    ListView1->header()->resizeSection(1, 80);
    ListView1->header()->setSectionsMovable(false);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this policy the list does not emit the signal that opens PopupMenu1.
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    Button3 = AddButton(special, "Button3", QStringLiteral("追加"), {208, 16, 80, 25});
    Button4 = AddButton(special, "Button4", QStringLiteral("修正"), {208, 48, 80, 25});
    Button5 = AddButton(special, "Button5", QStringLiteral("削除"), {208, 80, 80, 25});
    Button2 = AddButton(this, "Button2", QStringLiteral("閉じる"), {112, 288, 75, 25});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu shares its slots with the buttons, so the checks for a chosen row hold for both.
    PopupMenu1->addAction(QStringLiteral("追加(&A)"), this, &TSetForm::Button3Click);
    PopupMenu1->addAction(QStringLiteral("修正(&E)"), this, &TSetForm::Button4Click);
    PopupMenu1->addAction(QStringLiteral("削除(&D)"), this, &TSetForm::Button5Click);

    connect(Button1, &QPushButton::clicked, this, &TSetForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TSetForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TSetForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TSetForm::Button5Click);
    // The slot ignores the item it is sent and works on the selection, which the first press of
    // the double click has already put on that row.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TSetForm::Button4Click);
    // The position counts from the viewport, below the header, so it is mapped through the
    // viewport and not through the list itself.
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at)); });

    // Centred over the main window where start-up put it.
    const QRect main = mainform.frameGeometry();
    // With the main window at x = 100 and 800 wide, and this dialog 321 wide, x becomes 100 + 479
    // / 2 = 339, rounded down.
    move(main.x() + (main.width() - width()) / 2, main.y() + (main.height() - height()) / 2);
}

// Reads the stored state anew at each showing, so ticks that were changed but not saved are
// dropped.
void TSetForm::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    const auto flags = storage::ReadRestDayFlags(Mainform().DataDirectory());
    for (std::size_t i = 0; i < flags.size(); ++i)
        CheckBoxes[i]->setChecked(flags[i]);
    ReloadSpecialDays();
}

// Empties the list before reading, so after a failed read it does not go on showing old rows. This
// deletes the row items, so a pointer from SelectedRow must not be kept across a call.
void TSetForm::ReloadSpecialDays()
{
    ListView1->clear();
    RunReportingErrors(this, [&] {
        for (const auto& special : storage::ReadSpecialDays(Mainform().DataDirectory())) {
            auto* row = new QTreeWidgetItem(ListView1);
            row->setText(0, QString::fromStdString(storage::MonthDayText(special.month, special.day)));
            row->setText(1, QString::fromStdString(special.name));
        }
    });
    // Leaves no row chosen, so changing or deleting asks for a new choice after a reload.
    ListView1->clearSelection();
}

QTreeWidgetItem* TSetForm::SelectedRow() const
{
    const auto selected = ListView1->selectedItems();
    // The list allows a single selection, so the first entry is the only one.
    return selected.isEmpty() ? nullptr : selected.first();
}

void TSetForm::Button1Click()
{
    storage::RestDayFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = CheckBoxes[i]->isChecked();
    // The calendar is redrawn only once the flags are written, so it does not show settings that
    // failed to save.
    if (RunReportingErrors(this, [&] { storage::WriteRestDayFlags(Mainform().DataDirectory(), flags); }))
        Mainform().RedrawCalendar();
}

void TSetForm::Button3Click()
{
    Mainform().AllDialogs().setDayForm->OpenForAdd();
}

void TSetForm::Button4Click()
{
    const QTreeWidgetItem* row = SelectedRow();
    if (!row) {
        ShowWarning(this, QStringLiteral("修正する特定日を選択して下さい！"));
        return;
    }
    const QString caption = row->text(0);
    // Passes copies of the texts and not the row, because storing the change rebuilds the list and
    // deletes the row.
    Mainform().AllDialogs().setDayForm->OpenForChange(caption, row->text(1), caption.mid(0, 2), caption.mid(3, 2));
}

void TSetForm::Button5Click()
{
    QTreeWidgetItem* row = SelectedRow();
    if (!row) {
        ShowWarning(this, QStringLiteral("削除する特定日を選択して下さい！"));
        return;
    }
    if (!AskYesNo(this, row->text(0) + QStringLiteral("の特定日を削除してもよろしいですか？")))
        return;
    // Taken while the row still exists; the month is needed again after the row is deleted.
    const RowDate date = DateOfRow(*row);
    const bool removed = RunReportingErrors(
        this, [&] { storage::RemoveSpecialDay(Mainform().DataDirectory(), date.month, date.day); });
    if (!removed)
        return;
    // Comes after the removal from storage, so a day that could not be removed stays listed.
    // Deleting the item also takes it out of the list, and no reload is needed.
    delete row;
    // Only the month is compared, since a special day applies to whichever year is on display.
    if (date.month == Mainform().DisplayedMonth().month)
        Mainform().RedrawCalendar();
}

}  // namespace velmo::ui
