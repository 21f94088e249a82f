/*
 * Turns a transit card's ride history, from a file or pasted text, into travel-day changes and
 * shows them before they are stored. TakeHistory parses the text into history_; Recompute then
 * derives the section, the accepted station names and changes_ from it, and runs again when the
 * last day, the picked pair, a name tick or the absent-days box changes. The Show methods put that
 * state on screen, and OK is enabled only while changes_ is not empty. Import recomputes against
 * the files, stores the section if asked, then the days, and records both as one undo step.
 * Methods that dereference history_ need a history read first.
 */
#include "ui/dialogs/ic_history_import_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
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
#include "ui/common/date_field.h"
#include "ui/common/dates.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/paths.h"
#include "ui/common/session.h"
#include "ui/common/usage_names.h"
#include "ui/dialogs/pattern_texts.h"
#include "ui/dialogs/range_progress.h"

namespace velmo::ui {
namespace {

using namespace std::chrono;

constexpr QSize InitialSize(640, 560);
constexpr QSize MinimumSize(560, 520);

// The starting value of today_, which is called again for each history and each pattern line, so a
// window left open past midnight picks up the new date.
sys_days SystemToday()
{
    return ToSysDays(QDate::currentDate());
}

// Returns an empty string when the user cancels, which OpenFile takes as leaving the present
// history alone.
QString AskFile(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent,
                                        IcHistoryImportDialog::tr("ICカードの履歴を開く"),
                                        QDir::homePath(),
                                        IcHistoryImportDialog::tr("履歴 (*.csv *.txt);;すべてのファイル (*)"));
}

// Without year or leading zeros: 5 April gives "4/5".
QString MonthDayText(sys_days day)
{
    const year_month_day date{day};
    return QStringLiteral("%1/%2").arg(unsigned(date.month())).arg(unsigned(date.day()));
}

// Gives day numbers alone, such as "3, 4, 15", so the days passed in should belong to one month,
// as they do in a row of the preview.
QString DayList(const std::vector<sys_days>& days)
{
    QStringList texts;
    for (const sys_days day : days)
        texts << QString::number(unsigned(year_month_day{day}.day()));
    return texts.join(QStringLiteral(", "));
}

// tr() fills in %n itself. Both names then go into one arg() call, so a "%2" inside the first name
// is not taken for a place marker.
QString PairText(const planner::StationPair& pair)
{
    return IcHistoryImportDialog::tr("%1－%2 (%n回)", nullptr, pair.rides)
        .arg(QString::fromStdString(pair.first), QString::fromStdString(pair.second));
}

// The kinds of row that histories print, worded for the reader of the window.
constexpr const char* KnownKinds[] = {
    QT_TRANSLATE_NOOP("velmo::ui::IcHistoryKinds", "オート"),
    QT_TRANSLATE_NOOP("velmo::ui::IcHistoryKinds", "カード"),
    QT_TRANSLATE_NOOP("velmo::ui::IcHistoryKinds", "バス等"),
    QT_TRANSLATE_NOOP("velmo::ui::IcHistoryKinds", "物販"),
    QT_TRANSLATE_NOOP("velmo::ui::IcHistoryKinds", "繰"),
    QT_TRANSLATE_NOOP("velmo::ui::IcHistoryKinds", "精"),
    QT_TRANSLATE_NOOP("velmo::ui::IcHistoryKinds", "現金"),
    QT_TRANSLATE_NOOP("velmo::ui::IcHistoryKinds", "チャージ"),
};

QString KindName(const std::string& kind)
{
    if (kind.empty())
        return IcHistoryImportDialog::tr("(種別なし)");
    // A kind that is not in the table is shown as the history has it, so a new sort of row still
    // appears in the summary.
    for (const char* known : KnownKinds)
        if (kind == known)
            return QCoreApplication::translate("velmo::ui::IcHistoryKinds", known);
    return QString::fromStdString(kind);
}

// A line of the history as a message quotes it: no more than a person reads at a glance.
QString QuotedLine(const std::string& line)
{
    constexpr qsizetype MaxCharacters = 80;
    const QString text = QString::fromStdString(line);
    if (text.size() <= MaxCharacters)
        return text;
    // QString counts UTF-16 units. If the 80th unit opens a surrogate pair, the cut falls back to
    // 79, so that half a character is never shown.
    qsizetype cut = MaxCharacters;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("…");
}

// The hand-recorded days a label lists before it only counts the rest.
constexpr qsizetype HandRecordedShown = 10;

// The flags leave out editing, and vertical centring is added to whichever horizontal alignment is
// given. The caller hands the new item to a table, which then owns it.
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
    // Both ends belong to the span: 1 to 30 April gives 29 + 1 = 30 entries, with `first` at index
    // 0. The last day must not lie before the first, or the size would be wrong; Recompute returns
    // before calling in that case.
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
    // Lifts the upper size limit, so that the lists and the preview can grow with the window.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    SetUpControls();
}

void IcHistoryImportDialog::SetUpControls()
{
    const auto plainLabel = [this](const char* name, bool wrap = true) {
        auto* label = Named(new QLabel(this), name);
        // Some of these labels show file names, station names and quoted lines. As plain text, a
        // "<" in them is not read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(wrap);
        return label;
    };
    ui_.openFile = Named(new QPushButton(tr("ファイルを開く(&O)..."), this), "OpenFileButton");
    ui_.pasted = Named(new QPlainTextEdit(this), "PastedText");
    ui_.pasted->setPlaceholderText(tr("またはここに履歴を貼り付けて「貼り付けた履歴を読む」を押します"));
    ui_.pasted->setAccessibleName(tr("貼り付けた履歴"));
    ui_.pasted->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui_.readPasted = Named(new QPushButton(tr("貼り付けた履歴を読む(&R)"), this), "ReadPastedButton");
    ui_.source = plainLabel("SourceLabel");

    ui_.spanFirst = plainLabel("SpanFirstLabel", false);
    // The rectangle is empty because the layout below decides the field's place.
    ui_.lastDay = AddDateField(this, "LastDayField", QRect());
    ui_.lastDay->setAccessibleName(tr("期間の最終日"));
    auto* spanLabel = new QLabel(tr("期間(&D):"), this);
    // Gives the field the label's mnemonic: Alt+D moves the focus to the date.
    spanLabel->setBuddy(ui_.lastDay);

    ui_.section = plainLabel("SectionLabel");
    ui_.pairs = Named(new QListWidget(this), "StationPairList");
    ui_.pairs->setAccessibleName(tr("履歴にある区間"));
    ui_.forms = Named(new QListWidget(this), "NameFormList");
    ui_.forms->setAccessibleName(tr("区間の駅として取り込む駅名"));
    ui_.saveSection = Named(new QCheckBox(tr("選んだ区間を経路に保存する(&S)"), this), "SaveSectionCheck");

    ui_.absentNotTravelled =
        Named(new QCheckBox(tr("履歴にない日は使用しないにする"), this), "AbsentNotTravelledCheck");
    ui_.absentReason = Named(new QLabel(tr("定期券だけで乗った日は履歴が残らないカードが多いため、"
                                           "初めは切ってあります。"),
                                        this),
                             "AbsentReasonLabel");
    ui_.absentReason->setWordWrap(true);

    ui_.preview = Named(new QTableWidget(0, 4, this), "PreviewTable");
    ui_.preview->setHorizontalHeaderLabels(
        {tr("年月"), UsageName(storage::Usage::Travelled), UsageName(storage::Usage::NotTravelled), tr("変わる日")});
    ui_.preview->verticalHeader()->hide();
    ui_.preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_.preview->horizontalHeader()->setStretchLastSection(true);
    ui_.preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.preview->setAccessibleName(tr("取り込みで変わる日"));
    ui_.handRecorded = plainLabel("HandRecordedLabel");
    ui_.pattern = plainLabel("PatternLabel");
    ui_.nothing = plainLabel("NothingChangesLabel");
    ui_.skipped = plainLabel("SkippedLabel");
    ui_.outside = plainLabel("OutsideLabel");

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
    // The pasted text, the two lists and the preview have the same stretch factor and so share the
    // spare height; while a list is hidden, it takes no part.
    layout->addWidget(ui_.pasted, 1);
    layout->addWidget(ui_.source);
    layout->addLayout(span);
    layout->addWidget(ui_.section);
    layout->addWidget(ui_.forms, 1);
    layout->addWidget(ui_.pairs, 1);
    layout->addWidget(ui_.saveSection);
    layout->addWidget(ui_.absentNotTravelled);
    layout->addWidget(ui_.absentReason);
    layout->addWidget(ui_.preview, 1);
    layout->addWidget(ui_.handRecorded);
    layout->addWidget(ui_.pattern);
    layout->addWidget(ui_.nothing);
    layout->addWidget(ui_.skipped);
    layout->addWidget(ui_.outside);
    layout->addLayout(buttons);

    connect(ui_.openFile, &QPushButton::clicked, this, &IcHistoryImportDialog::OpenFile);
    connect(ui_.readPasted, &QPushButton::clicked, this, &IcHistoryImportDialog::ReadPastedText);
    // The signals of this field and the two lists also fire when code changes the widgets, so
    // ForgetHistory and ShowForms block them while refilling.
    connect(ui_.lastDay, &QDateEdit::dateChanged, this, &IcHistoryImportDialog::LastDayChanged);
    connect(ui_.pairs, &QListWidget::currentRowChanged, this, &IcHistoryImportDialog::PickPair);
    connect(ui_.forms, &QListWidget::itemChanged, this, &IcHistoryImportDialog::TakeForms);
    connect(ui_.absentNotTravelled, &QCheckBox::toggled, this, &IcHistoryImportDialog::Recompute);
    connect(ui_.ok, &QPushButton::clicked, this, &IcHistoryImportDialog::Import);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to the controls created above. It leaves the window in the
    // state shown before a history is read.
    ForgetHistory();
}

void IcHistoryImportDialog::Open()
{
    // Without a current route there is no section to compare the rides with. The warning belongs
    // to the parent, as this window may not be on screen.
    if (session_.CurrentRoute() < 0) {
        ShowWarning(parentWidget(), NoRouteWarningText());
        return;
    }
    // An open window is only brought forward; its history and ticks stay.
    if (isVisible()) {
        ShowOrRaise();
        return;
    }
    // Placed beside the parent the first time only, so later openings do not move a window that
    // the user has moved.
    if (!placed_) {
        PlaceFromParent({40, 30});
        placed_ = true;
    }
    ForgetHistory();
    ui_.pasted->clear();
    // Clearing a ticked box emits toggled and so runs Recompute, which finds no history because
    // ForgetHistory came first.
    ui_.absentNotTravelled->setChecked(false);
    ShowOrRaise();
}

void IcHistoryImportDialog::OpenFile()
{
    const QString file = chooseFile_(this);
    if (!file.isEmpty())
        ReadFile(PathOf(file));
}

void IcHistoryImportDialog::ReadFile(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        // A false result means that the failure has been reported already, while an IcHistoryError
        // that comes through is worded by ErrorText. Both return before TakeHistory, so the
        // history read earlier stays in place.
        if (!RunReportingErrors(this, [&] { bytes = storage::ReadIcHistoryFile(file); }))
            return;
    } catch (const storage::IcHistoryError& error) {
        ShowWarning(this, ErrorText(error));
        return;
    }
    TakeHistory(std::move(bytes), TextOfPath(file.filename()));
}

void IcHistoryImportDialog::ReadPastedText()
{
    // toStdString() gives UTF-8, so pasted text reaches the reader in that encoding wherever it
    // was copied from.
    TakeHistory(ui_.pasted->toPlainText().toStdString(), tr("貼り付けた履歴"));
}

QString IcHistoryImportDialog::ErrorText(const storage::IcHistoryError& error) const
{
    using Reason = storage::IcHistoryError::Reason;
    const QString line = QuotedLine(error.LineText());
    switch (error.Why()) {
    case Reason::TooLarge:
        return tr("履歴が%1MBを超えています。").arg(error.Limit());
    case Reason::Encoding:
        return tr("文字コードがUTF-8でもShift_JIS(CP932)でもありません。");
    case Reason::Empty:
        return tr("履歴に行がありません。");
    case Reason::Header:
        return tr("%1行目の見出しを知りません（読めるのはモバイルSuicaの利用履歴と、SFCard ViewerのCSVです）: %2")
            .arg(error.Line())
            .arg(line);
    // Leaves the switch for the general message at the end, which names the line and quotes it.
    case Reason::Row:
        break;
    case Reason::Date:
        // The value and the quoted line are filled in by one arg() call, so a "%" followed by a
        // digit in the history's own text is not replaced.
        return tr("%1行目の日付 %2 はありません: %3").arg(error.Line()).arg(QuotedLine(error.Value()), line);
    }
    return tr("%1行目が読めません: %2").arg(error.Line()).arg(line);
}

// A new history: read against today, the day the mobile table counts its years back from. The
// span runs from its oldest row to today (to the newest row of a reader's CSV from a later day)
// and no pair is picked yet.
void IcHistoryImportDialog::TakeHistory(std::string bytes, const QString& source)
{
    // Done before parsing, so if the new text cannot be read, nothing of the earlier history
    // remains on screen.
    ForgetHistory();
    bytes_ = std::move(bytes);
    source_ = source;
    // Stays fixed as long as this history is kept: NotTravelledThrough measures from it, not from
    // a later today.
    readOn_ = today_();
    if (!ReadHistory())
        return;
    // A reader's CSV read on 10 May with a newest row of 12 May gets a span up to 12 May; a mobile
    // table read on that day ends on 10 May.
    const sys_days last =
        history_->format == storage::IcHistoryFormat::ReaderCsv && history_->HasRows() && history_->newest > readOn_
            ? history_->newest
            : readOn_;
    {
        // Holds back LastDayChanged, so the changes are computed once, below, when the pairs are
        // filled in too.
        const QSignalBlocker quiet(ui_.lastDay);
        ui_.lastDay->setDate(ToQDate(last));
        ui_.lastDay->setEnabled(history_->HasRows());
    }
    pairs_ = planner::StationPairs(history_->rides);
    for (const auto& pair : pairs_)
        ui_.pairs->addItem(PairText(pair));
    Recompute();
}

bool IcHistoryImportDialog::ReadHistory()
{
    try {
        history_ = storage::ReadIcHistoryText(bytes_, readOn_);
    } catch (const storage::IcHistoryError& error) {
        // An empty history_ is what the other methods take as no history read. ShowPreview then
        // empties the table and turns OK off.
        history_.reset();
        changes_.clear();
        ShowWarning(this, ErrorText(error));
        ShowPreview();
        return false;
    }
    const bool mobile = history_->format == storage::IcHistoryFormat::MobileTable;
    const QString format = mobile ? tr("モバイルSuicaの利用履歴") : tr("SFCard ViewerのCSV");
    // The ride count is filled in by tr(), and name and format go into one arg() call, so a file
    // name holding "%2" stays as it is.
    ui_.source->setText(tr("%1（%2）: 乗車 %n件", nullptr, int(history_->rides.size())).arg(source_, format));
    // The skipped rows depend on the text alone, not on span or section, so they are shown once
    // per reading and not by Recompute.
    ShowSkipped();
    return true;
}

void IcHistoryImportDialog::ForgetHistory()
{
    bytes_.clear();
    history_.reset();
    pairs_.clear();
    picked_.reset();
    forms_.clear();
    // The ticks belong to one history: the same station name in the next one starts from its
    // default again.
    formTicks_.clear();
    changes_.clear();
    {
        // Clearing the list can change its current row, which would call PickPair in the middle of
        // the reset.
        const QSignalBlocker quiet(ui_.pairs);
        ui_.pairs->clear();
    }
    {
        const QSignalBlocker quiet(ui_.forms);
        ui_.forms->clear();
    }
    {
        const QSignalBlocker quiet(ui_.lastDay);
        ui_.lastDay->setDate(ToQDate(today_()));
        ui_.lastDay->setEnabled(false);
    }
    ui_.source->setText(tr("履歴のファイルを開くか、履歴を貼り付けてください。"));
    ui_.spanFirst->setText(tr("（履歴を読むと決まります）"));
    ui_.section->clear();
    ui_.pairs->hide();
    ui_.forms->hide();
    ui_.saveSection->hide();
    ui_.skipped->clear();
    ui_.outside->hide();
    // Needs changes_ to be empty already: that is what clears the table and disables OK. The
    // pattern line is still worked out, from the stored calendar alone.
    ShowPreview();
    ui_.nothing->hide();
}

void IcHistoryImportDialog::LastDayChanged()
{
    if (history_)
        Recompute();
}

void IcHistoryImportDialog::PickPair()
{
    const int row = ui_.pairs->currentRow();
    // List rows and pairs_ have the same order. The row is -1 when no item is current, and the
    // earlier pick is then kept.
    if (row >= 0 && std::size_t(row) < pairs_.size())
        picked_ = pairs_[std::size_t(row)];
    Recompute();
}

void IcHistoryImportDialog::TakeForms()
{
    for (int row = 0; row < ui_.forms->count() && std::size_t(row) < forms_.size(); ++row) {
        const auto& form = forms_[std::size_t(row)];
        // Kept by name and end of the section, not by row, because Recompute builds forms_ anew
        // and may list others. A tick therefore survives a change of pair and back.
        formTicks_[{form.name, form.atEnd}] = ui_.forms->item(row)->checkState() == Qt::Checked;
    }
    Recompute();
}

sys_days IcHistoryImportDialog::LastDay() const
{
    return ToSysDays(ui_.lastDay->date());
}

// The last day that 「履歴にない日は使用しないにする」 may make a day off: never the day the
// history was read (not yet over), nor a day after the history's newest row of a reader's CSV
// or the mobile table's day.
std::optional<sys_days> IcHistoryImportDialog::NotTravelledThrough() const
{
    // No value means that no day may be made a day off for being absent from the history.
    if (!ui_.absentNotTravelled->isChecked())
        return std::nullopt;
    // Read on 10 May, this starts at 9 May. A reader's CSV whose newest row is 7 May lowers it to
    // 7 May, and a span ending on 5 May lowers it to 5 May.
    sys_days known = readOn_ - days{1};
    if (history_->format == storage::IcHistoryFormat::ReaderCsv)
        known = std::min(known, history_->newest);
    return std::min(known, LastDay());
}

void IcHistoryImportDialog::Recompute()
{
    // Emptied first, so that an early return or a failed read leaves an empty preview and OK off,
    // not the changes of an earlier choice.
    changes_.clear();
    if (!history_ || !history_->HasRows()) {
        ShowPreview();
        ShowWhyNothingChanges(false);
        return;
    }
    const auto& dir = session_.DataDirectory();
    const sys_days first = history_->oldest;
    const sys_days last = LastDay();
    ui_.spanFirst->setText(DateText(first));
    bool anyRide = false;
    RunReportingErrors(this, [&] {
        // Read again each time, as the current route or its section may have changed since the
        // last call.
        const storage::RouteRecord route = storage::ReadRoute(dir, session_.CurrentRoute());
        routeStart_ = route.sectionStart;
        routeEnd_ = route.sectionEnd;
        // The route's own section while the history has rides of it in any form; else a pair picked.
        const auto routeForms = planner::NameForms(history_->rides, routeStart_, routeEnd_);
        // Rides also count when they appear under the names that TakenNames gives without any
        // form. Both tests cover the whole history, not the chosen span, so shortening the span
        // does not switch the window over to the list of pairs.
        const bool routesOwn =
            !routeForms.empty() ||
            !planner::RideDays(
                 *history_, planner::TakenNames(routeStart_, routeEnd_, {}, {}), history_->oldest, history_->newest)
                 .empty();
        ShowSection(routesOwn);
        // With neither a section of the route nor a picked pair, both names are empty; the return
        // below then leaves changes_ empty, and the user is told to pick a section.
        start_ = routesOwn ? routeStart_ : picked_ ? picked_->first : std::string();
        end_ = routesOwn ? routeEnd_ : picked_ ? picked_->second : std::string();
        forms_ = routesOwn ? routeForms : planner::NameForms(history_->rides, start_, end_);
        ShowForms();
        // Runs parallel to forms_, one entry for each: a tick set by the user wins, otherwise the
        // form's default holds.
        std::vector<bool> taken;
        for (const auto& form : forms_) {
            const auto tick = formTicks_.find({form.name, form.atEnd});
            taken.push_back(tick == formTicks_.end() ? form.TakenByDefault() : tick->second);
        }
        const auto rideDays =
            planner::RideDays(*history_, planner::TakenNames(start_, end_, forms_, taken), first, last);
        // Set before the return below, since the explanation of an empty preview depends on it.
        anyRide = !rideDays.empty();
        // A span that ends before it starts must stop here, because RecordedDays sizes its list
        // from the difference.
        if (start_.empty() || end_.empty() || last < first)
            return;
        const planner::SpanUsages calendar{
            first, storage::ReadUsages(dir, first, last), RecordedDays(dir, first, last)};
        changes_ = planner::ImportChanges(calendar, rideDays, storage::ReadPeakWeekdays(dir), NotTravelledThrough());
    });
    // Also reached after a failed read, so the window shows the empty changes_ and not an old
    // preview.
    ShowPreview();
    ShowOutside();
    ShowWhyNothingChanges(anyRide);
}

// The route's own section when the history has its rides; else the pairs of the history to pick from.
void IcHistoryImportDialog::ShowSection(bool routesOwn)
{
    const QString start = QString::fromStdString(routeStart_), end = QString::fromStdString(routeEnd_);
    if (routesOwn)
        ui_.section->setText(tr("区間 %1－%2 の乗車を取り込みます。").arg(start, end));
    else if (routeStart_.empty() || routeEnd_.empty())
        ui_.section->setText(tr("経路に区間がありません。履歴にある区間から選んでください。"));
    else
        ui_.section->setText(
            tr("区間 %1－%2 の乗車は履歴にありません。履歴にある区間から選んでください。").arg(start, end));
    // The save box goes with the list of pairs, and Import looks at its visibility before it
    // stores a section.
    ui_.pairs->setVisible(!routesOwn);
    ui_.saveSection->setVisible(!routesOwn);
}

// Each form as a tick box: its name, the station it may be, and its rides.
void IcHistoryImportDialog::ShowForms()
{
    // Without this, filling the list would emit itemChanged and lead through TakeForms and
    // Recompute back into this method.
    const QSignalBlocker quiet(ui_.forms);
    ui_.forms->clear();
    for (const auto& form : forms_) {
        const auto tick = formTicks_.find({form.name, form.atEnd});
        // The same rule as in Recompute, so a box shows ticked exactly when its rides were
        // counted.
        const bool ticked = tick == formTicks_.end() ? form.TakenByDefault() : tick->second;
        const QString station = QString::fromStdString(form.atEnd ? end_ : start_);
        const QString text = form.TakenByDefault()
                                 ? tr("%1 を %2 として取り込む (%n回)", nullptr, form.rides)
                                 : tr("%1 を %2 として取り込む (%n回、別の駅かもしれません)", nullptr, form.rides);
        auto* item = new QListWidgetItem(text.arg(QString::fromStdString(form.name), station), ui_.forms);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    ui_.forms->setVisible(!forms_.empty());
}

void IcHistoryImportDialog::ShowPreview()
{
    ui_.preview->setRowCount(0);
    // Months without a change get no row. One month can hold changes in both directions, and its
    // last cell then lists both.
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
    QStringList byHand;
    int moreByHand = 0;
    for (const auto& change : changes_) {
        if (!change.recordedByHand)
            continue;
        // With 13 such days, ten are written out and the other three appear as a count at the end.
        if (byHand.size() < HandRecordedShown)
            byHand << tr("%1 %2→%3")
                          .arg(MonthDayText(change.day),
                               UsageName(change.before, UsageWording::Short),
                               UsageName(change.after, UsageWording::Short));
        else
            ++moreByHand;
    }
    if (moreByHand > 0)
        byHand << tr("ほか%n日", nullptr, moreByHand);
    ui_.handRecorded->setText(byHand.isEmpty() ? QString()
                                               : tr("手で入力してあった日も変わります: %1").arg(byHand.join(tr("、"))));
    ui_.handRecorded->setVisible(!byHand.isEmpty());
    ShowPatternAfter();
    // The one place where OK is switched, so changes_ must be final before the preview is shown.
    ui_.ok->setEnabled(!changes_.empty());
}

// The weekly pattern of the weeks before today, from the calendar as it will be after the import.
void IcHistoryImportDialog::ShowPatternAfter()
{
    std::optional<planner::WeeklyPattern> pattern;
    RunReportingErrors(this, [&] {
        // changes_ is passed along with the directory, so days not yet written to Day.dat count in
        // the pattern. If the read fails, `pattern` stays unset and the line is empty.
        pattern = planner::ReadWeeklyPattern(session_.DataDirectory(), planner::PatternSpan(today_()), changes_);
    });
    ui_.pattern->setText(pattern ? PatternLine(*pattern) : QString());
}

// Why OK is off once a history is read: no ride of the section in the span, or no day to change.
void IcHistoryImportDialog::ShowWhyNothingChanges(bool anyRide)
{
    QString why;
    if (history_ && changes_.empty()) {
        // The first reason that fits is shown, and the order matters: without a section, or with a
        // reversed span, anyRide is false as well, and the message about missing rides would
        // mislead.
        if (!history_->HasRows())
            why = tr("履歴に日付のある行がないので、変わる日はありません。");
        else if (start_.empty() || end_.empty())
            why = tr("取り込む区間を選ぶと、変わる日がここに出ます。");
        else if (LastDay() < history_->oldest)
            why = tr("期間の最終日が履歴の最初の日より前なので、変わる日はありません。");
        else if (!anyRide)
            why = tr("期間の中に、取り込む区間の乗車がありません。変わる日はありません。");
        else
            why = tr("乗車のあった日はどれも、すでに使用する日です。変わる日はありません。");
    }
    ui_.nothing->setText(why);
    ui_.nothing->setVisible(!why.isEmpty());
}

// How many rows of each kind were no ride, and how many lines were no row at all.
void IcHistoryImportDialog::ShowSkipped()
{
    // The map adds up rows of the same kind and sorts by the kind's text, so their order in the
    // summary does not depend on the order in the file.
    std::map<std::string, int> kinds;
    for (const auto& row : history_->skipped)
        ++kinds[row.kind];
    QStringList texts;
    for (const auto& [kind, count] : kinds)
        texts << tr("%1 %n件", nullptr, count).arg(KindName(kind));
    QString text = texts.isEmpty() ? tr("読み飛ばした行はありません。")
                                   : tr("乗車ではないので読み飛ばした行: %1").arg(texts.join(tr("、")));
    // Lines that were no table row have no kind and get a line of their own with just their
    // number.
    if (!history_->notRows.empty())
        text +=
            QLatin1Char('\n') + tr("表の行ではないので読み飛ばした行: %n件", nullptr, int(history_->notRows.size()));
    ui_.skipped->setText(text);
}

// Rows outside the span: beyond the mobile table's 190 days, or outside the days chosen.
void IcHistoryImportDialog::ShowOutside()
{
    const sys_days first = history_->oldest, last = LastDay();
    const auto outside = [&](sys_days day) { return day < first || day > last; };
    // Rows without a date cannot lie in the span, so they all count. With two of them, a last day
    // of 5 May, rides on 4, 6 and 7 May and a skipped row on 8 May, the count is 2 + 2 + 1 = 5.
    int count = int(history_->undated.size());
    count += int(std::count_if(
        history_->rides.begin(), history_->rides.end(), [&](const auto& ride) { return outside(ride.day); }));
    count += int(std::count_if(
        history_->skipped.begin(), history_->skipped.end(), [&](const auto& row) { return outside(row.day); }));
    ui_.outside->setText(tr("期間の外にあるので取り込まない行: %n件", nullptr, count));
    ui_.outside->setVisible(count > 0);
}

void IcHistoryImportDialog::Import()
{
    // The flag is set while usage days are being stored, by StoreChanges for one; a second import
    // must not start in the meantime.
    if (session_.StoresUsageRange())
        return;
    Recompute();  // Day.dat may have changed since the preview
    if (changes_.empty())
        return;
    std::optional<RouteChange> route;
    // The box keeps its tick while hidden, so its visibility is tested too: a route whose own
    // section was found is not overwritten.
    if (ui_.saveSection->isVisible() && ui_.saveSection->isChecked() && picked_) {
        // The section goes first, and if it cannot be stored, the import ends before a day is
        // written.
        route = StoreSection();
        if (!route)
            return;
    }
    bool whole = false;
    if (!RunReportingErrors(this, [&] { whole = StoreChanges(route); }))
        return Recompute();
    // After a stop, as after a failure, the window stays open, and Recompute shows the days that
    // are still left to change.
    if (!whole) {
        ShowMessage(this,
                    {tr("取り込みを途中で止めました。保存した日は「元に戻す」で戻せます。"),
                     windowTitle(),
                     QMessageBox::Information,
                     QMessageBox::Ok,
                     QMessageBox::Ok});
        return Recompute();
    }
    accept();
}

// The picked pair becomes the route's section, its held pass kept. Returns: what changed, or
// nothing when it could not be stored (and nothing was written).
std::optional<RouteChange> IcHistoryImportDialog::StoreSection()
{
    const auto& dir = session_.DataDirectory();
    RouteChange change;
    change.route = session_.CurrentRoute();
    bool fits = true;
    const bool stored = RunReportingErrors(this, [&] {
        change.before = storage::ReadRoute(dir, change.route);
        change.after = change.before;
        // Encoding is tried before storing, so names that Shift_JIS cannot hold are found while
        // the route is still untouched. The error is caught inside the block to get its own
        // message.
        try {
            change.after.sectionStart = storage::CutToCapacity(picked_->first, storage::SectionCapacity);
            change.after.sectionEnd = storage::CutToCapacity(picked_->second, storage::SectionCapacity);
            storage::EncodeRoute(change.after);
        } catch (const storage::TextEncodingError&) {
            fits = false;
            // Leaves the lambda only, and `stored` still becomes true; that is why `fits` is
            // tested as well.
            return;
        }
        StoreRouteKeepingItsPass(session_, change.route, change.after);
    });
    if (!fits)
        ShowWarning(this, tr("区間の駅名にShift_JISで保存できない文字があります。"));
    if (!stored || !fits)
        return std::nullopt;
    return change;
}

// The changed days from the first to the last are stored in one pass over Day.dat with one sync,
// the days between left alone, and make one step of undo with the section stored. A store that
// fails or is stopped part way keeps what it stored undoable and shown; one that stored nothing
// leaves no step.
bool IcHistoryImportDialog::StoreChanges(std::optional<RouteChange> route)
{
    // Needs changes_ to be non-empty and in date order; Import has returned already if it is
    // empty.
    const sys_days first = changes_.front().day;
    // Changes on 3, 5 and 9 May give 6 + 1 = 7 entries, with 0, 2 and 6 filled. The empty ones
    // stand for days to be left alone.
    const std::size_t total = std::size_t((changes_.back().day - first).count() + 1);
    std::vector<std::optional<storage::Usage>> before(total), after(total);
    for (const auto& change : changes_) {
        const std::size_t i = std::size_t((change.day - first).count());
        before[i] = change.before;
        after[i] = change.after;
    }
    // The day before the first means that nothing is stored yet: the count in `record` is then -1
    // + 1 = 0.
    sys_days storedThrough = first - days{1};
    storage::RangeRecords where;
    const auto record = [&] {
        // From 3 May, a store that got through 5 May gives 2 + 1 = 3 entries. Both lists are cut
        // to that length, so undo does not touch days that were never written, and `where` is kept
        // only for a complete store.
        const std::size_t stored = std::size_t(std::max<std::int64_t>(0, (storedThrough - first).count() + 1));
        if (stored < total) {
            before.resize(stored);
            after.resize(stored);
            where = {};
        }
        // A stored part that holds no change of its own is no step of its own.
        if (std::none_of(after.begin(), after.end(), [](const auto& usage) { return usage.has_value(); })) {
            before.clear();
            after.clear();
        }
        // Called even when both lists are empty, because the section may have been stored and must
        // still be undoable.
        RecordImportChange(session_,
                           tr("ICカードの履歴の取り込み"),
                           first,
                           std::move(before),
                           std::move(after),
                           std::move(where),
                           route);
        session_.RedrawCalendar();
        session_.NotifyTravelDaysChanged();
    };
    bool whole = false;
    {
        // Import refuses to start while this is set. It is cleared on both ways out, before
        // record() redraws the calendar and tells the listeners.
        session_.SetStoringUsageRange(true);
        RangeProgress progress(this);
        // Hands the progress window's answer back to the store; a store stopped part way ends with
        // `whole` false.
        const auto report = [&](std::int64_t done, std::int64_t all) { return progress.Report(done, all); };
        try {
            // storedThrough is kept outside the try block because record() reads it afterwards to
            // learn how far the store got, even when this call throws.
            whole = storage::StoreSomeUsages(session_.DataDirectory(), first, after, storedThrough, report, &where);
        } catch (...) {
            session_.SetStoringUsageRange(false);
            record();
            // The stored part is recorded first; the exception then goes on to RunReportingErrors
            // in Import, which reports it.
            throw;
        }
        session_.SetStoringUsageRange(false);
    }
    record();
    return whole;
}

}  // namespace velmo::ui
