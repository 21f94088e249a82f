#pragma once
// The chart of a plan's cumulative costs: one line per single way, each in its own colour, and the
// plan's line drawn thick above them; amounts read "50,000円", months are marked on their 1st.

#include <QImage>
#include <QSize>
#include <QString>

#include "planner/days_a_week.h"
#include "planner/plan.h"

class QChart;

namespace velmo::ui {

// Empties `chart`, axes included.
void ClearPlanChart(QChart& chart);
// Replaces what `chart` shows by `plan`.
void FillPlanChart(QChart& chart, const planner::Plan& plan);

// The size of a saved or printed chart, whatever the window's size.
inline constexpr QSize ChartImageSize(1600, 1000);
// Returns: the chart of `plan` under `title`, drawn on white at ChartImageSize.
QImage PlanChartImage(const planner::Plan& plan, const QString& title);

// Replaces what `chart` shows by the total of each way of `table` against the days a week.
void FillDaysAWeekChart(QChart& chart, const planner::DaysAWeekTable& table);
// Returns: that chart under `title`, drawn on white at ChartImageSize.
QImage DaysAWeekChartImage(const planner::DaysAWeekTable& table, const QString& title);

}  // namespace velmo::ui
