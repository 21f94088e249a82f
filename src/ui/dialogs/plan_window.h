#pragma once
// The purchase plan window: the cheapest mix of passes and one per-ride way for the current route
// over 6 or 12 months from the comparison's start, or up to a last day, starting after the pass
// the commuter holds; the best single way beside it, the break-even round trips of each pass, and
// a chart of the cumulative costs. The plan leaves the window by the clipboard, as a CSV file, a
// PNG of the chart, on paper or as a PDF. The window keeps its horizon, place and size in the
// settings file, and the held pass with its route (storage/held_passes.h).

#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "planner/plan.h"
#include "ui/dialogs/plan_texts.h"
#include "ui/dialogs/velmo_dialog.h"

class QChartView;
class QTabWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextDocument;

namespace velmo::ui {

class DateField;
class DaysAWeekPanel;

class PlanWindow : public VelmoDialog {
    Q_OBJECT
public:
    PlanWindow(Session& session, QWidget* parent);
    ~PlanWindow() override;  // keeps the place of a window still on show

    // Shows the plan of the current route; with no route chosen, warns as the comparison does.
    void Open();

    // 6 or 12; 0 when the plan runs up to a last day.
    int HorizonMonths() const;
    void SetHorizonMonths(int months);
    // The last day when the plan runs up to one. Setting one chooses that horizon; it is kept
    // within 12 months of the start.
    std::optional<std::chrono::sys_days> LastDay() const;
    void SetLastDay(std::chrono::sys_days day);

    // The pass in hand for the current route, as the fields show it.
    std::optional<planner::HeldPass> Held() const;
    void SetHeld(const std::optional<planner::HeldPass>& held);

    // The plan on show and what it was asked for; nothing when no route is chosen or the files
    // could not be read.
    const std::optional<planner::Plan>& ShownPlan() const { return plan_; }
    const std::optional<planner::PlanRequest>& ShownRequest() const { return request_; }
    DaysAWeekPanel& DaysAWeek() const { return *ui_.daysAWeek; }

    // The day the plan is made, which decides the prices of a fare revision. Tests set their own.
    using TodaySource = std::function<std::chrono::sys_days()>;
    void SetTodaySource(TodaySource today) { today_ = std::move(today); }
    // What computes the plan: planner::CheapestPlan. Tests may look at what it is asked.
    using Planner = std::function<planner::Plan(const std::filesystem::path&, const planner::PlanRequest&)>;
    void SetPlanner(Planner planner) { planner_ = std::move(planner); }

    // Each replaces `file`; each throws storage::IoError naming `file`.
    void SaveChart(const std::filesystem::path& file);  // PNG, ChartImageSize
    void SaveCsv(const std::filesystem::path& file);
    void SavePdf(const std::filesystem::path& file);
    // Returns: the plan as pages print it: title, table, summary, break-even and chart.
    std::unique_ptr<QTextDocument> PlanDocument() const;

    // Asks where to save; an empty answer saves nothing. Tests answer without a dialog.
    enum class FileKind { Png, Csv, Pdf };
    using FileChooser = std::function<QString(QWidget* parent, FileKind kind)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

protected:
    void hideEvent(QHideEvent* event) override;
    // A dark desktop theme gets a dark chart.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetUpControls();
    void ConnectSession();
    void FollowPalette();
    void RecomputeIfShown();
    void Recompute();
    // The route's held pass into the fields, and the fields' into the settings file.
    void FollowRoute();
    void LoadHeld();
    void StoreHeld();
    void HeldChanged();
    void HorizonChanged();
    // The last day's range follows the start.
    void LimitLastDay();
    void ShowMessageInstead(const QString& text);
    void FillHeader(const planner::Plan& plan);
    void FillTable();
    void FillChart(const planner::Plan& plan);
    void EnableExports(bool enable);
    void CopySelectedLines();
    void SaveAs(FileKind kind, void (PlanWindow::*save)(const std::filesystem::path&));
    void Print();
    // Title of the printout and of the saved chart.
    QString Title() const;
    void ReadPlace();
    void WritePlace();

    std::optional<planner::Plan> plan_;
    std::optional<planner::PlanRequest> request_;
    std::vector<PlanLine> lines_;  // the table's rows
    FileChooser chooseFile_;
    TodaySource today_;
    Planner planner_;
    bool placed_ = false;
    bool lastDayLimited_ = false;  // the last day had a range, and a date in it

    struct Controls {
        QComboBox* horizon = nullptr;
        DateField* lastDay = nullptr;
        QLabel* lastDayRange = nullptr;
        QComboBox* held = nullptr;  // none, regular or off-peak
        DateField* heldThrough = nullptr;
        QLabel* header = nullptr;  // the horizon's days and travel days
        QTableWidget* table = nullptr;
        QLabel* summary = nullptr;  // the best single way and the saving
        QLabel* breakEven = nullptr;
        QChartView* chartView = nullptr;
        QTabWidget* views = nullptr;  // the chart, and the break-even in days a week
        DaysAWeekPanel* daysAWeek = nullptr;
        QPushButton* save = nullptr;
        QPushButton* saveCsv = nullptr;
        QPushButton* print = nullptr;
        QPushButton* savePdf = nullptr;
        QPushButton* close = nullptr;
    } ui_;
};

}  // namespace velmo::ui
