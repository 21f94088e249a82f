/*
 * Enters one special day by name, month and day and writes it to the data directory. Both ways of
 * opening go through OpenWith, which overwrites the fields left from the last use; OK then runs
 * CheckedSpecialDay and, if that yields a day, Store. The window caption is working state as well
 * as text: Store reads from it whether a day is being changed and which date it had. After a
 * successful write Store brings the calendar and the settings dialog's list up to date and closes
 * the window.
 */
#include "ui/dialogs/sdf.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calendar/julius.h"
#include "storage/special_days.h"
#include "storage/text_field.h"
#include "ui/common/error_report.h"
#include "ui/common/int_edit.h"
#include "ui/common/message_box.h"
#include "ui/dialogs/setf.h"
#include "ui/main/mainform.h"

namespace velmo::ui {
namespace {

const QString AddCaption = QStringLiteral("特定日－追加");
// Store recognises a change by this prefix and finds the former date by position behind it, so a
// prefix of another length shifts the offsets there.
const QString ChangeCaption = QStringLiteral("特定日－修正");

QComboBox* AddNumberBox(QWidget* parent, const char* name, const QRect& bounds, int last)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(bounds);
    box->setEditable(true);
    // Typed text stays in the edit field and is not added to the list of numbers.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int number = 1; number <= last; ++number)
        box->addItem(QString::number(number));
    return box;
}

}  // namespace

int SpecialDayLimit(int month)
{
    // A special day recurs every year, so February takes its leap-year length.
    constexpr int AnyLeapYear = 2000;
    // The month must already be known to be 1 to 12; CheckedSpecialDay tests that before it calls
    // this.
    return calendar::DaysInMonth(AnyLeapYear, month);
}

TSetDayForm::TSetDayForm(TMainform& mainform)
    : VelmoDialog(mainform, QStringLiteral("特定日設定"), QSize(234, 117))
{
    setObjectName(QStringLiteral("SetDayForm"));
    AddLabel(this, "Label1", QStringLiteral("休日名"), {8, 24});
    Edit1 = AddEdit(this, "Edit1", {56, 24, 161, 20});
    AddLabel(this, "Label2", QStringLiteral("月　日"), {8, 56});
    ComboBox1 = AddNumberBox(this, "ComboBox1", {56, 56, 49, 20}, 12);
    AddLabel(this, "Label3", QStringLiteral("月"), {112, 56});
    // Offers 31 days whatever the month is; a day too late for the month is refused only on OK.
    ComboBox2 = AddNumberBox(this, "ComboBox2", {136, 56, 49, 20}, 31);
    AddLabel(this, "Label4", QStringLiteral("日"), {192, 56});
    Button1 = AddButton(this, "Button1", QStringLiteral("&OK"), {56, 80, 75, 25});
    Button2 = AddButton(this, "Button2", QStringLiteral("&CANCEL"), {144, 80, 75, 25});
    SetTabOrder({Edit1, ComboBox1, ComboBox2, Button1, Button2});
    UseEnterAsTab();

    connect(Button1, &QPushButton::clicked, this, &TSetDayForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Its own place on the screen, not beside the main window.
    move(192, 107);
}

void TSetDayForm::OpenForAdd()
{
    OpenWith(AddCaption, QString(), QString(), QString());
}

void TSetDayForm::OpenForChange(const QString& date, const QString& name, const QString& month, const QString& day)
{
    OpenWith(ChangeCaption + QStringLiteral("（") + date + QStringLiteral("）"), name, month, day);
}

void TSetDayForm::OpenWith(const QString& caption, const QString& name, const QString& month, const QString& day)
{
    Edit1->setText(name);
    // The text is set as it comes: "05" equals none of the listed items, which have no leading
    // zero, and is still shown.
    ComboBox1->setEditText(month);
    ComboBox2->setEditText(day);
    setWindowTitle(caption);
    Open();
}

void TSetDayForm::Button1Click()
{
    if (const auto special = CheckedSpecialDay())
        Store(*special);
}

// Stops at the first problem, warns and returns nothing, which leaves the dialog open with the
// entries intact. Numbers are parsed first and their ranges tested last, so a month of 0 passes
// the parse and is refused further down.
std::optional<TSetDayForm::SpecialDay> TSetDayForm::CheckedSpecialDay()
{
    const auto month = TextToInt(ComboBox1->currentText());
    if (!month) {
        Warn(ComboBox1, QStringLiteral("月は整数で入力して下さい！"));
        return std::nullopt;
    }
    const auto day = TextToInt(ComboBox2->currentText());
    if (!day) {
        Warn(ComboBox2, QStringLiteral("日は整数で入力して下さい！"));
        return std::nullopt;
    }
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        Warn(Edit1, QStringLiteral("休日名を入力して下さい！"));
        return std::nullopt;
    }
    if (!storage::FitsCodePage932(name.toStdString())) {
        Warn(Edit1, QStringLiteral("休日名に使用できない文字が含まれています！"));
        return std::nullopt;
    }
    if (*month < 1 || *month > 12) {
        Warn(ComboBox1, QStringLiteral("月は1～12で入力して下さい！"));
        return std::nullopt;
    }
    // Needs the month check above. For month 4 the limit is 30, so day 31 is refused; 29 February
    // is accepted.
    const int limit = SpecialDayLimit(*month);
    if (*day < 1 || *day > limit) {
        Warn(ComboBox2, QStringLiteral("日は1～%1で入力して下さい！").arg(limit));
        return std::nullopt;
    }
    return SpecialDay{*month, *day, name};
}

void TSetDayForm::Warn(QWidget* field, const QString& message)
{
    ShowWarning(this, message);
    field->setFocus();
}

void TSetDayForm::Store(const SpecialDay& special)
{
    const auto& dir = Mainform().DataDirectory();
    const QString caption = windowTitle();
    std::optional<int> formerMonth;
    // The new entry is written before the old one is removed, so if writing fails the former day
    // is still there.
    const bool stored = RunReportingErrors(this, [&] {
        storage::StoreSpecialDay(dir, special.month, special.day, special.name.toStdString());
        if (!caption.startsWith(ChangeCaption))
            return;
        // In "特定日－修正（05月03日）" the prefix takes 6 characters and the bracket 1, so the month "05"
        // starts at 7 and, after "月", the day "03" at 10.
        const int month = TextToInt(caption.mid(7, 2)).value_or(0);
        const int day = TextToInt(caption.mid(10, 2)).value_or(0);
        // With the date unchanged only the name differs, and removing by date would delete the
        // entry just stored.
        if (month != special.month || day != special.day) {
            storage::RemoveSpecialDay(dir, month, day);
            formerMonth = month;
        }
    });
    if (!stored)
        return;
    const int shownMonth = Mainform().DisplayedMonth().month;
    // A move touches two months: from 3 May to 3 June with May on display, only formerMonth
    // matches. The year plays no part because special days recur, and an empty formerMonth equals
    // no month.
    if (special.month == shownMonth || formerMonth == shownMonth)
        Mainform().RedrawCalendar();
    Mainform().AllDialogs().setForm->ReloadSpecialDays();
    accept();
}

}  // namespace velmo::ui
