#pragma once
// 月別の実績: for the current route, each calendar month from the first usage record up to the
// present month with its travel days, peak days and what the rides cost paid one by one, for
// claiming actual trips back. The table leaves the window as a CSV file, on paper or as a PDF.

#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "planner/months_behind.h"
#include "storage/routes.h"
#include "ui/dialogs/velmo_dialog.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTextDocument;

namespace velmo::ui {

class MonthsBehindWindow : public VelmoDialog {
    Q_OBJECT
public:
    MonthsBehindWindow(Session& session, QWidget* parent);

    // Shows the months of the current route; with no route chosen, warns as the comparison does.
    void Open();

    // The day taken as today; by default the system's date, asked afresh at each reading.
    using TodaySource = std::function<std::chrono::sys_days()>;
    void SetToday(TodaySource today) { today_ = std::move(today); }

    // The months on show; nothing when no route is chosen or the files could not be read.
    const std::optional<planner::MonthsBehind>& ShownMonths() const { return months_; }

    // Each replaces `file`; each throws storage::IoError naming `file`.
    void SaveCsv(const std::filesystem::path& file);
    void SavePdf(const std::filesystem::path& file);
    // Returns: the CSV file's bytes.
    QByteArray CsvContent() const;
    // Returns: the table as pages print it, under a title with the route and the months.
    std::unique_ptr<QTextDocument> MonthsDocument() const;

    // Asks where to save; an empty answer saves nothing. Tests answer without a dialog.
    enum class FileKind { Csv, Pdf };
    using FileChooser = std::function<QString(QWidget* parent, FileKind kind)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

private:
    void SetUpControls();
    void RecomputeIfShown();
    void Recompute();
    void ShowMessageInstead(const QString& text);
    void FillTable();
    void EnableExports(bool enable);
    void SaveAs(FileKind kind, void (MonthsBehindWindow::*save)(const std::filesystem::path&));
    void Print();
    QString RouteText() const;
    QString Title() const;

    std::optional<planner::MonthsBehind> months_;
    storage::RouteRecord route_;  // of months_
    TodaySource today_;
    FileChooser chooseFile_;
    bool placed_ = false;

    struct Controls {
        QLabel* route = nullptr;      // the route's name and fares
        QLabel* note = nullptr;       // how far back the months go, or why there are none
        QLabel* rideCount = nullptr;  // that each travel day counts as two rides
        QTableWidget* table = nullptr;
        QPushButton* saveCsv = nullptr;
        QPushButton* print = nullptr;
        QPushButton* savePdf = nullptr;
        QPushButton* close = nullptr;
    } ui_;
};

}  // namespace velmo::ui
