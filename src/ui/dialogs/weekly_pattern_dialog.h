#pragma once
// 通勤パターン: on which weekdays the commuter really travelled over a span of past weeks, and the
// offer to make the weekdays travelled in most weeks the weekly travel days from now on.

#include <chrono>
#include <functional>
#include <optional>

#include "planner/weekly_pattern.h"
#include "ui/dialogs/velmo_dialog.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace velmo::ui {

class WeeklyPatternDialog : public VelmoDialog {
    Q_OBJECT
public:
    WeeklyPatternDialog(Session& session, QWidget* parent);

    void Open();

    // The day taken as today; by default the system's date, asked afresh at each reading.
    using TodaySource = std::function<std::chrono::sys_days()>;
    void SetToday(TodaySource today) { today_ = std::move(today); }

    int Weeks() const;
    void SetWeeks(int weeks);
    // The pattern on show; nothing when the files could not be read.
    const std::optional<planner::WeeklyPattern>& ShownPattern() const { return pattern_; }

    // Proposes the weekly rest days of the pattern, shows them before and after, and stores them
    // (one undo step) when the user agrees.
    void ProposeRestDays();

private:
    void SetUpControls();
    void Recompute();
    void RecomputeIfShown();
    void FillTable();

    std::optional<planner::WeeklyPattern> pattern_;
    TodaySource today_;

    struct Controls {
        QSpinBox* weeks = nullptr;
        QLabel* span = nullptr;
        QTableWidget* table = nullptr;
        QLabel* summary = nullptr;
        QPushButton* propose = nullptr;
        QPushButton* close = nullptr;
    } ui_;
};

}  // namespace velmo::ui
