#pragma once
// The purchase plan window: the cheapest mix of passes and one per-ride way for the current route
// over 6 or 12 months from the comparison's start, the best single way beside it, the break-even
// round trips of each pass, and a chart of the cumulative costs. The plan leaves the window by
// the clipboard, as a CSV file, a PNG of the chart, on paper or as a PDF. The window keeps its
// horizon, place and size in the settings file.

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "planner/plan.h"
#include "ui/dialogs/plan_texts.h"
#include "ui/dialogs/velmo_dialog.h"

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextDocument;

namespace velmo::ui {

class PlanWindow : public VelmoDialog {
    Q_OBJECT
public:
    PlanWindow(Session& session, QWidget* parent);
    ~PlanWindow() override;  // keeps the place of a window still on show

    // Shows the plan of the current route; with no route chosen, warns as the comparison does.
    void Open();

    // 6 or 12.
    int HorizonMonths() const;
    void SetHorizonMonths(int months);

    // The plan on show; nothing when no route is chosen or the files could not be read.
    const std::optional<planner::Plan>& ShownPlan() const { return plan_; }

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

private:
    void SetUpControls();
    void ConnectSession();
    void FollowPalette();
    void RecomputeIfShown();
    void Recompute();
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
    std::vector<PlanLine> lines_;  // the table's rows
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
        QPushButton* saveCsv = nullptr;
        QPushButton* print = nullptr;
        QPushButton* savePdf = nullptr;
        QPushButton* close = nullptr;
    } ui_;
};

}  // namespace velmo::ui
