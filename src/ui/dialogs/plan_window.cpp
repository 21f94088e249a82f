#include "ui/dialogs/plan_window.h"

#include <algorithm>

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "planner/report.h"
#include "storage/record_file.h"
#include "storage/routes.h"
#include "ui/common/contrast.h"
#include "ui/common/dates.h"
#include "ui/common/design_font.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"

namespace velmo::ui {
namespace {

using planner::CostOption;
using planner::WideAmount;

// Empties `chart`. Its series go with it; a removed axis comes back to its caller, so it is deleted.
void ClearChart(QChart& chart)
{
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

constexpr QSize InitialSize(780, 640);

// Returns: "12,345円"; wide amounts as well.
QString YenText(WideAmount amount)
{
    QString digits = QString::fromStdString(planner::DecimalText(amount));
    const int firstDigit = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int at = digits.size() - 3; at > firstDigit; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits + QStringLiteral("円");
}

QString PerRideName(CostOption way)
{
    switch (way) {
    case CostOption::Ticket:
        return QStringLiteral("切符");
    case CostOption::Coupon:
        return QStringLiteral("回数券");
    case CostOption::Prepaid:
        return QStringLiteral("プリペイドカード");
    case CostOption::IcCard:
        return QStringLiteral("ICカード");
    case CostOption::Pass:
    case CostOption::OffPeakPass:
        break;
    }
    return QString();
}

QString PassName(int months)
{
    return QStringLiteral("%1ヶ月定期").arg(months);
}

bool IsPass(CostOption way)
{
    return way == CostOption::Pass || way == CostOption::OffPeakPass;
}

QString WayName(CostOption way, int months)
{
    if (way == CostOption::OffPeakPass)
        return QStringLiteral("%1ヶ月オフピーク定期").arg(months);
    return way == CostOption::Pass ? PassName(months) : PerRideName(way);
}

QString SingleName(const planner::SingleWay& single)
{
    return IsPass(single.way) ? WayName(single.way, single.months) + QStringLiteral("を続けて買う")
                              : QStringLiteral("すべて") + PerRideName(single.way);
}

QString BreakEvenText(const QString& pass, const QString& against, const std::optional<std::int64_t>& trips)
{
    if (!trips)
        return QStringLiteral("%1は%2より得になりません").arg(pass, against);
    return QStringLiteral("%1は%2往復以上で得（%3と比べて）").arg(pass).arg(*trips).arg(against);
}

// The chart's x: the start of the day, in the local time that the date axis shows.
qreal ChartX(std::chrono::sys_days day)
{
    return qreal(ToQDate(day).startOfDay().toMSecsSinceEpoch());
}

// The cumulative cost holds two points on the day of each pass purchase, so a pass shows as a step.
QLineSeries* CostLine(const planner::CostSeries& cumulative, const QString& name)
{
    auto* series = new QLineSeries;
    series->setName(name);
    for (const planner::CostPoint& point : cumulative)
        series->append(ChartX(point.day), double(point.amount));
    return series;
}

// What a screen reader says for the chart: each line with its total.
QString ChartDescription(const QChart& chart, const std::vector<WideAmount>& totals)
{
    QStringList lines;
    const auto series = chart.series();
    for (qsizetype i = 0; i < series.size() && i < qsizetype(totals.size()); ++i)
        lines << QStringLiteral("%1 %2").arg(series[i]->name(), YenText(totals[std::size_t(i)]));
    return lines.join(QStringLiteral("、"));
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString AskPngFile(QWidget* parent)
{
    QString file = QFileDialog::getSaveFileName(parent,
                                                QStringLiteral("グラフの保存"),
                                                QDir::home().filePath(QStringLiteral("購入プラン.png")),
                                                QStringLiteral("PNG 画像 (*.png)"));
    if (!file.isEmpty() && !file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        file += QStringLiteral(".png");
    return file;
}

}  // namespace

PlanWindow::PlanWindow(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, QStringLiteral("購入プラン"), InitialSize), chooseFile_(AskPngFile)
{
    setObjectName(QStringLiteral("PlanWindow"));
    // Unlike the designed dialogs, the plan and its chart read better larger.
    setMinimumSize(640, 520);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    SetUpControls();
    ConnectSession();
    FollowPalette();
}

void PlanWindow::changeEvent(QEvent* event)
{
    VelmoDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        FollowPalette();
}

// A theme restyles the whole chart: the plan's own styles are put back over it.
void PlanWindow::FollowPalette()
{
    QChart* chart = ui_.chartView->chart();
    const QChart::ChartTheme theme = IsDark(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    if (chart->theme() == theme)
        return;
    chart->setTheme(theme);
    chart->legend()->setFont(DesignFont());
    if (plan_)
        FillChart(*plan_);
}

void PlanWindow::SetUpControls()
{
    ui_.horizon = Named(new QComboBox(this), "HorizonBox");
    ui_.horizon->addItem(QStringLiteral("6ヶ月"), 6);
    ui_.horizon->addItem(QStringLiteral("12ヶ月"), 12);
    ui_.horizon->setCurrentIndex(1);
    ui_.header = Named(new QLabel(this), "HorizonLabel");

    ui_.table = Named(new QTableWidget(0, 4, this), "PlanTable");
    ui_.table->setHorizontalHeaderLabels(
        {QStringLiteral("期間"), QStringLiteral("購入"), QStringLiteral("乗車日数"), QStringLiteral("金額")});
    ui_.table->verticalHeader()->hide();
    ui_.table->verticalHeader()->setDefaultSectionSize(ui_.table->fontMetrics().height() + 8);
    ui_.table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_.table->horizontalHeader()->setStretchLastSection(true);
    ui_.table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ui_.summary = Named(new QLabel(this), "SummaryLabel");
    ui_.breakEven = Named(new QLabel(this), "BreakEvenLabel");
    for (QLabel* label : {ui_.summary, ui_.breakEven}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(DesignFont());
    chart->setMargins({4, 4, 4, 4});
    ui_.chartView = Named(new QChartView(chart, this), "PlanChart");
    ui_.chartView->setRenderHint(QPainter::Antialiasing);
    ui_.chartView->setMinimumHeight(260);

    ui_.save = Named(new QPushButton(QStringLiteral("グラフをPNGで保存(&S)..."), this), "SaveChartButton");
    ui_.close = Named(new QPushButton(QStringLiteral("閉じる(&C)"), this), "CloseButton");

    ui_.table->setAccessibleName(QStringLiteral("購入プランの表"));
    ui_.chartView->setAccessibleName(QStringLiteral("累計費用のグラフ"));
    auto* horizonLabel = new QLabel(QStringLiteral("期間"), this);
    horizonLabel->setBuddy(ui_.horizon);

    auto* top = new QHBoxLayout;
    top->addWidget(horizonLabel);
    top->addWidget(ui_.horizon);
    top->addSpacing(12);
    top->addWidget(ui_.header, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(ui_.summary);
    side->addSpacing(8);
    side->addWidget(ui_.breakEven, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(ui_.table, 3);
    middle->addLayout(side, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui_.save);
    bottom->addStretch(1);
    bottom->addWidget(ui_.close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 2);
    layout->addWidget(ui_.chartView, 3);
    layout->addLayout(bottom);

    connect(ui_.horizon, &QComboBox::currentIndexChanged, this, &PlanWindow::RecomputeIfShown);
    connect(ui_.save, &QPushButton::clicked, this, &PlanWindow::SaveChartAs);
    connect(ui_.close, &QPushButton::clicked, this, &QDialog::close);
}

void PlanWindow::ConnectSession()
{
    connect(&session_, &Session::CurrentRouteChanged, this, &PlanWindow::RecomputeIfShown);
    connect(&session_, &Session::ComparisonStartChanged, this, &PlanWindow::RecomputeIfShown);
    connect(&session_, &Session::TravelDaysChanged, this, &PlanWindow::RecomputeIfShown);
    connect(&session_, &Session::RoutesChanged, this, &PlanWindow::RecomputeIfShown);
}

int PlanWindow::HorizonMonths() const
{
    return ui_.horizon->currentData().toInt();
}

void PlanWindow::SetHorizonMonths(int months)
{
    const int index = ui_.horizon->findData(months);
    if (index >= 0)
        ui_.horizon->setCurrentIndex(index);
}

void PlanWindow::Open()
{
    if (session_.CurrentRoute() < 0) {
        ShowWarning(parentWidget(), NoRouteWarningText());
        return;
    }
    Recompute();
    // Placed before its first show, so that its frame appears in place.
    if (!placed_) {
        PlaceFromParent({60, 40});
        placed_ = true;
    }
    ShowOrRaise();
}

// A hidden window recomputes when it is opened again.
void PlanWindow::RecomputeIfShown()
{
    if (isVisible())
        Recompute();
}

void PlanWindow::Recompute()
{
    const int route = session_.CurrentRoute();
    if (route < 0) {
        ShowMessageInstead(NoRouteWarningText());
        return;
    }
    std::optional<planner::Plan> plan;
    const bool ran = RunReportingErrors(this, [&] {
        // The route may be gone from a file that changed behind the program's back.
        if (route >= storage::RouteCount(session_.DataDirectory()))
            return;
        plan = planner::CheapestPlan(session_.DataDirectory(), route, session_.ComparisonStart(), HorizonMonths());
    });
    if (!plan) {
        ShowMessageInstead(ran ? NoRouteWarningText() : QStringLiteral("データを読み込めませんでした。"));
        return;
    }
    plan_ = std::move(plan);
    FillHeader(*plan_);
    FillTable(*plan_);
    FillSummary(*plan_);
    FillBreakEvens(*plan_);
    FillChart(*plan_);
}

// Nothing of an earlier plan stays on show.
void PlanWindow::ShowMessageInstead(const QString& text)
{
    plan_.reset();
    ui_.header->clear();
    ui_.table->setRowCount(0);
    ui_.summary->setText(text);
    ui_.breakEven->clear();
    ClearChart(*ui_.chartView->chart());
    ui_.chartView->setAccessibleDescription(QString());
    ui_.save->setEnabled(false);
}

void PlanWindow::FillHeader(const planner::Plan& plan)
{
    ui_.header->setText(QStringLiteral("%1～%2　乗車日数 %3日")
                            .arg(DateText(plan.first), DateText(plan.end - std::chrono::days{1}))
                            .arg(plan.travelDays));
}

void PlanWindow::FillTable(const planner::Plan& plan)
{
    ui_.table->setRowCount(int(plan.rows.size()) + 1);
    int row = 0;
    for (const planner::PlanRow& planRow : plan.rows) {
        ui_.table->setItem(row, 0, Cell(DateText(planRow.first) + QStringLiteral("～") + DateText(planRow.last)));
        ui_.table->setItem(row, 1, Cell(WayName(planRow.way, planRow.months)));
        ui_.table->setItem(row, 2, Cell(QStringLiteral("%1日").arg(planRow.travelDays), Qt::AlignRight));
        ui_.table->setItem(row, 3, Cell(YenText(planRow.amount), Qt::AlignRight));
        ++row;
    }
    ui_.table->setItem(row, 0, Cell(QStringLiteral("合計")));
    ui_.table->setItem(row, 1, Cell(QString()));
    ui_.table->setItem(row, 2, Cell(QStringLiteral("%1日").arg(plan.travelDays), Qt::AlignRight));
    ui_.table->setItem(row, 3, Cell(YenText(plan.total), Qt::AlignRight));
    QFont bold = ui_.table->font();
    bold.setBold(true);
    for (int column = 0; column < ui_.table->columnCount(); ++column)
        ui_.table->item(row, column)->setFont(bold);
}

void PlanWindow::FillSummary(const planner::Plan& plan)
{
    const planner::SingleWay& best = plan.singles[plan.bestSingle];
    QStringList lines;
    lines << QStringLiteral("このプラン：%1").arg(YenText(plan.total));
    lines << QStringLiteral("ひとつの買い方でいちばん安いのは")
          << QStringLiteral("　%1：%2").arg(SingleName(best), YenText(best.total));
    lines << (plan.saving > 0 ? QStringLiteral("このプランで %1 得").arg(YenText(plan.saving))
                              : QStringLiteral("組み合わせても安くなりません"));
    ui_.summary->setText(lines.join(QLatin1Char('\n')));
}

void PlanWindow::FillBreakEvens(const planner::Plan& plan)
{
    const bool icCard = std::any_of(plan.singles.begin(), plan.singles.end(), [](const planner::SingleWay& single) {
        return single.way == CostOption::IcCard;
    });
    QStringList lines;
    for (const planner::BreakEven& breakEven : plan.breakEvens) {
        const QString pass = PassName(breakEven.months);
        lines << BreakEvenText(pass, PerRideName(CostOption::Ticket), breakEven.againstTickets);
        if (icCard)
            lines << BreakEvenText(pass, PerRideName(CostOption::IcCard), breakEven.againstIcCard);
        lines << QStringLiteral("　最初の%1ヶ月は%2往復").arg(breakEven.months).arg(breakEven.firstPeriodRoundTrips);
    }
    ui_.breakEven->setText(lines.isEmpty() ? QStringLiteral("定期券の値段が登録されていません")
                                           : lines.join(QLatin1Char('\n')));
}

void PlanWindow::FillChart(const planner::Plan& plan)
{
    QChart* chart = ui_.chartView->chart();
    ClearChart(*chart);

    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat(QStringLiteral("M/d"));
    xAxis->setRange(ToQDate(plan.first).startOfDay(), ToQDate(plan.end - std::chrono::days{1}).startOfDay());
    auto* yAxis = new QValueAxis;
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    yAxis->setTitleText(QStringLiteral("累計（円）"));
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(xAxis), static_cast<QAbstractAxis*>(yAxis)}) {
        axis->setLabelsFont(DesignFont());
        axis->setTitleFont(DesignFont());
    }
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    double most = 0;
    std::vector<WideAmount> totals;
    auto add = [&](QLineSeries* series, WideAmount total) {
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        most = std::max(most, double(total));
        totals.push_back(total);
    };
    for (const planner::SingleWay& single : plan.singles)
        add(CostLine(single.cumulative, WayName(single.way, single.months) + QStringLiteral("のみ")), single.total);
    QLineSeries* planSeries = CostLine(plan.cumulative, QStringLiteral("購入プラン"));
    add(planSeries, plan.total);
    QPen pen(QColor(0xC0, 0x00, 0x00), 3);
    planSeries->setPen(pen);
    yAxis->setRange(0, std::max(most * 1.05, 1.0));
    yAxis->applyNiceNumbers();
    ui_.chartView->setAccessibleDescription(ChartDescription(*chart, totals));
    ui_.save->setEnabled(true);
}

void PlanWindow::SaveChart(const std::filesystem::path& file)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ui_.chartView->grab().save(&buffer, "PNG");
    const std::filesystem::path temporary = file.filename().string() + ".velmo-tmp";
    storage::ReplaceFile(file, temporary, png.constData(), std::size_t(png.size()));
}

void PlanWindow::SaveChartAs()
{
    const QString file = chooseFile_(this);
    if (file.isEmpty())
        return;
    RunReportingErrors(this, [&] { SaveChart(std::filesystem::path(QFile::encodeName(file).toStdString())); });
}

}  // namespace velmo::ui
