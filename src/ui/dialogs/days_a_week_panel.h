#pragma once
// The plan window's break-even in days a week: for the plan's request, every way priced by the
// plan itself for 1 to 5 (6, 7) office days a week on the weekdays of the measured pattern; the
// table with the row of the measured pace marked, one line per pass, and the chart of the totals.
// Computed only while on show, since it prices up to seven plans.

#include <QString>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "planner/days_a_week.h"
#include "planner/plan.h"
#include "planner/weekly_pattern.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velmo::ui {

class Session;

class DaysAWeekPanel : public QWidget {
    Q_OBJECT
public:
    DaysAWeekPanel(Session& session, QWidget* parent);

    // The plan's request; nothing clears the panel. Priced now when on show, else when next shown.
    void SetRequest(const std::optional<planner::PlanRequest>& request);

    const std::optional<planner::DaysAWeekTable>& ShownTable() const { return table_; }
    const std::optional<planner::WeeklyPattern>& ShownPattern() const { return pattern_; }
    // The lines under the table, one per pass.
    QStringList PassLines() const;

    // Replaces `file` by the chart as PNG; throws storage::IoError naming it.
    void SaveChart(const std::filesystem::path& file, const QString& title);
    // The title a saved chart gets; set by the plan window.
    void SetTitle(const QString& title) { title_ = title; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Recompute();
    void Fill();
    void SaveChartAs();

    Session& session_;
    std::optional<planner::PlanRequest> request_;
    std::optional<planner::DaysAWeekTable> table_;
    std::optional<planner::WeeklyPattern> pattern_;
    std::optional<std::size_t> paceRow_;
    bool stale_ = false;
    QString title_;

    struct Controls {
        QTableWidget* table = nullptr;
        QLabel* passes = nullptr;
        QChartView* chartView = nullptr;
        QPushButton* save = nullptr;
    } ui_;
};

}  // namespace velmo::ui
