/*
 * Prices a plan request for each number of office days a week and shows the result as a table,
 * pass lines and a chart. SetRequest stores the request and marks the panel stale; Recompute runs
 * at once if the panel is visible, otherwise from showEvent. Recompute reads the weekly pattern
 * and then the table that depends on it, and Fill redraws every control from these results. Saving
 * draws a new image from the same stored table, so it needs no new pricing.
 */
#include "ui/dialogs/days_a_week_panel.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/common/controls.h"
#include "ui/common/design_font.h"
#include "ui/common/error_report.h"
#include "ui/common/printing.h"
#include "ui/common/save_file.h"
#include "ui/common/session.h"
#include "ui/dialogs/pattern_texts.h"
#include "ui/dialogs/plan_chart.h"
#include "ui/dialogs/plan_texts.h"

namespace velmo::ui {
namespace {

// The flags leave out ItemIsEditable, so the text can be selected but not changed. The caller
// gives only the horizontal alignment.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// The table side and the chart share the width 2 to 3, and the table takes the spare height on its
// side.
DaysAWeekPanel::DaysAWeekPanel(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("DaysAWeekPanel"));
    ui_.table = Named(new QTableWidget(0, 5, this), "DaysAWeekTable");
    ui_.table->setHorizontalHeaderLabels({tr("週の日数"), tr("最安"), tr("合計"), tr("次点"), tr("差額")});
    ui_.table->verticalHeader()->hide();
    ui_.table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui_.table->setAccessibleName(tr("週の日数ごとの最安の表"));
    ui_.passes = Named(new QLabel(this), "PassFromDaysLabel");
    ui_.passes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.passes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui_.passes->setWordWrap(true);

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(DesignFont());
    chart->setMargins({4, 4, 4, 4});
    ui_.chartView = Named(new QChartView(chart, this), "DaysAWeekChart");
    ui_.chartView->setRenderHint(QPainter::Antialiasing);
    ui_.chartView->setAccessibleName(tr("週の日数ごとの合計のグラフ"));
    ui_.save = Named(new QPushButton(tr("このグラフをPNGで保存(&G)..."), this), "SaveDaysAWeekChartButton");
    // A push button inside a QDialog is auto-default, so without this Enter could open the save
    // dialog.
    ui_.save->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(ui_.table, 1);
    left->addWidget(ui_.passes);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(ui_.save);
    left->addLayout(saveRow);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 2);
    layout->addWidget(ui_.chartView, 3);
    connect(ui_.save, &QPushButton::clicked, this, &DaysAWeekPanel::SaveChartAs);
}

// An empty request takes the same path: Recompute then drops the old results and Fill empties the
// controls.
void DaysAWeekPanel::SetRequest(const std::optional<planner::PlanRequest>& request)
{
    request_ = request;
    stale_ = true;
    if (isVisible())
        Recompute();
}

// A panel shown again with an unchanged request keeps its results.
void DaysAWeekPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_)
        Recompute();
}

void DaysAWeekPanel::Recompute()
{
    // The flag is cleared before the work, so a failed reading is not repeated at each show, only
    // after the next SetRequest. Old results go first too, so after a failure the panel is empty
    // instead of showing figures of an earlier request.
    stale_ = false;
    table_.reset();
    pattern_.reset();
    if (request_) {
        const std::filesystem::path& dir = session_.DataDirectory();
        RunReportingErrors(this, [&] {
            const planner::WeeklyPattern pattern =
                planner::ReadWeeklyPattern(dir, planner::PatternSpan(request_->today));
            // The pattern is stored only after the table has been read. If either reading throws,
            // both members stay empty.
            table_ = planner::ReadDaysAWeekTable(dir, *request_, pattern);
            pattern_ = pattern;
        });
    }
    // A pace row exists only together with a pattern, which is why Fill may read *pattern_ once a
    // row matches.
    paceRow_ = table_ && pattern_ ? planner::PaceRow(*table_, *pattern_) : std::nullopt;
    Fill();
}

// Each pass is described against the day count of the last row. Without a table or rows there is
// no such count, and the list is empty.
QStringList DaysAWeekPanel::PassLines() const
{
    QStringList lines;
    if (!table_ || table_->rows.empty())
        return lines;
    for (const planner::PassFromDays& pass : table_->passes)
        lines << PassFromDaysText(pass, table_->rows.back().days);
    return lines;
}

void DaysAWeekPanel::Fill()
{
    const int rows = table_ ? int(table_->rows.size()) : 0;
    ui_.table->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const planner::DaysAWeekRow& row = table_->rows[std::size_t(r)];
        // `cheapest` and `second` are indexes into both `ways` and the row's `totals`: a cheapest
        // of 2 takes its name from ways[2] and its price from totals[2].
        const planner::WayKey& cheapest = table_->ways[row.cheapest];
        QString days = tr("週%1日").arg(row.days);
        // An empty optional equals no index, so without a measured pace no row is marked.
        if (paceRow_ == std::size_t(r))
            days += tr("（今のペース %1）").arg(PaceText(*pattern_));
        ui_.table->setItem(r, 0, Cell(days));
        ui_.table->setItem(r, 1, Cell(WayName(cheapest.way, cheapest.months)));
        ui_.table->setItem(r, 2, Cell(YenText(row.totals[row.cheapest]), Qt::AlignRight));
        // A row with one priced way has no second, and its last two cells stay blank. Otherwise
        // the last cell is the extra cost: totals of 12,800 and 12,000 yen give 800.
        const bool second = row.second.has_value();
        ui_.table->setItem(
            r, 3, Cell(second ? WayName(table_->ways[*row.second].way, table_->ways[*row.second].months) : QString()));
        ui_.table->setItem(
            r,
            4,
            Cell(second ? YenText(row.totals[*row.second] - row.totals[row.cheapest]) : QString(), Qt::AlignRight));
        // Comes after the setItem calls, since item() returns null for a cell that was never set.
        if (paceRow_ == std::size_t(r)) {
            for (int c = 0; c < ui_.table->columnCount(); ++c) {
                QFont bold = ui_.table->font();
                bold.setBold(true);
                ui_.table->item(r, c)->setFont(bold);
            }
        }
    }
    QStringList lines = PassLines();
    // Says that there are no pass prices only when a table was read; without one the label is left
    // empty.
    if (table_ && table_->passes.empty())
        lines << tr("この区間には定期券の価格がありません。");
    ui_.passes->setText(lines.join(QLatin1Char('\n')));
    if (table_)
        FillDaysAWeekChart(*ui_.chartView->chart(), *table_);
    else
        ClearPlanChart(*ui_.chartView->chart());
    ui_.save->setEnabled(table_.has_value() && !table_->rows.empty());
}

// Without a table no file is touched. The PNG is encoded in memory, so WriteExportFile gets the
// finished bytes in one call.
void DaysAWeekPanel::SaveChart(const std::filesystem::path& file, const QString& title)
{
    if (!table_)
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    DaysAWeekChartImage(*table_, title).save(&buffer, "PNG");
    WriteExportFile(file, png);
}

// An empty name ends the command without writing. An error thrown by SaveChart is reported over
// this panel.
void DaysAWeekPanel::SaveChartAs()
{
    const QString file = ChooseSaveFile(
        this, {tr("グラフをPNGで保存"), tr("週の日数と費用.png"), tr("PNG 画像 (*.png)"), QStringLiteral(".png")});
    if (file.isEmpty())
        return;
    RunReportingErrors(this, [&] { SaveChart(std::filesystem::path(QFile::encodeName(file).toStdString()), title_); });
}

}  // namespace velmo::ui
