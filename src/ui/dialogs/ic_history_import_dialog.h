#pragma once
// ICカードの履歴を取り込む: a card's ride history (a file, or text pasted in) turned into travel
// days of the current route. It shows what the import would change before anything is written;
// OK stores the changed days in one write of Day.dat, and the section picked with them, as one
// step of undo. Every text from outside (the history's cells, file and station names) is shown
// as plain text.

#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "planner/ic_import.h"
#include "storage/ic_history.h"
#include "ui/common/calendar_undo.h"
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
    // A dialog already open comes to the front as it stands.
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
    void ShowSection(bool routesOwn);
    void ShowForms();
    void TakeForms();
    void ShowPreview();
    void ShowPatternAfter();
    void ShowSkipped();
    void ShowOutside();
    void ShowWhyNothingChanges(bool anyRide);
    QString ErrorText(const storage::IcHistoryError& error) const;
    std::optional<RouteChange> StoreSection();
    bool StoreChanges(std::optional<RouteChange> route);
    std::chrono::sys_days LastDay() const;
    std::optional<std::chrono::sys_days> NotTravelledThrough() const;

    TodaySource today_;
    FileChooser chooseFile_;
    bool placed_ = false;

    std::string bytes_;  // of the history read, for a reading with another last day
    QString source_;
    std::optional<storage::IcHistory> history_;
    std::chrono::sys_days readOn_{};     // the day the history was read, the mobile table's import day
    std::string routeStart_, routeEnd_;  // the current route's section
    std::string start_, end_;            // the section whose rides are taken
    std::vector<planner::StationPair> pairs_;
    std::optional<planner::StationPair> picked_;
    std::vector<planner::NameForm> forms_;                    // of the section taken, as the list shows them
    std::map<std::pair<std::string, bool>, bool> formTicks_;  // (name, atEnd) -> ticked by the user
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
        QListWidget* forms = nullptr;
        QCheckBox* saveSection = nullptr;
        QCheckBox* absentNotTravelled = nullptr;
        QLabel* absentReason = nullptr;
        QTableWidget* preview = nullptr;
        QLabel* handRecorded = nullptr;
        QLabel* pattern = nullptr;  // the weekly pattern after the import
        QLabel* nothing = nullptr;
        QLabel* skipped = nullptr;
        QLabel* outside = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    } ui_;
};

}  // namespace velmo::ui
