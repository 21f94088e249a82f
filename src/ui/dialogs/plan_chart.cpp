#include "ui/dialogs/plan_chart.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include <QCategoryAxis>
#include <QChart>
#include <QDate>
#include <QDateTime>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPen>

#include "ui/common/dates.h"
#include "ui/common/design_font.h"
#include "ui/dialogs/plan_texts.h"

namespace velmo::ui {
namespace {

using namespace std::chrono;

// Distinct for the common kinds of colour blindness, and readable on a light and a dark ground.
const QColor SingleWayColours[] = {
    QColor(0x00, 0x72, 0xB2),  // blue
    QColor(0x00, 0x9E, 0x73),  // bluish green
    QColor(0xE6, 0x9F, 0x00),  // orange
    QColor(0x56, 0xB4, 0xE9),  // sky blue
    QColor(0xCC, 0x79, 0xA7),  // reddish purple
    QColor(0x8C, 0x8C, 0x8C),  // grey
    QColor(0x99, 0x66, 0x33),  // brown
    QColor(0x66, 0x66, 0xCC),  // violet
};
const QColor PlanColour(0xD5, 0x1E, 0x00);  // vermilion
constexpr qreal SingleWayWidth = 2;
constexpr qreal PlanWidth = 4.5;

// The chart's x: the start of the day, in local time.
qreal ChartX(sys_days day)
{
    return qreal(ToQDate(day).startOfDay().toMSecsSinceEpoch());
}

QLineSeries* CostLine(const planner::CostSeries& cumulative, const QString& name, const QPen& pen)
{
    auto* series = new QLineSeries;
    series->setName(name);
    for (const planner::CostPoint& point : cumulative)
        series->append(ChartX(point.day), double(point.amount));
    series->setPen(pen);
    return series;
}

// Returns: 1, 2 or 5 times a power of ten, so that `most` takes about five steps.
double NiceStep(double most)
{
    const double rough = std::max(most, 1.0) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

QCategoryAxis* AmountAxis(double most)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double step = NiceStep(most);
    double top = 0;
    for (double value = 0; value < most + step; value += step) {
        axis->append(YenText(planner::WideAmount(std::llround(value))), value);
        top = value;
    }
    axis->setRange(0, top);
    return axis;
}

// A tick on the 1st of each month; the year shows on the first tick and on each January.
QCategoryAxis* MonthAxis(sys_days first, sys_days last)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(ChartX(first));
    year_month month = year_month_day{first}.year() / year_month_day{first}.month();
    if (year_month_day{first}.day() != day{1})
        month += months{1};
    bool firstTick = true;
    for (; sys_days{month / 1} <= last; month += months{1}) {
        const QString label =
            firstTick || month.month() == January
                ? MonthText(month)
                : QCoreApplication::translate("velmo::ui::PlanChart", "%1月").arg(unsigned(month.month()));
        axis->append(label, ChartX(sys_days{month / 1}));
        firstTick = false;
    }
    axis->setRange(ChartX(first), ChartX(last));
    return axis;
}

}  // namespace

void ClearPlanChart(QChart& chart)
{
    chart.removeAllSeries();
    // A removed axis comes back to its caller, so it is deleted.
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

void FillPlanChart(QChart& chart, const planner::Plan& plan)
{
    ClearPlanChart(chart);
    // What the lines reach in the end: with a last day, a pass bought near it peaks above what it
    // costs after its refund, and that brief peak would squeeze every other line to the bottom.
    double most = 1;
    const auto reach = [&most](const planner::CostSeries& series) {
        if (!series.empty())
            most = std::max(most, double(series.back().amount));
    };
    for (const planner::SingleWay& single : plan.singles)
        reach(single.cumulative);
    reach(plan.cumulative);

    QCategoryAxis* xAxis = MonthAxis(plan.first, plan.end - days{1});
    QCategoryAxis* yAxis = AmountAxis(most);
    for (QCategoryAxis* axis : {xAxis, yAxis}) {
        axis->setLabelsFont(DesignFont());
        axis->setTitleFont(DesignFont());
        axis->setTruncateLabels(false);  // 「2026年5…」 names no month
    }
    yAxis->setTitleText(QCoreApplication::translate("velmo::ui::PlanChart", "累計"));
    chart.addAxis(xAxis, Qt::AlignBottom);
    chart.addAxis(yAxis, Qt::AlignLeft);

    auto add = [&](QLineSeries* series) {
        chart.addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    };
    constexpr std::size_t Colours = std::size(SingleWayColours);
    for (std::size_t i = 0; i < plan.singles.size(); ++i)
        add(CostLine(plan.singles[i].cumulative,
                     SingleWayLineName(plan.singles[i]),
                     QPen(SingleWayColours[i % Colours], SingleWayWidth)));
    // Last, so that it is drawn above the others.
    add(CostLine(plan.cumulative,
                 QCoreApplication::translate("velmo::ui::PlanChart", "購入プラン"),
                 QPen(PlanColour, PlanWidth)));
}

namespace {

// Returns: the chart that `fill` fills, under `title`, drawn on white at ChartImageSize.
template <class Fill>
QImage ChartImage(const QString& title, Fill fill)
{
    QGraphicsScene scene;
    auto* chart = new QChart;  // the scene owns it
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    QFont titleFont = DesignFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(DesignFont());
    scene.addItem(chart);
    fill(*chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(ChartImageSize) / 1.6));

    QImage image(ChartImageSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(ChartImageSize)), chart->geometry());
    painter.end();
    return image;
}

}  // namespace

QImage PlanChartImage(const planner::Plan& plan, const QString& title)
{
    return ChartImage(title, [&](QChart& chart) { FillPlanChart(chart, plan); });
}

// The ways' totals against the days a week: where two lines cross, one way overtakes the other.
void FillDaysAWeekChart(QChart& chart, const planner::DaysAWeekTable& table)
{
    ClearPlanChart(chart);
    if (table.rows.empty())
        return;
    double most = 1;
    for (const planner::DaysAWeekRow& row : table.rows)
        for (planner::WideAmount total : row.totals)
            most = std::max(most, double(total));
    auto* xAxis = new QCategoryAxis;
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const planner::DaysAWeekRow& row : table.rows)
        xAxis->append(QCoreApplication::translate("velmo::ui::PlanChart", "週%1日").arg(row.days), row.days);
    xAxis->setRange(table.rows.front().days, table.rows.back().days);
    QCategoryAxis* yAxis = AmountAxis(most);
    for (QCategoryAxis* axis : {xAxis, yAxis}) {
        axis->setLabelsFont(DesignFont());
        axis->setTitleFont(DesignFont());
        axis->setTruncateLabels(false);
    }
    yAxis->setTitleText(QCoreApplication::translate("velmo::ui::PlanChart", "合計"));
    chart.addAxis(xAxis, Qt::AlignBottom);
    chart.addAxis(yAxis, Qt::AlignLeft);
    constexpr std::size_t Colours = std::size(SingleWayColours);
    for (std::size_t w = 0; w < table.ways.size(); ++w) {
        auto* series = new QLineSeries;
        series->setName(WayName(table.ways[w].way, table.ways[w].months));
        for (const planner::DaysAWeekRow& row : table.rows)
            series->append(row.days, double(row.totals[w]));
        series->setPen(QPen(SingleWayColours[w % Colours], SingleWayWidth));
        series->setPointsVisible(true);
        chart.addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
}

QImage DaysAWeekChartImage(const planner::DaysAWeekTable& table, const QString& title)
{
    return ChartImage(title, [&](QChart& chart) { FillDaysAWeekChart(chart, table); });
}

}  // namespace velmo::ui
