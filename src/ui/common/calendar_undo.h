#pragma once
// Undo and redo of the calendar's changes of this session: a day flipped, a range stored, a
// special day added, changed or deleted, the rest days. Each change is recorded after it was
// written, with what it replaced; undo writes the earlier state back by the same storage
// operations (Day.dat gains records and loses none), redo writes the change again. The stack
// lives in the session; the main window's menu drives it.

#include <QString>
#include <chrono>
#include <vector>

#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"

namespace velmo::ui {

class Session;

// The days from `first` held `before` and now hold `after` (as many); `stored`, when the change
// gave it, is where its store left the days.
void RecordUsageChange(Session& session, std::chrono::sys_days first, std::vector<storage::Usage> before,
                       std::vector<storage::Usage> after, storage::RangeRecords stored = {});
// SpDay.dat's live records before and after a change; `what` names it in the menu.
void RecordSpecialDaysChange(Session& session, const QString& what, std::vector<storage::SpecialDayRecord> before,
                             std::vector<storage::SpecialDayRecord> after);
// The weekly settings of the holiday settings: rest days and peak days, saved together.
struct WeekdaySettings {
    storage::RestDayFlags restDays{};
    storage::PeakWeekdayFlags peakDays{};

    bool operator==(const WeekdaySettings&) const = default;
};
void RecordWeekdaySettingsChange(Session& session, const WeekdaySettings& before, const WeekdaySettings& after);

}  // namespace velmo::ui
