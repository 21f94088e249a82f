/*
 * Stores one usage for a single day or for a range of days in Day.dat, and shows the result on the
 * calendar. Opening sets the dates before the dialog is shown, because showEvent reads the first
 * date to preselect that day's stored usage. OK runs StoreUsage, which puts the dates in order,
 * asks about a long range, and then stores under a progress display that can stop it. The variable
 * storedThrough tells how far the store came, and the undo entry, the calendar marks and the
 * closing message all follow it, so a partial store is treated like a shorter whole one.
 */
#include "ui/dialogs/usage_input_dialog.h"

#include <QCoreApplication>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <optional>

#include "storage/io_error.h"
#include "storage/usage_days.h"
#include "ui/common/calendar_undo.h"
#include "ui/common/date_field.h"
#include "ui/common/dates.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"
#include "ui/common/usage_names.h"
#include "ui/dialogs/radio_group.h"
#include "ui/dialogs/range_progress.h"

namespace velmo::ui {
namespace {

using std::chrono::sys_days;

// The peak choice takes a row of its own below the two designed ones.
constexpr int PeakRowHeight = 24;

// The usage choice: each item's usage code is twice its index.
storage::Usage UsageOfItem(int index)
{
    // Items 0, 1 and 2 give the codes 0, 2 and 4. The clamp makes an index of -1, with no item
    // chosen, count as item 0.
    return static_cast<storage::Usage>(2 * std::clamp(index, 0, 2));
}

int ItemOfUsage(storage::Usage usage)
{
    return static_cast<int>(usage) / 2;
}

// A longer range is stored only once the user has seen what it covers.
constexpr int RangeStoredUnasked = 62;

// Says what a stopped store left stored.
QString StoppedText(sys_days first, sys_days storedThrough)
{
    const QString stopped =
        QCoreApplication::translate("velmo::ui::UsageInputDialog", "使用区分の保存を中止しました。\n");
    // StoreUsage starts storedThrough at the day before first, so an earlier date here means that
    // not one day was written.
    if (storedThrough < first)
        return stopped + QCoreApplication::translate("velmo::ui::UsageInputDialog", "保存した日はありません。");
    return stopped + QCoreApplication::translate("velmo::ui::UsageInputDialog", "%1～%2 を保存しました。")
                         .arg(DateText(first), DateText(storedThrough));
}

// Marks the range store as running for as long as it lives, so that nothing else writes Day.dat.
class StoreRunning {
public:
    explicit StoreRunning(Session& session) : session_(session) { session_.SetStoringUsageRange(true); }
    // Being in the destructor, this also clears the flag when the store leaves by an exception; a
    // flag left set would make StoreUsage return at once from then on.
    ~StoreRunning() { session_.SetStoringUsageRange(false); }
    StoreRunning(const StoreRunning&) = delete;
    StoreRunning& operator=(const StoreRunning&) = delete;

private:
    Session& session_;
};

}  // namespace

UsageInputDialog::UsageInputDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("使用区分入力"), QSize(276, 203 + PeakRowHeight))
{
    setObjectName(QStringLiteral("HInputForm"));
    SetUpControls();

    connect(ui_.inputMode, &RadioGroup::ItemIndexChanged, this, [this](int index) {
        ShowRangeFields(index != static_cast<int>(InputMode::Individual));
    });
    connect(ui_.ok, &QPushButton::clicked, this, &UsageInputDialog::StoreUsage);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    PlaceFromParent({100, 100});
    SetInputMode(InputMode::Individual);
    // Set outright, so that the hidden range fields do not depend on the mode change above sending
    // a signal.
    ShowRangeFields(false);
}

void UsageInputDialog::SetUpControls()
{
    ui_.inputMode = new RadioGroup(this, "RadioGroup2", tr("入力区分"), {16, 8, 241, 41}, {tr("個別"), tr("一括")}, 2);
    QLabel* dateLabel = AddLabel(this, "Label1", tr("日付"), {16, 72});
    // 11 pixels wider than designed: this platform's drop-down button would hide the last digit.
    ui_.firstDate = AddDateField(this, "DateTimePicker1", {48, 64, 100, 20});
    dateLabel->setBuddy(ui_.firstDate);
    ui_.rangeDash = AddLabel(this, "Label2", tr("～"), {152, 72});
    ui_.lastDate = AddDateField(this, "DateTimePicker2", {168, 64, 100, 20});
    ui_.rangeDash->setBuddy(ui_.lastDate);
    ui_.lastDate->FollowAfter(ui_.firstDate);
    ui_.lastDate->setAccessibleName(tr("日付 終わり"));
    ui_.usage = new RadioGroup(this,
                               "RadioGroup1",
                               tr("使用区分"),
                               {16, 96, 241, 49 + PeakRowHeight},
                               {UsageName(storage::Usage::NotTravelled),
                                UsageName(storage::Usage::Travelled),
                                UsageName(storage::Usage::Peak)},
                               1);
    // The two designed choices side by side, as designed; the peak choice on the row below.
    const int half = (ui_.usage->width() - 16) / 2;
    ui_.usage->Item(0)->setGeometry(8, 16, half, 26);
    ui_.usage->Item(1)->setGeometry(8 + half, 16, half, 26);
    ui_.usage->Item(2)->setGeometry(8, 16 + PeakRowHeight, 2 * half, 26);
    ui_.ok = AddButton(this, "Button1", QStringLiteral("&OK"), {40, 160 + PeakRowHeight, 81, 25});
    ui_.cancel = AddButton(this, "Button2", tr("&CANCEL"), {160, 160 + PeakRowHeight, 83, 25});
}

void UsageInputDialog::OpenForDay(sys_days day)
{
    SetInputMode(InputMode::Individual);
    // Both fields get the day, so a later switch to range input starts with a range of one day.
    SetDates(day, day);
    ShowOrRaise();
}

void UsageInputDialog::OpenFromMenu(sys_days day)
{
    SetDates(day, day);
    ShowOrRaise();
}

void UsageInputDialog::SetInputMode(InputMode mode)
{
    ui_.inputMode->SetItemIndex(static_cast<int>(mode));
}

UsageInputDialog::InputMode UsageInputDialog::CurrentInputMode() const
{
    return ui_.inputMode->ItemIndex() == static_cast<int>(InputMode::Individual) ? InputMode::Individual
                                                                                 : InputMode::Range;
}

void UsageInputDialog::SetDates(sys_days first, sys_days second)
{
    ui_.firstDate->setDate(ToQDate(first));
    ui_.lastDate->setDate(ToQDate(second));
}

void UsageInputDialog::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    PrefillUsage();
}

void UsageInputDialog::ShowRangeFields(bool range)
{
    ui_.rangeDash->setVisible(range);
    ui_.lastDate->setVisible(range);
}

void UsageInputDialog::PrefillUsage()
{
    const sys_days day = ToSysDays(ui_.firstDate->date());
    const auto& dir = session_.DataDirectory();
    // A read error is reported and leaves the usage choice as it was.
    RunReportingErrors(this, [&] { ui_.usage->SetItemIndex(ItemOfUsage(storage::ReadUsage(dir, day))); });
}

void UsageInputDialog::StoreUsage()
{
    // The flag belongs to the session, so OK does nothing while a range store is already running.
    if (session_.StoresUsageRange())
        return;
    const storage::Usage usage = UsageOfItem(ui_.usage->ItemIndex());
    const sys_days date1 = ToSysDays(ui_.firstDate->date());
    // In individual mode the second field is hidden and may hold some other date, so it is not
    // read.
    const sys_days date2 = CurrentInputMode() == InputMode::Individual ? date1 : ToSysDays(ui_.lastDate->date());
    // The two dates may be entered in either order.
    const sys_days first = std::min(date1, date2);
    const sys_days last = std::max(date1, date2);
    if (!ConfirmLongRange(first, last))
        return;
    // The day before first stands for nothing stored yet; StoreUsageRange moves it on as it goes.
    sys_days storedThrough = first - std::chrono::days{1};
    bool whole = false;
    std::vector<storage::Usage> before;
    storage::RangeRecords where;
    // What was stored is undone as one change, also when it was stopped or failed part way.
    const auto recordStored = [&] {
        // The former usages were read for the whole range and are cut to the days really written.
        // From the 1st through the 10th, 9 + 1 keeps 10 entries; with nothing stored, -1 + 1 keeps
        // none.
        before.resize(std::size_t(std::max<std::int64_t>(0, (storedThrough - first).count() + 1)));
        RecordUsageChange(session_, first, before, std::vector<storage::Usage>(before.size(), usage), where);
    };
    const bool stored = RunReportingErrors(this, [&] {
        const StoreRunning running(session_);
        // Must come before the store, which overwrites these values.
        before = storage::ReadUsages(session_.DataDirectory(), first, last);
        RangeProgress progress(this);
        const auto report = [&](std::int64_t done, std::int64_t total) { return progress.Report(done, total); };
        try {
            whole =
                storage::StoreUsageRange(session_.DataDirectory(), first, last, usage, storedThrough, report, &where);
        } catch (const storage::IoError&) {
            // Done here because the code after RunReportingErrors returns early on a failure. The
            // days written before the error still need their undo entry and their marks; the
            // rethrow then lets the error be reported.
            recordStored();
            MarkStoredDays(first, storedThrough, usage);
            throw;
        }
        recordStored();
    });
    if (!stored)
        return;
    MarkStoredDays(first, storedThrough, usage);
    // The store was stopped without an error: the user is told how far it came, and the dialog
    // stays open.
    if (!whole) {
        ShowMessage(this,
                    {StoppedText(first, storedThrough),
                     windowTitle(),
                     QMessageBox::Information,
                     QMessageBox::Ok,
                     QMessageBox::Ok});
        return;
    }
    accept();
}

bool UsageInputDialog::ConfirmLongRange(sys_days first, sys_days last)
{
    // Both ends count, so 1 January to 3 March of an ordinary year is 31 + 28 + 3 = 62 days and is
    // stored unasked; one day more brings the question.
    const auto count = (last - first).count() + 1;
    if (count <= RangeStoredUnasked)
        return true;
    const QString usage = ui_.usage->Item(ui_.usage->ItemIndex())->text();
    return AskYesNo(this,
                    tr("%1～%2 の %3 日を「%4」にします。よろしいですか？")
                        .arg(DateText(first), DateText(last))
                        .arg(count)
                        .arg(usage));
}

// Marks the days stored so far that the calendar shows, and says that travel days changed.
void UsageInputDialog::MarkStoredDays(sys_days first, sys_days storedThrough, storage::Usage usage)
{
    const std::chrono::year_month month = session_.DisplayedMonth();
    const sys_days monthFirst{month / std::chrono::day{1}};
    const sys_days monthLast{month / std::chrono::last};
    // Only the part within the shown month is marked. With May shown, 25 April to 5 May marks the
    // days 1 to 5; a range outside the month leaves from after to, and the loop does not run.
    const sys_days from = std::max(first, monthFirst);
    const sys_days to = std::min(storedThrough, monthLast);
    for (sys_days day = from; day <= to; day += std::chrono::days{1})
        session_.SetUsageMark(static_cast<int>((day - monthFirst).count()) + 1, usage);
    // Sent even when no stored day lies in the shown month, but not when nothing was stored.
    if (storedThrough >= first)
        session_.NotifyTravelDaysChanged();
}

}  // namespace velmo::ui
