/*
 * Takes a month, a day and a name from the user and writes them to SpDay.dat, either as a new
 * special day or in place of an existing record. Both ways of opening pass through OpenInMode,
 * which sets the mode that the caption and the store read later. OK runs StoreEntry:
 * CheckedSpecialDay turns the fields into values, or warns and gives nothing, and Store writes
 * them, records the change for undo, tells the rest of the program and closes the dialog. A change
 * relies on OpenForChange having kept the record number and the former values, because the file is
 * compared with them before the write.
 */
#include "ui/dialogs/special_day_dialog.h"

#include <QCoreApplication>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calendar/julius.h"
#include "storage/special_days.h"
#include "storage/text_field.h"
#include "ui/common/calendar_undo.h"
#include "ui/common/core_texts.h"
#include "ui/common/error_report.h"
#include "ui/common/int_edit.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"

namespace velmo::ui {
namespace {

QComboBox* AddNumberBox(QWidget* parent, const char* name, const QRect& bounds, int last)
{
    auto* box = Named(new QComboBox(parent), name);
    box->setGeometry(bounds);
    box->setEditable(true);
    // Typed text is not added to the list on Enter. It can be anything, so CheckedSpecialDay
    // parses it and checks its range.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int number = 1; number <= last; ++number)
        box->addItem(QString::number(number));
    return box;
}

// When changing, the caption names the day's former date.
QString ChangeCaption(int month, int day)
{
    return QCoreApplication::translate("velmo::ui::SpecialDayDialog", "特定日－修正（") + MonthDayDisplay(month, day) +
           QCoreApplication::translate("velmo::ui::SpecialDayDialog", "）");
}

// As the list shows it: a leading zero below 10.
QString TwoDigits(int number)
{
    // 7 becomes "07" and 12 stays "12". A damaged record can hold a negative number, which gets no
    // zero: -3 stays "-3".
    return (number >= 0 && number < 10 ? QStringLiteral("0") : QString()) + QString::number(number);
}

}  // namespace

int SpecialDayLimit(int month)
{
    // A special day recurs every year, so February takes its leap-year length.
    constexpr int AnyLeapYear = 2000;
    return calendar::DaysInMonth(AnyLeapYear, month);
}

SpecialDayDialog::SpecialDayDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("特定日設定"), QSize(234, 117))
{
    setObjectName(QStringLiteral("SetDayForm"));
    SetUpControls();
    SetTabOrder({ui_.name, ui_.month, ui_.day, ui_.ok, ui_.cancel});
    UseEnterToConfirm(ui_.ok);

    connect(ui_.ok, &QPushButton::clicked, this, &SpecialDayDialog::StoreEntry);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Its own place on the screen, not beside the main window.
    PlaceAt({192, 107});
    // Wide enough for the longest caption, that of a change.
    FitCaptions({tr("特定日－追加"), ChangeCaption(12, 31)});
}

void SpecialDayDialog::SetUpControls()
{
    QLabel* nameLabel = AddLabel(this, "Label1", tr("休日名"), {8, 24});
    ui_.name = AddEdit(this, "Edit1", {56, 24, 161, 20});
    QLabel* dateLabel = AddLabel(this, "Label2", tr("月　日"), {8, 56});
    ui_.month = AddNumberBox(this, "ComboBox1", {56, 56, 49, 20}, 12);
    QLabel* monthUnit = AddLabel(this, "Label3", tr("月", "unit"), {112, 56});
    // The list offers 31 days whatever the month is; a day too large for the chosen month is
    // refused only on OK.
    ui_.day = AddNumberBox(this, "ComboBox2", {136, 56, 49, 20}, 31);
    QLabel* dayUnit = AddLabel(this, "Label4", tr("日", "unit"), {192, 56});
    nameLabel->setBuddy(ui_.name);
    dateLabel->setBuddy(ui_.month);
    monthUnit->setBuddy(ui_.month);
    dayUnit->setBuddy(ui_.day);
    ui_.month->setAccessibleName(tr("月"));
    ui_.day->setAccessibleName(tr("日"));
    ui_.ok = AddButton(this, "Button1", QStringLiteral("&OK"), {56, 80, 75, 25});
    ui_.cancel = AddButton(this, "Button2", tr("&CANCEL"), {144, 80, 75, 25});
}

void SpecialDayDialog::OpenForAdd()
{
    OpenInMode(Mode::Add, QString(), QString(), QString());
}

void SpecialDayDialog::OpenForChange(qint64 record, int month, int day, const QString& name)
{
    // Kept until the store: the record number finds the entry again, and the former values show
    // whether it is still the same one.
    changedRecord_ = record;
    changed_ = {month, day, name};
    OpenInMode(Mode::Change, name, TwoDigits(month), TwoDigits(day));
}

void SpecialDayDialog::OpenInMode(Mode mode, const QString& name, const QString& month, const QString& day)
{
    mode_ = mode;
    ui_.name->setText(name);
    ui_.month->setEditText(month);
    ui_.day->setEditText(day);
    // Caption reads mode_ and, for a change, changed_, so both must be set before this.
    setWindowTitle(Caption());
    ShowOrRaise();
}

QString SpecialDayDialog::Caption() const
{
    return mode_ == Mode::Add ? tr("特定日－追加") : ChangeCaption(changed_.month, changed_.day);
}

void SpecialDayDialog::StoreEntry()
{
    if (const auto special = CheckedSpecialDay())
        Store(*special);
}

std::optional<SpecialDayDialog::SpecialDay> SpecialDayDialog::CheckedSpecialDay()
{
    // The checks stop at the first failure, so the user sees one warning at a time: first that
    // both numbers parse, then the name, then the ranges.
    const auto month = TextToInt(ui_.month->currentText());
    if (!month) {
        Warn(ui_.month, tr("月は整数で入力して下さい！"));
        return std::nullopt;
    }
    const auto day = TextToInt(ui_.day->currentText());
    if (!day) {
        Warn(ui_.day, tr("日は整数で入力して下さい！"));
        return std::nullopt;
    }
    const QString name = ui_.name->text();
    if (name.isEmpty()) {
        Warn(ui_.name, tr("休日名を入力して下さい！"));
        return std::nullopt;
    }
    if (!storage::FitsCodePage932(name.toStdString())) {
        Warn(ui_.name, tr("休日名に使用できない文字が含まれています！"));
        return std::nullopt;
    }
    if (*month < 1 || *month > 12) {
        Warn(ui_.month, tr("月は1～12で入力して下さい！"));
        return std::nullopt;
    }
    // The month is known to be 1 to 12 by now, so the limit belongs to a real month: 4 gives 30,
    // and 2 gives 29.
    const int limit = SpecialDayLimit(*month);
    if (*day < 1 || *day > limit) {
        Warn(ui_.day, tr("日は1～%1で入力して下さい！").arg(limit));
        return std::nullopt;
    }
    return SpecialDay{*month, *day, name};
}

void SpecialDayDialog::Warn(QWidget* field, const QString& message)
{
    ShowWarning(this, message);
    // Set after the warning, so that the user can correct the refused field at once.
    field->setFocus();
}

void SpecialDayDialog::Store(const SpecialDay& special)
{
    if (mode_ == Mode::Change && !MayReplaceOther(special))
        return;
    const auto& dir = session_.DataDirectory();
    const std::string name = special.name.toStdString();
    // Leaving the lambda early is not an error, so this flag carries out the case where the opened
    // record is no longer there.
    bool gone = false;
    const bool stored = RunReportingErrors(this, [&] {
        // Read before the write, since the undo entry needs the whole list as it was as well as
        // the list as it became.
        auto before = storage::ReadSpecialDays(dir);
        const QString what = (mode_ == Mode::Add ? tr("特定日の追加 ") : tr("特定日の修正 ")) +
                             MonthDayDisplay(special.month, special.day);
        if (mode_ == Mode::Add) {
            storage::StoreSpecialDay(dir, special.month, special.day, name);
        } else {
            // The list may have been changed meanwhile: the change lands on the day that was opened.
            gone = !ChangedDayStillStored();
            if (gone)
                return;
            storage::ReplaceSpecialDayAt(dir, changedRecord_, special.month, special.day, name);
        }
        RecordSpecialDaysChange(session_, what, std::move(before), storage::ReadSpecialDays(dir));
    });
    if (gone) {
        ShowWarning(this, tr("修正する特定日は既に削除されています！"));
        return;
    }
    if (!stored)
        return;
    // A chrono month converts explicitly only to unsigned, hence the two casts.
    const int shownMonth = static_cast<int>(static_cast<unsigned>(session_.DisplayedMonth().month()));
    // A move touches two months. If a day goes from March to May while March is shown, March must
    // be redrawn too, or the day would still appear there.
    const bool moved = mode_ == Mode::Change && changed_.month != special.month;
    if (special.month == shownMonth || (moved && changed_.month == shownMonth))
        session_.RedrawCalendar();
    // Reached only after a successful write; on an error or a vanished record the dialog stays
    // open with the input intact.
    emit SpecialDaysChanged();
    session_.NotifyTravelDaysChanged();
    accept();
}

// A special day moved onto the date of another would replace it: the user is asked first.
bool SpecialDayDialog::MayReplaceOther(const SpecialDay& special)
{
    std::optional<QString> other;
    const bool read = RunReportingErrors(this, [&] {
        // The record being changed is passed over; otherwise giving a day a new name on its old
        // date would ask about replacing itself.
        for (const auto& stored : storage::ReadSpecialDays(session_.DataDirectory()))
            if (stored.record != changedRecord_ && stored.month == special.month && stored.day == special.day)
                other = QString::fromStdString(stored.name);
    });
    // Without a readable list it is unknown whether the date is taken, so the store is given up.
    if (!read)
        return false;
    if (!other)
        return true;
    const QString date = MonthDayDisplay(special.month, special.day);
    if (AskYesNo(this, tr("%1には特定日「%2」があります。置き換えてもよろしいですか？").arg(date, *other)))
        return true;
    // After a refusal the dialog stays open at the day field, ready for another date.
    ui_.day->setFocus();
    return false;
}

// Returns: whether the record being changed is still in force and holds what was opened.
bool SpecialDayDialog::ChangedDayStillStored() const
{
    // The record number alone is not enough: if that record now holds another date or name, it
    // counts as gone, just like a record that is no longer listed. A read error passes to the
    // caller, which runs this inside RunReportingErrors.
    for (const auto& stored : storage::ReadSpecialDays(session_.DataDirectory()))
        if (stored.record == changedRecord_)
            return stored.month == changed_.month && stored.day == changed_.day &&
                   QString::fromStdString(stored.name) == changed_.name;
    return false;
}

}  // namespace velmo::ui
