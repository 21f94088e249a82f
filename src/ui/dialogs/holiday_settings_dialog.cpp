/*
 * Keeps the weekday switches and the special-day list of the screen in step with the files in the
 * session's data directory. Both are read again when the dialog is shown. The switches live in the
 * check boxes until SaveRestDays writes them, and reject() compares them with the flags last read
 * or saved to decide whether to ask. Special days are removed here, while adding and changing are
 * passed on as signals. A save or a removal is recorded for undo and then announced to the
 * session, so that the calendar and its listeners follow.
 */
#include "ui/dialogs/holiday_settings_dialog.h"

#include <QCoreApplication>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "storage/settings.h"
#include "storage/special_days.h"
#include "ui/common/calendar_undo.h"
#include "ui/common/core_texts.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"

namespace velmo::ui {
namespace {

// Where a special-day row keeps its record number and date, beside the caption that shows them. A
// damaged record's month or day may be out of range: the record number is what finds it.
constexpr int RecordRole = Qt::UserRole;
constexpr int MonthRole = Qt::UserRole + 1;
constexpr int DayRole = Qt::UserRole + 2;

// The parent owns the box, and the bounds are relative to that parent, so weekday boxes are placed
// within their group.
QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(bounds);
    return box;
}

QCheckBox* AddCheckBox(QWidget* parent, int number, const QString& caption, const QRect& bounds)
{
    return AddCheckBox(parent, QStringLiteral("CheckBox%1").arg(number), caption, bounds);
}

// Translated at each call, so the captions follow the translator installed at that time. Sunday
// comes first, the order in which restDays and peakDays are indexed.
std::array<QString, 7> WeekdayCaptions()
{
    return {QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "日"),
            QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "月"),
            QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "火"),
            QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "水"),
            QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "木"),
            QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "金"),
            QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "土")};
}
const std::array<int, 7> WeekdayWidths = {33, 41, 41, 33, 41, 41, 33};

// Boxes start 40 pixels apart inside their group: Sunday (0) at x 16, Saturday (6) at 16 + 240 =
// 256, ending at 289 within the group's width of 297.
QRect WeekdayBounds(int i)
{
    return {16 + 40 * i, 24, WeekdayWidths[i], 17};
}

// The weekly peak days came after the dialog's design: their group goes below the rest-day
// switches, and the special days and the close button move down by its height.
constexpr int PeakGroupTop = 120;
constexpr int PeakGroupHeight = 57;
// 57 + 8 = 65. The peak group ends at 120 + 57 = 177 and the special-day group starts at 120 + 65
// = 185, which leaves a gap of 8.
constexpr int PeakGroupShift = PeakGroupHeight + 8;

QTreeWidget* AddSpecialDayList(QWidget* parent)
{
    auto* list = Named(new QTreeWidget(parent), "ListView1");
    list->setGeometry(8, 16, 185, 137);
    list->setColumnCount(2);
    list->setHeaderLabels({QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "日付"),
                           QCoreApplication::translate("velmo::ui::HolidaySettingsDialog", "休日名")});
    list->header()->resizeSection(0, 100);
    list->header()->resizeSection(1, 80);
    list->header()->setSectionsMovable(false);
    list->setRootIsDecorated(false);
    // SelectedRow() relies on this: with single selection, the first selected item is the whole
    // selection.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the list emit customContextMenuRequested instead of handling the right click itself;
    // the constructor connects that signal to the menu.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

}  // namespace

HolidaySettingsDialog::HolidaySettingsDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("休日設定"), QSize(321, 323 + PeakGroupShift))
{
    setObjectName(QStringLiteral("SetForm"));
    // Must come before the connections below, which use the pointers it fills in.
    SetUpControls();

    ui_.specialDayMenu->addAction(tr("追加(&A)"), this, &HolidaySettingsDialog::AddSpecialDayRequested);
    ui_.specialDayMenu->addAction(tr("修正(&E)"), this, &HolidaySettingsDialog::ChangeSpecialDay);
    ui_.specialDayMenu->addAction(tr("削除(&D)"), this, &HolidaySettingsDialog::RemoveSpecialDay);

    connect(ui_.saveRestDays, &QPushButton::clicked, this, &HolidaySettingsDialog::SaveRestDays);
    connect(ui_.close, &QPushButton::clicked, this, &HolidaySettingsDialog::reject);
    // Enter closes the dialog, whatever button was pressed before it was last closed.
    UseEnterToConfirm(ui_.close);
    // Connected to a signal, not to a slot: the click is passed on to whoever listens, and this
    // dialog stores no new day itself.
    connect(ui_.add, &QPushButton::clicked, this, &HolidaySettingsDialog::AddSpecialDayRequested);
    connect(ui_.change, &QPushButton::clicked, this, &HolidaySettingsDialog::ChangeSpecialDay);
    connect(ui_.remove, &QPushButton::clicked, this, &HolidaySettingsDialog::RemoveSpecialDay);
    connect(ui_.specialDays, &QTreeWidget::itemDoubleClicked, this, &HolidaySettingsDialog::ChangeSpecialDay);
    // The point is relative to the viewport, as for other Qt scroll areas, so it is mapped from
    // there; mapping from the list would misplace the menu by the header's height.
    connect(ui_.specialDays, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ui_.specialDayMenu->popup(ui_.specialDays->viewport()->mapToGlobal(at));
    });

    // Centred over the main window where start-up put it.
    CentreOverParent();
}

void HolidaySettingsDialog::SetUpControls()
{
    ui_.weekdays = AddGroupBox(this, "GroupBox1", tr("休日設定"), {8, 8, 297, 57});
    for (int i = 0; i < 7; ++i) {
        ui_.restDays[i] = AddCheckBox(ui_.weekdays, i + 1, WeekdayCaptions()[i], WeekdayBounds(i));
        ui_.restDays[i]->setAccessibleName(WeekdayCaptions()[i] + tr("曜日を休日とする"));
    }
    // The eighth flag is no weekday but shares the array, so loading, comparing and saving treat
    // it like the other seven.
    ui_.restDays[7] = AddCheckBox(this, 8, tr("祝日/振替休日も休日とする。"), {16, 80, 177, 17});
    // Wider than designed, to the groups' right edge, so that its mnemonic fits.
    ui_.saveRestDays = AddButton(this, "Button1", tr("曜日設定保存(&W)"), {200, 80, 105, 25});

    ui_.peakDayGroup =
        AddGroupBox(this, "PeakDayGroup", tr("ピーク時間帯に乗車する曜日"), {8, PeakGroupTop, 297, PeakGroupHeight});
    for (int i = 0; i < 7; ++i) {
        ui_.peakDays[i] = AddCheckBox(
            ui_.peakDayGroup, QStringLiteral("PeakCheckBox%1").arg(i + 1), WeekdayCaptions()[i], WeekdayBounds(i));
        ui_.peakDays[i]->setAccessibleName(WeekdayCaptions()[i] + tr("曜日はピーク時間帯に乗車する"));
    }

    ui_.specialDayGroup = AddGroupBox(this, "GroupBox2", tr("特定日"), {8, 120 + PeakGroupShift, 297, 161});
    ui_.specialDays = AddSpecialDayList(ui_.specialDayGroup);
    ui_.specialDays->setAccessibleName(tr("特定日の一覧"));
    ui_.add = AddButton(ui_.specialDayGroup, "Button3", tr("追加(&A)"), {208, 16, 80, 25});
    ui_.change = AddButton(ui_.specialDayGroup, "Button4", tr("修正(&E)"), {208, 48, 80, 25});
    ui_.remove = AddButton(ui_.specialDayGroup, "Button5", tr("削除(&D)"), {208, 80, 80, 25});
    ui_.close = AddButton(this, "Button2", tr("閉じる(&C)"), {112, 288 + PeakGroupShift, 75, 25});
    ui_.specialDayMenu = Named(new QMenu(this), "PopupMenu1");
}

// A showing starts from the files, so ticks given up with No at the last closing do not come back.
void HolidaySettingsDialog::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    LoadRestDays();
    ReloadSpecialDays();
    ui_.restDays[0]->setFocus();
}

void HolidaySettingsDialog::reject()
{
    // The comparison is with the flags last read or saved, so a box ticked and then cleared again
    // raises no question. A dialog that is not on screen closes without asking.
    if (isVisible() && (TickedRestDays() != savedRestDays_ || TickedPeakDays() != savedPeakDays_)) {
        const auto answer = ShowMessage(this,
                                        {tr("変更を保存しますか？"),
                                         tr("確認"),
                                         QMessageBox::Question,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Yes});
        // Cancel, or a Yes whose save fails, keeps the dialog open with its ticks. No goes on to
        // close without writing.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !SaveRestDays()))
            return;
    }
    VelmoDialog::reject();
}

void HolidaySettingsDialog::LoadRestDays()
{
    // The saved flags and the boxes are set together, so reject() finds no difference until a box
    // is changed. A read that fails leaves its own flags and boxes as they were.
    RunReportingErrors(this, [&] {
        savedRestDays_ = storage::ReadRestDayFlags(session_.DataDirectory());
        for (std::size_t i = 0; i < savedRestDays_.size(); ++i)
            ui_.restDays[i]->setChecked(savedRestDays_[i]);
        savedPeakDays_ = storage::ReadPeakWeekdays(session_.DataDirectory());
        for (std::size_t i = 0; i < savedPeakDays_.size(); ++i)
            ui_.peakDays[i]->setChecked(savedPeakDays_[i]);
    });
}

storage::RestDayFlags HolidaySettingsDialog::TickedRestDays() const
{
    storage::RestDayFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = ui_.restDays[i]->isChecked();
    return flags;
}

storage::PeakWeekdayFlags HolidaySettingsDialog::TickedPeakDays() const
{
    storage::PeakWeekdayFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = ui_.peakDays[i]->isChecked();
    return flags;
}

void HolidaySettingsDialog::ReloadSpecialDays()
{
    // Deletes the rows, so a row pointer obtained before this call must not be used after it.
    ui_.specialDays->clear();
    RunReportingErrors(this, [&] {
        for (const auto& special : storage::ReadSpecialDays(session_.DataDirectory())) {
            auto* row = new QTreeWidgetItem(ui_.specialDays);
            row->setText(0, MonthDayDisplay(special.month, special.day));
            row->setText(1, QString::fromStdString(special.name));
            row->setData(0, RecordRole, QVariant::fromValue<qint64>(special.record));
            row->setData(0, MonthRole, special.month);
            row->setData(0, DayRole, special.day);
        }
    });
    ui_.specialDays->clearSelection();
}

// Null when no row is selected; both callers answer that with a warning.
QTreeWidgetItem* HolidaySettingsDialog::SelectedRow() const
{
    const auto selected = ui_.specialDays->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool HolidaySettingsDialog::SaveRestDays()
{
    const storage::RestDayFlags flags = TickedRestDays();
    const storage::PeakWeekdayFlags peak = TickedPeakDays();
    if (!RunReportingErrors(this, [&] {
            // The undo step starts from what the files hold now, not from savedRestDays_ and
            // savedPeakDays_, which are older if something else wrote the settings while the
            // dialog was open.
            const WeekdaySettings before{storage::ReadRestDayFlags(session_.DataDirectory()),
                                         storage::ReadPeakWeekdays(session_.DataDirectory())};
            storage::WriteWeekdaySettings(session_.DataDirectory(), flags, peak);
            RecordWeekdaySettingsChange(session_, before, {flags, peak});
        }))
        return false;
    // Reached only after success: when the save fails, the old flags stay, and closing the dialog
    // still asks about the difference.
    savedRestDays_ = flags;
    savedPeakDays_ = peak;
    session_.RedrawCalendar();
    session_.NotifyTravelDaysChanged();
    return true;
}

bool HolidaySettingsDialog::StillListed(const QTreeWidgetItem* row)
{
    const qint64 record = row->data(0, RecordRole).toLongLong();
    bool same = false;
    const bool read = RunReportingErrors(this, [&] {
        // Finding the record number is not enough, since the record may have been rewritten with
        // another day: month, day and name must match too. A record that is gone leaves `same`
        // false.
        for (const auto& special : storage::ReadSpecialDays(session_.DataDirectory()))
            if (special.record == record)
                same = special.month == row->data(0, MonthRole).toInt() &&
                       special.day == row->data(0, DayRole).toInt() &&
                       QString::fromStdString(special.name) == row->text(1);
    });
    // A failed read has been reported already, so this warning is kept for a real mismatch. The
    // list is renewed in both cases.
    if (read && !same)
        ShowWarning(this,
                    tr("選択した特定日は、一覧を表示した後に変更または削除されています。\n"
                       "一覧を新しくしましたので、もう一度選択して下さい。"));
    // The reload deletes `row`, so a caller that gets false must return without touching it.
    if (!same)
        ReloadSpecialDays();
    return same;
}

void HolidaySettingsDialog::ChangeSpecialDay()
{
    const QTreeWidgetItem* row = SelectedRow();
    if (!row) {
        ShowWarning(this, tr("修正する特定日を選択して下さい！"));
        return;
    }
    // Another program may have changed SpDay.dat since the list was read.
    if (!StillListed(row))
        return;
    // Passes on what the row shows, which StillListed has just compared with the file. Nothing is
    // written here.
    emit ChangeSpecialDayRequested(row->data(0, RecordRole).toLongLong(),
                                   row->data(0, MonthRole).toInt(),
                                   row->data(0, DayRole).toInt(),
                                   row->text(1));
}

void HolidaySettingsDialog::RemoveSpecialDay()
{
    QTreeWidgetItem* row = SelectedRow();
    if (!row) {
        ShowWarning(this, tr("削除する特定日を選択して下さい！"));
        return;
    }
    // The file is checked after the question, as it may change while the question is open. A No
    // ends the test before anything is read.
    if (!AskYesNo(this, row->text(0) + tr("の特定日を削除してもよろしいですか？")) || !StillListed(row))
        return;
    // Record and month are copied out now because the row is deleted before the month is compared
    // below.
    const qint64 record = row->data(0, RecordRole).toLongLong();
    const int month = row->data(0, MonthRole).toInt();
    if (!RunReportingErrors(this, [&] {
            const auto& dir = session_.DataDirectory();
            // The whole list is read before and after the removal, and the two together make the
            // undo step.
            auto before = storage::ReadSpecialDays(dir);
            storage::RemoveSpecialDayAt(dir, record);
            RecordSpecialDaysChange(
                session_, tr("特定日の削除 ") + row->text(0), std::move(before), storage::ReadSpecialDays(dir));
        }))
        return;
    delete row;
    // The list would select the next row, which a second 削除 would delete unasked.
    ui_.specialDays->setCurrentItem(nullptr);
    ui_.specialDays->clearSelection();
    // Special days carry no year, so a day in May matters to the display of May in whichever year
    // is shown. Another month on display needs no redraw, but the listeners are told regardless.
    if (month == static_cast<int>(static_cast<unsigned>(session_.DisplayedMonth().month())))
        session_.RedrawCalendar();
    session_.NotifyTravelDaysChanged();
}

}  // namespace velmo::ui
