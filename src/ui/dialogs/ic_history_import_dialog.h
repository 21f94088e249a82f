#pragma once
// ICカードの履歴を取り込む: a card's ride history (a file, or text pasted in) turned into travel
// days of the current route. It shows what the import would change before anything is written;
// OK stores the changed days through the calendar's writers as one step of undo.

#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/ic_import.h"
#include "storage/ic_history.h"
#include "ui/dialogs/velmo_dialog.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

namespace velmo::ui {

class DateField;

class IcHistoryImportDialog : public VelmoDialog {
    Q_OBJECT
public:
    IcHistoryImportDialog(Session& session, QWidget* parent);

    // Shows the dialog for the current route; with no route chosen, warns as the comparison does.
    void Open();

    // The day taken as today, the mobile table's default import day.
    using TodaySource = std::function<std::chrono::sys_days()>;
    void SetToday(TodaySource today) { today_ = std::move(today); }
    // Asks for the history's file; an empty answer reads nothing. Tests answer without a dialog.
    using FileChooser = std::function<QString(QWidget* parent)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // Each reads a history afresh; a history that cannot be read is refused with a message.
    void ReadFile(const std::filesystem::path& file);
    void ReadPastedText();

    // The days the import would change, as the preview shows them.
    const std::vector<planner::DayChange>& PlannedChanges() const { return changes_; }

    // Stores the changes, hides the dialog.
    void Import();

private:
    void SetUpControls();
    void OpenFile();
    void TakeHistory(std::string bytes, const QString& source);
    bool ReadHistory();
    void ForgetHistory();
    void LastDayChanged();
    void PickPair();
    void Recompute();
    void ShowSection(bool matched);
    void ShowPreview();
    void ShowPatternAfter();
    void ShowSkipped();
    bool StoreSection();
    void StoreChanges();
    std::chrono::sys_days LastDay() const;

    TodaySource today_;
    FileChooser chooseFile_;
    bool placed_ = false;

    std::string bytes_;  // of the history read, for a reading with another last day
    QString source_;
    std::optional<storage::IcHistory> history_;
    std::string routeStart_, routeEnd_;  // the current route's section
    std::vector<planner::StationPair> pairs_;
    std::optional<planner::StationPair> picked_;
    std::vector<planner::DayChange> changes_;

    struct Controls {
        QPushButton* openFile = nullptr;
        QPlainTextEdit* pasted = nullptr;
        QPushButton* readPasted = nullptr;
        QLabel* source = nullptr;
        QLabel* spanFirst = nullptr;
        DateField* lastDay = nullptr;
        QLabel* section = nullptr;
        QListWidget* pairs = nullptr;
        QCheckBox* saveSection = nullptr;
        QCheckBox* absentNotTravelled = nullptr;
        QLabel* absentReason = nullptr;
        QTableWidget* preview = nullptr;
        QLabel* handRecorded = nullptr;
        QLabel* pattern = nullptr;  // the weekly pattern after the import
        QLabel* skipped = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    } ui_;
};

}  // namespace velmo::ui
