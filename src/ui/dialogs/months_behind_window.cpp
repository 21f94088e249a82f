/*
 * Lists the current route's months of recorded travel in a table with a row of sums below, and
 * gives the same figures out as CSV, as PDF or on paper. Recompute reads the route, its held pass
 * and the months from the data directory into route_ and months_. The table and the exports are
 * made from those two, so an export matches what was last read and does not read the disk again. A
 * reading that yields no months object empties months_, which clears the table and disables the
 * export buttons. Open reads before showing, and the session's signals repeat the reading while
 * the window is visible.
 */
#include "ui/dialogs/months_behind_window.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "storage/held_passes.h"
#include "ui/common/controls.h"
#include "ui/common/csv.h"
#include "ui/common/dates.h"
#include "ui/common/design_font.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/paths.h"
#include "ui/common/printing.h"
#include "ui/common/save_file.h"
#include "ui/common/session.h"
#include "ui/dialogs/plan_texts.h"

namespace velmo::ui {
namespace {

using namespace std::chrono;

constexpr QSize InitialSize(620, 460);
constexpr QSize MinimumSize(520, 360);

// Stored day numbers count from this day.
constexpr sys_days StoredEpoch = sys_days{1899y / December / 30};

// The present month counted up to today, and the month in which new fares took effect.
QString RemarkText(const planner::MonthBehind& row, const storage::RouteRecord& route)
{
    // Both remarks can apply to one month and are then joined; a full month without a revision
    // gives an empty string.
    QStringList remarks;
    // row.month / last is the month's last calendar day. A May row that runs through the 14th is
    // remarked with day 14; one that runs through the 31st gets no such remark.
    if (row.through != sys_days{row.month / last})
        remarks << QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日まで")
                       .arg(DayOfMonthText(unsigned(year_month_day{row.through}.day())));
    // firstDay is a count of days from StoredEpoch: 45748 gives 1 April 2025.
    if (row.revised)
        remarks << DateText(StoredEpoch + days{route.revision.firstDay}) +
                       QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "から改定後の運賃");
    return remarks.join(QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "、"));
}

// Returns: "運賃 480円　ICカード 473円", leaving out what is not set.
QString FaresText(std::int64_t fare, std::int64_t icFare)
{
    // Zero and negative fares count as not set. With neither set the result is empty, which
    // RouteText tests before it puts a colon in front of revised fares.
    QStringList parts;
    if (fare > 0)
        parts << QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "運賃 ") + YenText(fare);
    if (icFare > 0)
        parts << QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "ICカード ") + YenText(icFare);
    return parts.join(QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "　"));
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    // The item is made without an owner; the table takes it over in FillTable's setItem. The flags
    // leave out editing, so a cell can be selected but not changed.
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Asked when a window is made, after the translations are loaded.
QStringList ColumnTitles()
{
    return {QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "年月"),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "乗車日数"),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "ピーク日数"),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "定期券の日数"),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "金額"),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "支払い方法"),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "備考")};
}

// Column numbers as ColumnTitles orders them: 1 to 4 are the three day counts and the amount,
// which are set to the right. A column added or moved there needs these two bounds checked, as
// well as the order in ShownFields and ShownTotalFields.
constexpr int FirstFigureColumn = 1;
constexpr int LastFigureColumn = 4;

bool IsFigure(int column)
{
    return column >= FirstFigureColumn && column <= LastFigureColumn;
}

// Shared by the shown total row and the CSV's, so that both carry the same word.
QString TotalText()
{
    return QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "合計");
}

// The cells of a month as the window and the pages show them.
QStringList ShownFields(const planner::MonthBehind& row, const planner::MonthsBehind& months,
                        const storage::RouteRecord& route)
{
    // The fields go in the order of ColumnTitles, since the table and the printed page place them
    // by index alone. The way of paying comes from months, not from the row, so it is the same in
    // each row.
    return {MonthText(row.month),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日").arg(row.travelDays),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日").arg(row.peakDays),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日").arg(row.passDays),
            YenText(row.cost),
            WayName(months.way, 0),
            RemarkText(row, route)};
}

// The sums below the months: no way to pay and no remark of their own.
QStringList ShownTotalFields(const planner::MonthsBehind& months)
{
    // The two empty strings at the end keep this row as long as the month rows, seven fields, so
    // that the last columns still get cells.
    const planner::MonthBehind total = planner::MonthsTotal(months);
    return {TotalText(),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日").arg(total.travelDays),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日").arg(total.peakDays),
            QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "%1日").arg(total.passDays),
            YenText(total.cost),
            QString(),
            QString()};
}

QString AskFile(QWidget* parent, MonthsBehindWindow::FileKind kind)
{
    const bool csv = kind == MonthsBehindWindow::FileKind::Csv;
    const QString suffix = csv ? QStringLiteral(".csv") : QStringLiteral(".pdf");
    // The suffix is given twice: as the end of the proposed file name and as a value of its own
    // beside the filter.
    return ChooseSaveFile(parent,
                          {csv ? QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "CSVで保存")
                               : QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "PDFで保存"),
                           QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "月別の実績") + suffix,
                           csv ? QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "CSV ファイル (*.csv)")
                               : QCoreApplication::translate("velmo::ui::MonthsBehindWindow", "PDF ファイル (*.pdf)"),
                           suffix});
}

// The default of today_: the computer's local date, asked anew at each call.
sys_days SystemToday()
{
    return ToSysDays(QDate::currentDate());
}

}  // namespace

MonthsBehindWindow::MonthsBehindWindow(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("月別の実績"), InitialSize), today_(SystemToday), chooseFile_(AskFile)
{
    setObjectName(QStringLiteral("MonthsBehindWindow"));
    // A table of many months reads better in a window that can grow.
    setMinimumSize(MinimumSize);
    // Lifts whatever maximum size was set before, without which the size grip could not enlarge
    // the window.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    SetUpControls();
    // Connected after SetUpControls because the slot ends in code that writes to the controls. A
    // change of route, of travel days or of the routes themselves can each alter the figures.
    connect(&session_, &Session::CurrentRouteChanged, this, &MonthsBehindWindow::RecomputeIfShown);
    connect(&session_, &Session::TravelDaysChanged, this, &MonthsBehindWindow::RecomputeIfShown);
    connect(&session_, &Session::RoutesChanged, this, &MonthsBehindWindow::RecomputeIfShown);
}

void MonthsBehindWindow::SetUpControls()
{
    ui_.route = PlainTextLabel(this, "RouteLabel");
    ui_.route->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // First of the focus chain, so that each opening starts on the table.
    ui_.table = Named(new QTableWidget(0, int(ColumnTitles().size()), this), "MonthsTable");
    ui_.table->setHorizontalHeaderLabels(ColumnTitles());
    ui_.table->verticalHeader()->hide();
    // The row height follows the font, with 8 pixels to spare, so larger text is not cut off.
    ui_.table->verticalHeader()->setDefaultSectionSize(ui_.table->fontMetrics().height() + 8);
    // Columns take the width of their contents; the last one, the remarks, gets what is left over.
    ui_.table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_.table->horizontalHeader()->setStretchLastSection(true);
    ui_.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui_.table->setAccessibleName(tr("月別の実績の表"));
    ui_.note = PlainTextLabel(this, "NoteLabel");
    ui_.note->setWordWrap(true);
    ui_.rideCount = Named(new QLabel(tr("乗車と金額は、使用する日ごとに往復 2 回の乗車として数えます。"
                                        "片道だけの日や 2 往復した日があると、ICカードの履歴の乗車回数や"
                                        "支払った額とは合いません。"),
                                     this),
                          "RideCountLabel");
    ui_.rideCount->setWordWrap(true);

    ui_.saveCsv = Named(new QPushButton(tr("CSVで保存(&V)..."), this), "SaveCsvButton");
    ui_.print = Named(new QPushButton(tr("印刷(&P)..."), this), "PrintButton");
    ui_.savePdf = Named(new QPushButton(tr("PDFで保存(&D)..."), this), "SavePdfButton");
    ui_.close = Named(new QPushButton(tr("閉じる(&C)"), this), "CloseButton");

    auto* bottom = new QHBoxLayout;
    for (QPushButton* button : {ui_.saveCsv, ui_.print, ui_.savePdf})
        bottom->addWidget(button);
    bottom->addStretch(1);
    bottom->addWidget(ui_.close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui_.route);
    layout->addWidget(ui_.table, 1);
    layout->addWidget(ui_.note);
    layout->addWidget(ui_.rideCount);
    layout->addLayout(bottom);

    // Both save buttons go through SaveAs, which asks for the file and reports errors; only the
    // kind and the writing method differ.
    connect(ui_.saveCsv, &QPushButton::clicked, this, [this] { SaveAs(FileKind::Csv, &MonthsBehindWindow::SaveCsv); });
    connect(ui_.savePdf, &QPushButton::clicked, this, [this] { SaveAs(FileKind::Pdf, &MonthsBehindWindow::SavePdf); });
    connect(ui_.print, &QPushButton::clicked, this, &MonthsBehindWindow::Print);
    connect(ui_.close, &QPushButton::clicked, this, &QDialog::close);
}

void MonthsBehindWindow::Open()
{
    // The warning belongs to the parent, since this window may not be on show.
    if (session_.CurrentRoute() < 0) {
        ShowWarning(parentWidget(), NoRouteWarningText());
        return;
    }
    // Only the first opening sets the position; later ones leave the window where the user moved
    // it.
    if (!placed_) {
        PlaceFromParent({60, 40});
        placed_ = true;
    }
    // Needed before each showing: changes signalled while the window was hidden were passed over
    // by RecomputeIfShown.
    Recompute();
    ShowOrRaise();
}

// A hidden window reads afresh when it is opened again.
void MonthsBehindWindow::RecomputeIfShown()
{
    if (isVisible())
        Recompute();
}

void MonthsBehindWindow::Recompute()
{
    const int route = session_.CurrentRoute();
    // Open has already turned this case away, but a signal can bring it about while the window is
    // on show.
    if (route < 0) {
        ShowMessageInstead(NoRouteWarningText());
        return;
    }
    // The reading goes into locals, and the members change only once all of it has succeeded. An
    // error halfway therefore cannot pair one route's name with another's months.
    std::optional<planner::MonthsBehind> months;
    storage::RouteRecord record;
    const bool ran = RunReportingErrors(this, [&] {
        // The route may be gone from a file that changed behind the program's back.
        if (route >= storage::RouteCount(session_.DataDirectory()))
            return;
        record = storage::ReadRoute(session_.DataDirectory(), route);
        // Figures without a held pass that could not be read would be wrong: the error stops them.
        const auto held = storage::ReadHeldPass(session_.DataDirectory(), route);
        // today_ is asked at each reading, so a window left open past midnight counts up to the
        // new day at its next recompute.
        months = planner::ListMonthsBehind(session_.DataDirectory(), planner::PriceListOf(record), today_(), held);
    });
    // months is empty for two reasons, told apart by ran: the lambda returned early because the
    // route number is past the stored routes, or an error stopped the reading.
    if (!months) {
        ShowMessageInstead(ran ? NoRouteWarningText() : tr("データを読み込めませんでした。"));
        return;
    }
    // Both members are set before the calls below, as RouteText and FillTable read them.
    months_ = std::move(months);
    route_ = std::move(record);
    ui_.route->setText(RouteText());
    // The order of the branches matters: the second one dereferences firstRecorded, which the
    // first has found to be set.
    if (!months_->firstRecorded)
        ui_.note->setText(tr("使用区分を記録した日がまだありません。最初の記録の月から表示します。"));
    else if (months_->Cut())
        ui_.note->setText(tr("記録は%1からありますが、直近の%2ヶ月を表示しています。")
                              .arg(MonthText(*months_->firstRecorded))
                              .arg(planner::MonthsBehindLimit));
    else
        ui_.note->setText(tr("最初の記録の月から今月の今日までです。"));
    FillTable();
    // Decided by the rows, not by months_ itself: a reading can succeed and still hold no month to
    // export.
    EnableExports(!months_->months.empty());
}

// Nothing of earlier months stays on show.
void MonthsBehindWindow::ShowMessageInstead(const QString& text)
{
    // An empty months_ is what SaveCsv, SavePdf and Print test before doing anything. route_ keeps
    // the last route read, but no export writes it while months_ is empty.
    months_.reset();
    ui_.route->clear();
    ui_.table->setRowCount(0);
    ui_.note->setText(text);
    EnableExports(false);
}

void MonthsBehindWindow::FillTable()
{
    const std::vector<planner::MonthBehind>& rows = months_->months;
    // One row more than there are months, for the sums, and none at all without months. Three
    // months give four rows, and row 3 is the total.
    ui_.table->setRowCount(rows.empty() ? 0 : int(rows.size()) + 1);
    QFont bold = ui_.table->font();
    bold.setBold(true);
    for (int row = 0; row < ui_.table->rowCount(); ++row) {
        const bool total = row == int(rows.size());
        const QStringList fields =
            total ? ShownTotalFields(*months_) : ShownFields(rows[std::size_t(row)], *months_, route_);
        for (int column = 0; column < int(fields.size()); ++column) {
            QTableWidgetItem* cell = Cell(fields[column], IsFigure(column) ? Qt::AlignRight : Qt::AlignLeft);
            if (total)
                cell->setFont(bold);
            // The table takes ownership of the cell and deletes the item that stood there from an
            // earlier fill.
            ui_.table->setItem(row, column, cell);
        }
    }
    // The latest month is the one most often looked for.
    if (!rows.empty()) {
        // With three months this selects row 2, the latest month, rather than the sums in row 3;
        // scrolling to the bottom brings both into view.
        ui_.table->setCurrentCell(int(rows.size()) - 1, 0);
        ui_.table->scrollToBottom();
    }
}

void MonthsBehindWindow::EnableExports(bool enable)
{
    for (QPushButton* button : {ui_.saveCsv, ui_.print, ui_.savePdf})
        button->setEnabled(enable);
}

QString MonthsBehindWindow::RouteText() const
{
    const QString label =
        QString::fromStdString(storage::RouteLabel(route_.name, route_.sectionStart, route_.sectionEnd));
    // The lines are parted by newlines for the label; MonthsDocument turns them into HTML breaks.
    QStringList lines{tr("経路: ") + label, FaresText(route_.fare, route_.icFare)};
    const storage::FareRevision& revision = route_.revision;
    // A firstDay of 0 means that no revision is recorded, and the line is left out.
    if (revision.firstDay > 0) {
        // The revised IC card fare is shown only if the route has one now. With icFare 0 and a
        // revised one of 500, the 500 is dropped and only the revised ordinary fare can appear.
        const QString fares = FaresText(revision.fare, route_.icFare > 0 ? revision.icFare : 0);
        lines << tr("運賃改定 %1から").arg(DateText(StoredEpoch + days{revision.firstDay})) +
                     (fares.isEmpty() ? QString() : QStringLiteral(": ") + fares);
    }
    return lines.join(QLatin1Char('\n'));
}

QString MonthsBehindWindow::Title() const
{
    QString title = tr("月別の実績　") +
                    QString::fromStdString(storage::RouteLabel(route_.name, route_.sectionStart, route_.sectionEnd));
    // The span is added only when there are rows, as front and back need one. A single month
    // stands at both ends.
    if (months_ && !months_->months.empty())
        title += tr("　%1～%2").arg(MonthText(months_->months.front().month), MonthText(months_->months.back().month));
    return title;
}

QByteArray MonthsBehindWindow::CsvContent() const
{
    // The CSV has its own columns: the route is added before the remarks, and the figures below
    // are bare numbers without units, so that a spreadsheet can reckon with them. Without months
    // only this header is written.
    QList<QStringList> records{{tr("年月"),
                                tr("乗車日数"),
                                tr("ピーク日数"),
                                tr("定期券の日数"),
                                tr("金額"),
                                tr("支払い方法"),
                                tr("経路"),
                                tr("備考")}};
    if (!months_)
        return CsvBytes(records);
    const QString label =
        QString::fromStdString(storage::RouteLabel(route_.name, route_.sectionStart, route_.sectionEnd));
    for (const planner::MonthBehind& row : months_->months)
        records << QStringList{MonthText(row.month),
                               QString::number(row.travelDays),
                               QString::number(row.peakDays),
                               QString::number(row.passDays),
                               QString::number(row.cost),
                               WayName(months_->way, 0),
                               label,
                               RemarkText(row, route_)};
    if (!months_->months.empty()) {
        const planner::MonthBehind total = planner::MonthsTotal(*months_);
        // The sums keep the route's label but leave the way of paying and the remark empty, which
        // holds the row at the header's eight fields.
        records << QStringList{TotalText(),
                               QString::number(total.travelDays),
                               QString::number(total.peakDays),
                               QString::number(total.passDays),
                               QString::number(total.cost),
                               QString(),
                               label,
                               QString()};
    }
    return CsvBytes(records);
}

void MonthsBehindWindow::SaveCsv(const std::filesystem::path& file)
{
    // Without months nothing is written, so a file already at that path stays as it was.
    if (months_)
        WriteExportFile(file, CsvContent());
}

void MonthsBehindWindow::SavePdf(const std::filesystem::path& file)
{
    // The document is a temporary that lives to the end of this statement, long enough for
    // PdfBytes to read it.
    if (months_)
        WriteExportFile(file, PdfBytes(*MonthsDocument()));
}

std::unique_ptr<QTextDocument> MonthsBehindWindow::MonthsDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    if (!months_)
        return document;
    document->setDefaultFont(DesignFont());
    // The texts are escaped before the newlines become breaks; the other way round the breaks
    // themselves would be escaped and show as text. Both values go into one arg call, so a "%2"
    // within a route's name is not taken for a placeholder.
    QString html = QStringLiteral("<h2>%1</h2><p>%2</p>")
                       .arg(Title().toHtmlEscaped(), RouteText().toHtmlEscaped().replace(QLatin1Char('\n'), "<br>"));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\"><tr>");
    for (const QString& title : ColumnTitles())
        html += QStringLiteral("<th>%1</th>").arg(title);
    html += QStringLiteral("</tr>");
    QList<QStringList> rows;
    for (const planner::MonthBehind& row : months_->months)
        rows << ShownFields(row, *months_, route_);
    // The sums are appended only after at least one month, which lets the loop below take the last
    // row for the total.
    if (!rows.isEmpty())
        rows << ShownTotalFields(*months_);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString cell = row == rows.size() - 1 ? QStringLiteral("<td%1><b>%2</b></td>")  // the total
                                                    : QStringLiteral("<td%1>%2</td>");
        html += QStringLiteral("<tr>");
        // The alignment is put inside the opening tag, hence its leading space. One arg call fills
        // both places, so a percent sign followed by a digit in a cell's text stays as it is.
        for (int column = 0; column < int(rows[row].size()); ++column)
            html += cell.arg(IsFigure(column) ? QStringLiteral(" align=\"right\"") : QString(),
                             rows[row][column].toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    // The note is taken from the window's label, so the page says the same about the span of
    // months as the window does.
    html += QStringLiteral("</table><p>%1</p>").arg(ui_.note->text().toHtmlEscaped());
    document->setHtml(html);
    // After the HTML, which would set a title of its own (none).
    document->setMetaInformation(QTextDocument::DocumentTitle, Title());
    return document;
}

void MonthsBehindWindow::SaveAs(FileKind kind, void (MonthsBehindWindow::*save)(const std::filesystem::path&))
{
    // An empty answer means that no file was chosen, and nothing is written.
    const QString file = chooseFile_(this, kind);
    if (file.isEmpty())
        return;
    // The writing runs inside RunReportingErrors, so a failed save is reported over this window.
    RunReportingErrors(this, [&] { (this->*save)(PathOf(file)); });
}

void MonthsBehindWindow::Print()
{
    // Like the saves, this does nothing while months_ is empty.
    if (months_)
        PrintDocument(this, *MonthsDocument());
}

}  // namespace velmo::ui
