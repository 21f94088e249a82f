#pragma once
// Undo and redo of the calendar's changes of this session: a day flipped, a range stored, a
// special day added, changed or deleted, the rest days. Each change is recorded after it was
// written, with what it replaced; undo writes the earlier state back by the same storage
// operations (Day.dat gains records and loses none), redo writes the change again. The stack
// lives in the session; the main window's menu drives it.

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "storage/held_passes.h"
#include "storage/routes.h"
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

// Record `route` of Velmo.dat changed from `before` to `after` (its section, by an import).
struct RouteChange {
    int route = -1;
    storage::RouteRecord before, after;
};

// Stores `record` as route `route`, keeping the pass held for it, and shows its name where the
// current route's name is shown. Throws IoError and TextEncodingError.
void StoreRouteKeepingItsPass(Session& session, int route, const storage::RouteRecord& record);

// An import of a card's history, as one step named `what`: the days from `first` held `before`
// and now hold `after` (nothing: a day left alone), and the route changed as `route` says. Undo
// puts the route back only while it still holds what the import stored.
void RecordImportChange(Session& session, const QString& what, std::chrono::sys_days first,
                        std::vector<std::optional<storage::Usage>> before,
                        std::vector<std::optional<storage::Usage>> after, storage::RangeRecords stored,
                        std::optional<RouteChange> route);

}  // namespace velmo::ui
