/*
 * Lets the user store one usage for a day or a range and updates the month on show to match.
 * Opening sets the dates first, and showEvent then reads the stored usage of the first date into
 * the radio buttons. OK stores the range with a progress window, marks the days that were stored
 * and closes the form only on success. After a storage error the days already written are still
 * marked, so the calendar agrees with the data.
 */
#include "ui/dialogs/hif.h"

#include <QDateEdit>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <optional>

#include "storage/io_error.h"
#include "storage/usage_days.h"
#include "ui/common/error_report.h"
#include "ui/dialogs/radio_group.h"
#include "ui/main/mainform.h"

namespace velmo::ui {
namespace {

using std::chrono::sys_days;

// Usage options, the indexes of RadioGroup1.
constexpr int NotTravelling = 0;
// These values must follow the order of the captions given to RadioGroup1.
constexpr int Travelling = 1;

// The Julian day of 1970-01-01, where sys_days counts from zero. The next day, 2440589, becomes 1.
constexpr qint64 UnixEpochJulianDay = 2440588;

sys_days ToSysDays(const QDate& date)
{
    return sys_days{std::chrono::days{date.toJulianDay() - UnixEpochJulianDay}};
}

QDate ToQDate(sys_days day)
{
    return QDate::fromJulianDay(day.time_since_epoch().count() + UnixEpochJulianDay);
}

QDateEdit* AddDatePicker(QWidget* parent, const char* name, const QRect& bounds)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setGeometry(bounds);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // QDateEdit by default starts in 1752; this lets the picker hold dates from year 1.
    picker->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    return picker;
}

// A progress window for a long range: it appears only once the storing has run for about half a
// second, and keeps the program painting meanwhile.
class RangeProgress {
public:
    // There is no cancel button, so the storing cannot be stopped from here. With auto-close and
    // auto-reset off, reaching the last step does not hide the window; it goes when this object is
    // destroyed.
    explicit RangeProgress(QWidget* parent)
        : dialog_(QStringLiteral("使用区分を保存しています..."), QString(), 0, Steps, parent)
    {
        dialog_.setWindowTitle(QStringLiteral("使用区分入力"));
        dialog_.setCancelButton(nullptr);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);  // starts the clock of the half second
    }

    // Scales to 1000 steps, multiplying first so that the integer division keeps the fraction: 250
    // of 2000 gives 125. A total of zero is skipped to avoid dividing by it. On a modal dialog
    // setValue also processes events, which keeps the windows painted.
    void operator()(std::int64_t done, std::int64_t total)
    {
        if (total > 0)
            dialog_.setValue(static_cast<int>(done * Steps / total));
    }

private:
    static constexpr int Steps = 1000;
    QProgressDialog dialog_;
};

}  // namespace

THInputForm::THInputForm(TMainform& mainform)
    : VelmoDialog(mainform, QStringLiteral("使用区分入力"), QSize(276, 203))
{
    setObjectName(QStringLiteral("HInputForm"));
    RadioGroup2 = new RadioGroup(this, "RadioGroup2", QStringLiteral("入力区分"), {16, 8, 241, 41},
                                 {QStringLiteral("個別"), QStringLiteral("一括")}, 2);
    AddLabel(this, "Label1", QStringLiteral("日付"), {16, 72});
    // 11 pixels wider than designed: this platform's drop-down button would hide the last digit.
    DateTimePicker1 = AddDatePicker(this, "DateTimePicker1", {48, 64, 100, 20});
    Label2 = AddLabel(this, "Label2", QStringLiteral("～"), {152, 72});
    DateTimePicker2 = AddDatePicker(this, "DateTimePicker2", {168, 64, 100, 20});
    RadioGroup1 = new RadioGroup(this, "RadioGroup1", QStringLiteral("使用区分"), {16, 96, 241, 49},
                                 {QStringLiteral("使用しない"), QStringLiteral("使用する")}, 2);
    Button1 = AddButton(this, "Button1", QStringLiteral("&OK"), {40, 160, 81, 25});
    Button2 = AddButton(this, "Button2", QStringLiteral("&CANCEL"), {160, 160, 83, 25});

    connect(RadioGroup2, &RadioGroup::ItemIndexChanged, this, &THInputForm::ApplyInputMode);
    connect(Button1, &QPushButton::clicked, this, &THInputForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    PlaceFromMainform({100, 100});
    SetInputMode(IndividualInput);
    // Called directly so that the second date starts hidden whether or not setting the index emits
    // a signal.
    ApplyInputMode(IndividualInput);
}

// The dates must be set before Open, because showing the form prefills the usage from the first
// date.
void THInputForm::OpenForDay(sys_days day)
{
    SetInputMode(IndividualInput);
    SetDates(day, day);
    Open();
}

// Unlike OpenForDay, this keeps the input mode that was last chosen.
void THInputForm::OpenForToday()
{
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(today);
    DateTimePicker2->setDate(today);
    Open();
}

void THInputForm::SetInputMode(int mode)
{
    RadioGroup2->SetItemIndex(mode);
}

void THInputForm::SetDates(sys_days first, sys_days second)
{
    DateTimePicker1->setDate(ToQDate(first));
    DateTimePicker2->setDate(ToQDate(second));
}

void THInputForm::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    PrefillUsage();
}

// The second picker is only hidden and keeps its date; Button1Click ignores it in individual mode.
void THInputForm::ApplyInputMode(int mode)
{
    const bool range = mode != IndividualInput;
    Label2->setVisible(range);
    DateTimePicker2->setVisible(range);
}

// Only the first date is looked up, even for a range. A day without a record gets its default
// usage, and if reading fails the radio buttons stay as they were.
void THInputForm::PrefillUsage()
{
    const sys_days day = ToSysDays(DateTimePicker1->date());
    const auto& dir = Mainform().DataDirectory();
    RunReportingErrors(this, [&] {
        // The first live record of the day decides, as FindUsageRecord finds it.
        std::optional<bool> recorded;
        storage::ReadUsageRange(dir, day, day, [&](sys_days, bool travel) {
            if (!recorded)
                recorded = travel;
        });
        const bool travel = recorded ? *recorded : storage::DefaultUsage(dir, day);
        RadioGroup1->SetItemIndex(travel ? Travelling : NotTravelling);
    });
}

void THInputForm::Button1Click()
{
    const bool travel = RadioGroup1->ItemIndex() == Travelling;
    const sys_days date1 = ToSysDays(DateTimePicker1->date());
    const sys_days date2 = RadioGroup2->ItemIndex() == IndividualInput ? date1 : ToSysDays(DateTimePicker2->date());
    // The dates may be entered in either order: 2027/08/20 and 2027/08/09 store the 9th to the
    // 20th.
    const sys_days first = std::min(date1, date2);
    const sys_days last = std::max(date1, date2);
    // The day before the range stands for nothing stored yet, so a failure before the first day
    // marks no day.
    sys_days storedThrough = first - std::chrono::days{1};
    const bool stored = RunReportingErrors(this, [&] {
        RangeProgress progress(this);
        try {
            // std::ref is needed because the progress object holds a QProgressDialog, which cannot
            // be copied.
            storage::SetUsageRange(Mainform().DataDirectory(), first, last, travel, storedThrough, std::ref(progress));
        } catch (const storage::IoError&) {
            // If storing 08/09 to 08/20 fails after 08/12, the 9th to the 12th are marked. The
            // rethrow lets RunReportingErrors report the error, and the form stays open.
            MarkStoredDays(first, storedThrough, travel);
            throw;
        }
    });
    if (!stored)
        return;
    MarkStoredDays(first, storedThrough, travel);
    accept();
}

// Clips the stored days to the displayed month: with August on show, 07/28 to 08/03 marks days 1
// to 3. A range outside the month leaves `from` after `to`, and the loop does not run.
void THInputForm::MarkStoredDays(sys_days first, sys_days storedThrough, bool travel)
{
    const YearMonth shown = Mainform().DisplayedMonth();
    const std::chrono::year_month month{std::chrono::year{shown.year},
                                        std::chrono::month{static_cast<unsigned>(shown.month)}};
    const sys_days monthFirst{month / std::chrono::day{1}};
    const sys_days monthLast{month / std::chrono::last};
    const sys_days from = std::max(first, monthFirst);
    const sys_days to = std::min(storedThrough, monthLast);
    // The mark is set for days without travel, hence the negation. Adding 1 turns the distance
    // from the first of the month into a day number.
    for (sys_days day = from; day <= to; day += std::chrono::days{1})
        Mainform().SetUsageMark(static_cast<int>((day - monthFirst).count()) + 1, !travel);
}

}  // namespace velmo::ui
