/*
 * Shows how often each weekday was travelled over a number of past weeks and can turn the result
 * into the weekly rest days. Open always recomputes, while a new week count or the session's
 * TravelDaysChanged signal does so only when the dialog is visible. Recompute reads pattern_
 * afresh and FillTable draws from it, an empty pattern_ standing for a failed read.
 * ProposeRestDays compares the proposal with the stored settings, asks, writes, records the change
 * for undo and then notifies the session.
 */
#include "ui/dialogs/weekly_pattern_dialog.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "ui/common/calendar_undo.h"
#include "ui/common/dates.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"
#include "ui/dialogs/pattern_texts.h"

namespace velmo::ui {
namespace {

using namespace std::chrono;

constexpr QSize InitialSize(420, 400);
constexpr int MostWeeks = 52;
// Sets the order of the table rows only. The counts are indexed by c_encoding, where Sunday is 0,
// so Monday is row 0 but index 1, and Sunday is row 6 but index 0.
constexpr weekday MondayFirst[] = {Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday};

// Makes a cell that can be selected but not edited. The caller must hand it to the table, which
// then owns it.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Kept as a function and stored in today_, so the date is fetched at each Recompute and stays
// right if the dialog is open past midnight.
sys_days SystemToday()
{
    return ToSysDays(QDate::currentDate());
}

}  // namespace

WeeklyPatternDialog::WeeklyPatternDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("通勤パターン"), InitialSize), today_(SystemToday)
{
    setObjectName(QStringLiteral("WeeklyPatternDialog"));
    setMinimumSize(InitialSize);
    // Lifts the upper size limit so that the size grip can enlarge the dialog; the initial size
    // remains the smallest.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    SetUpControls();
    connect(&session_, &Session::TravelDaysChanged, this, &WeeklyPatternDialog::RecomputeIfShown);
}

void WeeklyPatternDialog::SetUpControls()
{
    ui_.weeks = Named(new QSpinBox(this), "WeeksBox");
    ui_.weeks->setRange(planner::MinPatternWeeks, MostWeeks);
    ui_.weeks->setValue(planner::DefaultPatternWeeks);
    ui_.weeks->setSuffix(tr("週"));
    auto* weeksLabel = new QLabel(tr("直近(&N)"), this);
    weeksLabel->setBuddy(ui_.weeks);
    ui_.span = Named(new QLabel(this), "SpanLabel");

    ui_.table = Named(new QTableWidget(7, 3, this), "PatternTable");
    ui_.table->setHorizontalHeaderLabels({tr("曜日"), tr("出勤した週"), tr("割合")});
    ui_.table->verticalHeader()->hide();
    ui_.table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui_.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui_.table->setAccessibleName(tr("曜日ごとの出勤の割合"));
    ui_.summary = Named(new QLabel(this), "PaceLabel");
    ui_.summary->setWordWrap(true);
    ui_.summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ui_.propose = Named(new QPushButton(tr("この曜日を今後の通勤日にする(&A)..."), this), "ProposeButton");
    ui_.close = Named(new QPushButton(tr("閉じる(&C)"), this), "CloseButton");
    // In a QDialog an auto-default button is pressed by Enter, so without this Enter in the week
    // box could start the proposal.
    for (QPushButton* button : {ui_.propose, ui_.close})
        button->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(weeksLabel);
    top->addWidget(ui_.weeks);
    top->addWidget(ui_.span, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui_.propose);
    bottom->addStretch(1);
    bottom->addWidget(ui_.close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ui_.table, 1);
    layout->addWidget(ui_.summary);
    layout->addLayout(bottom);

    // Connected after the default value was set above, so filling in the box does not set off a
    // computation.
    connect(ui_.weeks, &QSpinBox::valueChanged, this, &WeeklyPatternDialog::RecomputeIfShown);
    connect(ui_.propose, &QPushButton::clicked, this, &WeeklyPatternDialog::ProposeRestDays);
    connect(ui_.close, &QPushButton::clicked, this, &QDialog::close);
}

void WeeklyPatternDialog::Open()
{
    // Needed at each opening, since changes that arrive while the dialog is hidden are skipped by
    // RecomputeIfShown.
    Recompute();
    ShowOrRaise();
}

int WeeklyPatternDialog::Weeks() const
{
    return ui_.weeks->value();
}

void WeeklyPatternDialog::SetWeeks(int weeks)
{
    // The spin box keeps the value within its range, and a change reaches Recompute through
    // valueChanged. While the dialog is hidden, the pattern stays as it was until Open.
    ui_.weeks->setValue(weeks);
}

void WeeklyPatternDialog::RecomputeIfShown()
{
    if (isVisible())
        Recompute();
}

void WeeklyPatternDialog::Recompute()
{
    const planner::WeekSpan span = planner::PatternSpan(today_(), Weeks());
    // End() is the day after the span, so one day is taken off to show the last day included.
    ui_.span->setText(tr("%1～%2").arg(DateText(span.first), DateText(span.End() - days{1})));
    // Emptied before reading, so a failed read cannot leave the pattern of another span on show.
    pattern_.reset();
    RunReportingErrors(this, [&] { pattern_ = planner::ReadWeeklyPattern(session_.DataDirectory(), span); });
    FillTable();
}

void WeeklyPatternDialog::FillTable()
{
    ui_.propose->setEnabled(pattern_ && pattern_->Measured());
    if (!pattern_) {
        ui_.table->clearContents();
        ui_.summary->setText(tr("データを読み込めませんでした。"));
        return;
    }
    int row = 0;
    for (weekday day : MondayFirst) {
        // Row and index differ here: the row counts from Monday, the index from Sunday.
        const planner::WeekdayCount& count = pattern_->days[day.c_encoding()];
        ui_.table->setItem(row, 0, Cell(WeekdayShortName(day), Qt::AlignHCenter));
        ui_.table->setItem(row, 1, Cell(tr("%1 / %2週").arg(count.travelled).arg(count.workable), Qt::AlignRight));
        // A weekday with no workable week has no base for a share, so its cell stays empty instead
        // of showing 0%. Otherwise the share is rounded, 0.667 giving 67%.
        ui_.table->setItem(
            row,
            2,
            Cell(count.workable == 0 ? QString() : tr("%1%").arg(std::lround(pattern_->Share(day) * 100)),
                 Qt::AlignRight));
        ++row;
    }
    if (!pattern_->Measured()) {
        ui_.summary->setText(PatternLine(*pattern_));
        return;
    }
    ui_.summary->setText(tr("%1。出勤のある週 %2週を集計（出勤のない週は除く。祝日と特定日はその曜日の分母から除く）")
                             .arg(PaceText(*pattern_))
                             .arg(pattern_->weeksCounted));
}

void WeeklyPatternDialog::ProposeRestDays()
{
    // The button is disabled in these cases, but the method is public and can be called without
    // it.
    if (!pattern_ || !pattern_->Measured())
        return;
    const std::filesystem::path& dir = session_.DataDirectory();
    // Both settings are read although only the rest days change, because they are written
    // together; the peak days are carried over as they were.
    WeekdaySettings before;
    if (!RunReportingErrors(this, [&] { before = {storage::ReadRestDayFlags(dir), storage::ReadPeakWeekdays(dir)}; }))
        return;
    const WeekdaySettings after{planner::ProposedRestDays(*pattern_, before.restDays), before.peakDays};
    // With nothing to change, the user is told so, and neither a write nor an undo step follows.
    if (after == before) {
        ShowMessage(this,
                    {tr("今の通勤日（%1）はこのパターンのとおりです。").arg(TravelWeekdaysText(before.restDays)),
                     tr("通勤パターン"),
                     QMessageBox::Information});
        return;
    }
    const QString question = tr("週ごとの通勤日を変えます。\n\n変更前: %1\n変更後: %2\n\n"
                                "半分以上の週に出勤した曜日が通勤日、ほかは休日になります。よろしいですか？")
                                 .arg(TravelWeekdaysText(before.restDays), TravelWeekdaysText(after.restDays));
    if (!AskYesNo(this, question))
        return;
    if (!RunReportingErrors(this, [&] {
            // The write comes first, so if it throws, no undo step is recorded for a change that
            // was not made.
            storage::WriteWeekdaySettings(dir, after.restDays, after.peakDays);
            RecordWeekdaySettingsChange(session_, before, after);
        }))
        return;
    // Reached only after a successful write, so the calendar and the listeners do not react to a
    // refused or failed change.
    session_.RedrawCalendar();
    session_.NotifyTravelDaysChanged();
}

}  // namespace velmo::ui
