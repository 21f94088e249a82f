#include "ui/dialogs/ic_history_import_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <map>

#include "storage/io_error.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/text_field.h"
#include "storage/usage_days.h"
#include "ui/common/calendar_undo.h"
#include "ui/common/core_texts.h"
#include "ui/common/date_field.h"
#include "ui/common/dates.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"

namespace velmo::ui {
namespace {

using namespace std::chrono;

constexpr QSize InitialSize(640, 560);
constexpr QSize MinimumSize(560, 520);

sys_days SystemToday()
{
    return ToSysDays(QDate::currentDate());
}

QString AskFile(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent,
                                        IcHistoryImportDialog::tr("ICカードの履歴を開く"),
                                        QDir::homePath(),
                                        IcHistoryImportDialog::tr("履歴 (*.csv *.txt);;すべてのファイル (*)"));
}

QString MonthDayText(sys_days day)
{
    const year_month_day date{day};
    return QStringLiteral("%1/%2").arg(unsigned(date.month())).arg(unsigned(date.day()));
}

QString DayList(const std::vector<sys_days>& days)
{
    QStringList texts;
    for (const sys_days day : days)
        texts << QString::number(unsigned(year_month_day{day}.day()));
    return texts.join(QStringLiteral(", "));
}

QString PairText(const planner::StationPair& pair)
{
    return IcHistoryImportDialog::tr("%1－%2 (%n回)", nullptr, pair.rides)
        .arg(QString::fromStdString(pair.first), QString::fromStdString(pair.second));
}

QString UsageName(storage::Usage usage)
{
    switch (usage) {
    case storage::Usage::NotTravelled:
        return IcHistoryImportDialog::tr("使用しない");
    case storage::Usage::Peak:
        return IcHistoryImportDialog::tr("ピーク");
    case storage::Usage::Travelled:
        break;
    }
    return IcHistoryImportDialog::tr("使用する");
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The days of `calendar`'s span that have a record in Day.dat.
std::vector<bool> RecordedDays(const std::filesystem::path& dir, sys_days first, sys_days last)
{
    std::vector<bool> recorded(std::size_t((last - first).count() + 1), false);
    storage::ReadUsageRange(
        dir, first, last, [&](sys_days day, storage::Usage) { recorded[std::size_t((day - first).count())] = true; });
    return recorded;
}

}  // namespace

IcHistoryImportDialog::IcHistoryImportDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("ICカードの履歴を取り込む"), InitialSize),
      today_(SystemToday),
      chooseFile_(AskFile)
{
    setObjectName(QStringLiteral("IcHistoryImportDialog"));
    setMinimumSize(MinimumSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    SetUpControls();
}

void IcHistoryImportDialog::SetUpControls()
{
    ui_.openFile = Named(new QPushButton(tr("ファイルを開く(&O)..."), this), "OpenFileButton");
    ui_.pasted = Named(new QPlainTextEdit(this), "PastedText");
    ui_.pasted->setPlaceholderText(tr("またはここに履歴を貼り付けて「貼り付けた履歴を読む」を押します"));
    ui_.pasted->setAccessibleName(tr("貼り付けた履歴"));
    ui_.pasted->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui_.readPasted = Named(new QPushButton(tr("貼り付けた履歴を読む(&R)"), this), "ReadPastedButton");
    ui_.source = Named(new QLabel(this), "SourceLabel");
    ui_.source->setWordWrap(true);

    ui_.spanFirst = Named(new QLabel(this), "SpanFirstLabel");
    ui_.lastDay = AddDateField(this, "LastDayField", QRect());
    ui_.lastDay->setAccessibleName(tr("期間の最終日"));
    auto* spanLabel = new QLabel(tr("期間(&D):"), this);
    spanLabel->setBuddy(ui_.lastDay);

    ui_.section = Named(new QLabel(this), "SectionLabel");
    ui_.section->setWordWrap(true);
    ui_.pairs = Named(new QListWidget(this), "StationPairList");
    ui_.pairs->setAccessibleName(tr("履歴にある区間"));
    ui_.saveSection = Named(new QCheckBox(tr("選んだ区間を経路に保存する(&S)"), this), "SaveSectionCheck");

    ui_.absentNotTravelled =
        Named(new QCheckBox(tr("履歴にない日は使用しないにする"), this), "AbsentNotTravelledCheck");
    ui_.absentReason = Named(new QLabel(tr("定期券だけで乗った日は履歴が残らないカードが多いため、"
                                           "初めは切ってあります。"),
                                        this),
                             "AbsentReasonLabel");
    ui_.absentReason->setWordWrap(true);

    ui_.preview = Named(new QTableWidget(0, 4, this), "PreviewTable");
    ui_.preview->setHorizontalHeaderLabels({tr("年月"), tr("使用する"), tr("使用しない"), tr("変わる日")});
    ui_.preview->verticalHeader()->hide();
    ui_.preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_.preview->horizontalHeader()->setStretchLastSection(true);
    ui_.preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.preview->setAccessibleName(tr("取り込みで変わる日"));
    ui_.handRecorded = Named(new QLabel(this), "HandRecordedLabel");
    ui_.handRecorded->setWordWrap(true);
    ui_.skipped = Named(new QLabel(this), "SkippedLabel");
    ui_.skipped->setWordWrap(true);

    ui_.ok = Named(new QPushButton(tr("OK"), this), "OkButton");
    ui_.cancel = Named(new QPushButton(tr("キャンセル"), this), "CancelButton");

    auto* reading = new QHBoxLayout;
    reading->addWidget(ui_.openFile);
    reading->addStretch(1);
    reading->addWidget(ui_.readPasted);
    auto* span = new QHBoxLayout;
    span->addWidget(spanLabel);
    span->addWidget(ui_.spanFirst);
    span->addWidget(new QLabel(tr("～"), this));
    span->addWidget(ui_.lastDay);
    span->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ui_.ok);
    buttons->addWidget(ui_.cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(reading);
    layout->addWidget(ui_.pasted, 1);
    layout->addWidget(ui_.source);
    layout->addLayout(span);
    layout->addWidget(ui_.section);
    layout->addWidget(ui_.pairs, 1);
    layout->addWidget(ui_.saveSection);
    layout->addWidget(ui_.absentNotTravelled);
    layout->addWidget(ui_.absentReason);
    layout->addWidget(ui_.preview, 1);
    layout->addWidget(ui_.handRecorded);
    layout->addWidget(ui_.skipped);
    layout->addLayout(buttons);

    connect(ui_.openFile, &QPushButton::clicked, this, &IcHistoryImportDialog::OpenFile);
    connect(ui_.readPasted, &QPushButton::clicked, this, &IcHistoryImportDialog::ReadPastedText);
    connect(ui_.lastDay, &QDateEdit::dateChanged, this, &IcHistoryImportDialog::LastDayChanged);
    connect(ui_.pairs, &QListWidget::currentRowChanged, this, &IcHistoryImportDialog::PickPair);
    connect(ui_.absentNotTravelled, &QCheckBox::toggled, this, &IcHistoryImportDialog::Recompute);
    connect(ui_.ok, &QPushButton::clicked, this, &IcHistoryImportDialog::Import);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    ForgetHistory();
}

void IcHistoryImportDialog::Open()
{
    if (session_.CurrentRoute() < 0) {
        ShowWarning(parentWidget(), NoRouteWarningText());
        return;
    }
    if (!placed_) {
        PlaceFromParent({40, 30});
        placed_ = true;
    }
    ForgetHistory();
    ui_.pasted->clear();
    ui_.absentNotTravelled->setChecked(false);
    ShowOrRaise();
}

void IcHistoryImportDialog::OpenFile()
{
    const QString file = chooseFile_(this);
    if (!file.isEmpty())
        ReadFile(file.toStdString());
}

void IcHistoryImportDialog::ReadFile(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        if (!RunReportingErrors(this, [&] { bytes = storage::ReadIcHistoryFile(file); }))
            return;
    } catch (const storage::IcHistoryError& error) {
        ShowWarning(this, CoreErrorText(error.what()));
        return;
    }
    TakeHistory(std::move(bytes), QString::fromStdString(file.filename().string()));
}

void IcHistoryImportDialog::ReadPastedText()
{
    TakeHistory(ui_.pasted->toPlainText().toStdString(), tr("貼り付けた履歴"));
}

// A new history: the span's last day starts at its default (today for the mobile table, whose
// years count back from it; the newest day of the reader's CSV) and no pair is picked yet.
void IcHistoryImportDialog::TakeHistory(std::string bytes, const QString& source)
{
    ForgetHistory();
    bytes_ = std::move(bytes);
    source_ = source;
    {
        const QSignalBlocker quiet(ui_.lastDay);
        ui_.lastDay->setDate(ToQDate(today_()));
    }
    if (!ReadHistory())
        return;
    if (history_->format == storage::IcHistoryFormat::ReaderCsv && history_->HasRows()) {
        const QSignalBlocker quiet(ui_.lastDay);
        ui_.lastDay->setDate(ToQDate(history_->newest));
    }
    pairs_ = planner::StationPairs(history_->rides);
    for (const auto& pair : pairs_)
        ui_.pairs->addItem(PairText(pair));
    Recompute();
}

// Reads the history held, with the span's last day as the mobile table's import day.
bool IcHistoryImportDialog::ReadHistory()
{
    try {
        history_ = storage::ReadIcHistoryText(bytes_, LastDay());
    } catch (const storage::IcHistoryError& error) {
        history_.reset();
        changes_.clear();
        ShowWarning(this, CoreErrorText(error.what()));
        ShowPreview();
        return false;
    }
    const bool mobile = history_->format == storage::IcHistoryFormat::MobileTable;
    const QString format = mobile ? tr("モバイルSuicaの利用履歴") : tr("SFCard ViewerのCSV");
    ui_.source->setText(tr("%1（%2）: 乗車 %3件").arg(source_, format).arg(history_->rides.size()));
    ShowSkipped();
    return true;
}

void IcHistoryImportDialog::ForgetHistory()
{
    bytes_.clear();
    history_.reset();
    pairs_.clear();
    picked_.reset();
    changes_.clear();
    {
        const QSignalBlocker quiet(ui_.pairs);
        ui_.pairs->clear();
    }
    ui_.source->setText(tr("履歴のファイルを開くか、履歴を貼り付けてください。"));
    ui_.spanFirst->clear();
    ui_.section->clear();
    ui_.pairs->hide();
    ui_.saveSection->hide();
    ui_.skipped->clear();
    ShowPreview();
}

void IcHistoryImportDialog::LastDayChanged()
{
    if (bytes_.empty())
        return;
    // The mobile table's years count back from this day, so it is read again.
    if (history_ && history_->format == storage::IcHistoryFormat::ReaderCsv) {
        Recompute();
        return;
    }
    if (ReadHistory())
        Recompute();
}

void IcHistoryImportDialog::PickPair()
{
    const int row = ui_.pairs->currentRow();
    if (row >= 0 && std::size_t(row) < pairs_.size())
        picked_ = pairs_[std::size_t(row)];
    Recompute();
}

sys_days IcHistoryImportDialog::LastDay() const
{
    return ToSysDays(ui_.lastDay->date());
}

void IcHistoryImportDialog::Recompute()
{
    changes_.clear();
    if (!history_ || !history_->HasRows()) {
        ShowPreview();
        return;
    }
    const auto& dir = session_.DataDirectory();
    const sys_days first = history_->oldest;
    const sys_days last = LastDay();
    ui_.spanFirst->setText(DateText(first));
    RunReportingErrors(this, [&] {
        const storage::RouteRecord route = storage::ReadRoute(dir, session_.CurrentRoute());
        routeStart_ = route.sectionStart;
        routeEnd_ = route.sectionEnd;
        std::vector<sys_days> rideDays = planner::RideDays(*history_, routeStart_, routeEnd_, first, last);
        const bool matched = !rideDays.empty();
        ShowSection(matched);
        if (!matched && picked_)
            rideDays = planner::RideDays(*history_, picked_->first, picked_->second, first, last);
        if ((!matched && !picked_) || last < first)
            return;
        const planner::SpanUsages calendar{
            first, storage::ReadUsages(dir, first, last), RecordedDays(dir, first, last)};
        changes_ = planner::ImportChanges(
            calendar, rideDays, storage::ReadPeakWeekdays(dir), ui_.absentNotTravelled->isChecked());
    });
    ShowPreview();
}

// The route's own section when rides match it; else the pairs of the history to pick from.
void IcHistoryImportDialog::ShowSection(bool matched)
{
    const QString start = QString::fromStdString(routeStart_), end = QString::fromStdString(routeEnd_);
    if (matched)
        ui_.section->setText(tr("区間 %1－%2 の乗車を取り込みます。").arg(start, end));
    else if (routeStart_.empty() || routeEnd_.empty())
        ui_.section->setText(tr("経路に区間がありません。履歴にある区間から選んでください。"));
    else
        ui_.section->setText(
            tr("区間 %1－%2 の乗車は履歴にありません。履歴にある区間から選んでください。").arg(start, end));
    ui_.pairs->setVisible(!matched);
    ui_.saveSection->setVisible(!matched);
}

void IcHistoryImportDialog::ShowPreview()
{
    ui_.preview->setRowCount(0);
    QStringList byHand;
    for (const auto& month : planner::ChangesByMonth(changes_)) {
        const int row = ui_.preview->rowCount();
        ui_.preview->insertRow(row);
        ui_.preview->setItem(row, 0, Cell(MonthText(month.month)));
        ui_.preview->setItem(row, 1, Cell(tr("%n日", nullptr, int(month.toTravel.size())), Qt::AlignRight));
        ui_.preview->setItem(row, 2, Cell(tr("%n日", nullptr, int(month.toNotTravel.size())), Qt::AlignRight));
        QStringList days;
        if (!month.toTravel.empty())
            days << tr("使用する: %1").arg(DayList(month.toTravel));
        if (!month.toNotTravel.empty())
            days << tr("使用しない: %1").arg(DayList(month.toNotTravel));
        ui_.preview->setItem(row, 3, Cell(days.join(QStringLiteral("　"))));
    }
    for (const auto& change : changes_)
        if (change.recordedByHand)
            byHand << tr("%1 %2→%3").arg(MonthDayText(change.day), UsageName(change.before), UsageName(change.after));
    ui_.handRecorded->setText(byHand.isEmpty() ? QString()
                                               : tr("手で入力してあった日も変わります: %1").arg(byHand.join(tr("、"))));
    ui_.handRecorded->setVisible(!byHand.isEmpty());
    ui_.ok->setEnabled(!changes_.empty());
}

// How many rows of each kind were no ride.
void IcHistoryImportDialog::ShowSkipped()
{
    std::map<std::string, int> kinds;
    for (const auto& row : history_->skipped)
        ++kinds[row.kind];
    QStringList texts;
    for (const auto& [kind, count] : kinds)
        texts << tr("%1 %n件", nullptr, count).arg(kind.empty() ? tr("(種別なし)") : QString::fromStdString(kind));
    ui_.skipped->setText(texts.isEmpty() ? tr("読み飛ばした行はありません。")
                                         : tr("乗車ではないので読み飛ばした行: %1").arg(texts.join(tr("、"))));
}

void IcHistoryImportDialog::Import()
{
    if (session_.StoresUsageRange())
        return;
    Recompute();  // Day.dat may have changed since the preview
    if (changes_.empty())
        return;
    if (ui_.saveSection->isVisible() && ui_.saveSection->isChecked() && picked_ && !StoreSection())
        return;
    if (!RunReportingErrors(this, [&] { StoreChanges(); }))
        return;
    session_.RedrawCalendar();
    session_.NotifyTravelDaysChanged();
    accept();
}

// The picked pair becomes the route's section. Returns: false when it could not be stored.
bool IcHistoryImportDialog::StoreSection()
{
    const auto& dir = session_.DataDirectory();
    const int routeNumber = session_.CurrentRoute();
    storage::RouteRecord route;
    bool fits = true;
    const bool stored = RunReportingErrors(this, [&] {
        route = storage::ReadRoute(dir, routeNumber);
        route.sectionStart = storage::CutToCapacity(picked_->first, storage::SectionCapacity);
        route.sectionEnd = storage::CutToCapacity(picked_->second, storage::SectionCapacity);
        try {
            storage::ReplaceRoute(dir, routeNumber, route);
        } catch (const storage::TextEncodingError&) {
            fits = false;
        }
    });
    if (!fits)
        ShowWarning(this, tr("区間の駅名にShift_JISで保存できない文字があります。"));
    if (!stored || !fits)
        return false;
    session_.SetRouteLabel(QString::fromStdString(storage::RouteLabel(
        storage::CutToCapacity(route.name, storage::RouteNameCapacity), route.sectionStart, route.sectionEnd)));
    session_.NotifyRoutesChanged();
    return true;
}

// Each run of consecutive changed days is stored as the calendar stores a range, and the runs
// together make one step of undo; a failure part way keeps what was stored undoable.
void IcHistoryImportDialog::StoreChanges()
{
    QUndoStack& undo = session_.CalendarChanges();
    undo.beginMacro(tr("ICカードの履歴の取り込み"));
    try {
        for (std::size_t i = 0; i < changes_.size();) {
            std::size_t end = i + 1;
            while (end < changes_.size() && changes_[end].day == changes_[end - 1].day + days{1})
                ++end;
            std::vector<storage::Usage> before, after;
            for (std::size_t k = i; k < end; ++k) {
                before.push_back(changes_[k].before);
                after.push_back(changes_[k].after);
            }
            const sys_days first = changes_[i].day;
            sys_days storedThrough = first - days{1};
            storage::RangeRecords where;
            try {
                storage::StoreUsages(session_.DataDirectory(), first, after, storedThrough, {}, &where);
            } catch (const storage::IoError&) {
                const auto stored = std::size_t(std::max<std::int64_t>(0, (storedThrough - first).count() + 1));
                before.resize(stored);
                after.resize(stored);
                RecordUsageChange(session_, first, before, after);
                throw;
            }
            RecordUsageChange(session_, first, std::move(before), std::move(after), std::move(where));
            i = end;
        }
    } catch (...) {
        undo.endMacro();
        throw;
    }
    undo.endMacro();
}

}  // namespace velmo::ui
