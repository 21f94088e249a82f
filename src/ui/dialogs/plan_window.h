#pragma once
// The purchase plan window: the cheapest mix of passes and one per-ride way for the current route
// over 6 or 12 months from the comparison's start, the best single way beside it, the break-even
// round trips of each pass, and a chart of the cumulative costs that can be saved as a PNG file.

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "planner/plan.h"
#include "ui/dialogs/velmo_dialog.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velmo::ui {

class PlanWindow : public VelmoDialog {
    Q_OBJECT
public:
    PlanWindow(Session& session, QWidget* parent);

    // Shows the plan of the current route; with no route chosen, warns as the comparison does.
    void Open();

    // 6 or 12.
    int HorizonMonths() const;
    void SetHorizonMonths(int months);

    // The plan on show; nothing when no route is chosen or the files could not be read.
    const std::optional<planner::Plan>& ShownPlan() const { return plan_; }

    // Writes the chart as a PNG file, replacing `file`. Throws storage::IoError.
    void SaveChart(const std::filesystem::path& file);

    // Asks where to save the chart; an empty answer saves nothing. Tests answer without a dialog.
    using FileChooser = std::function<QString(QWidget* parent)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

protected:
    // A dark desktop theme gets a dark chart.
    void changeEvent(QEvent* event) override;

private:
    void SetUpControls();
    void ConnectSession();
    void FollowPalette();
    void RecomputeIfShown();
    void Recompute();
    void ShowMessageInstead(const QString& text);
    void FillHeader(const planner::Plan& plan);
    void FillTable(const planner::Plan& plan);
    void FillSummary(const planner::Plan& plan);
    void FillBreakEvens(const planner::Plan& plan);
    void FillChart(const planner::Plan& plan);
    void SaveChartAs();

    std::optional<planner::Plan> plan_;
    FileChooser chooseFile_;
    bool placed_ = false;

    struct Controls {
        QComboBox* horizon = nullptr;
        QLabel* header = nullptr;  // the horizon's days and travel days
        QTableWidget* table = nullptr;
        QLabel* summary = nullptr;  // the best single way and the saving
        QLabel* breakEven = nullptr;
        QChartView* chartView = nullptr;
        QPushButton* save = nullptr;
        QPushButton* close = nullptr;
    } ui_;
};

}  // namespace velmo::ui
