/*
 * Makes dialogs on demand and connects those that work together. An Open command calls an
 * accessor, which goes through Made; on the first call Made constructs the dialog and wires its
 * signals, and later calls return the same object. The signal handlers use the accessors too, so a
 * dialog can bring another into being when the user first needs it. The handlers hold `this`, so
 * the set must live as long as the dialogs can emit signals.
 */
#include "ui/dialogs/dialog_set.h"

#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/holiday_settings_dialog.h"
#include "ui/dialogs/ic_history_import_dialog.h"
#include "ui/dialogs/months_behind_window.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/plan_window.h"
#include "ui/dialogs/route_dialog.h"
#include "ui/dialogs/route_list_dialog.h"
#include "ui/dialogs/special_day_dialog.h"
#include "ui/dialogs/usage_input_dialog.h"
#include "ui/dialogs/weekly_pattern_dialog.h"
#include "ui/dialogs/year_month_dialog.h"

namespace velmo::ui {

// The parent's frame is taken now, where start-up put it: every dialog places itself from it.
DialogSet::DialogSet(Session& session, QWidget* parent)
    : session_(session), parent_(parent), parentFrameAtStart_(parent ? parent->frameGeometry() : QRect())
{
}

// Takes the pointer member by reference so that it can fill it in. If the constructor throws, the
// member stays null and the next call tries again.
template <class Dialog>
Dialog& DialogSet::Made(Dialog*& dialog)
{
    if (!dialog) {
        // Held until the block ends, so it covers the constructor, where a dialog places itself.
        const PlacedAsAtStartUp placement(parent_, parentFrameAtStart_);
        dialog = new Dialog(session_, parent_);
        // Overloading picks the wiring by type: a RouteDialog gets its own, while an AboutDialog
        // falls to the empty one for QWidget. It runs once per dialog; a second run would make
        // every signal act twice.
        Wire(*dialog);
    }
    return *dialog;
}

AboutDialog& DialogSet::About()
{
    return Made(about_);
}
HolidaySettingsDialog& DialogSet::HolidaySettings()
{
    return Made(holidaySettings_);
}
YearMonthDialog& DialogSet::YearMonth()
{
    return Made(yearMonth_);
}
RouteListDialog& DialogSet::RouteList()
{
    return Made(routeList_);
}
RouteDialog& DialogSet::Route()
{
    return Made(route_);
}
UsageInputDialog& DialogSet::UsageInput()
{
    return Made(usageInput_);
}
OptionsDialog& DialogSet::Options()
{
    return Made(options_);
}
SpecialDayDialog& DialogSet::SpecialDay()
{
    return Made(specialDay_);
}
PlanWindow& DialogSet::PurchasePlan()
{
    return Made(purchasePlan_);
}
MonthsBehindWindow& DialogSet::MonthsBehind()
{
    return Made(monthsBehind_);
}
IcHistoryImportDialog& DialogSet::IcHistoryImport()
{
    return Made(icHistoryImport_);
}
WeeklyPatternDialog& DialogSet::WeeklyPattern()
{
    return Made(weeklyPattern_);
}

// Route() is called when the signal arrives, not while wiring. The route form's own wiring leads
// back to this list, and late calls keep the two from making each other in a loop.
void DialogSet::Wire(RouteListDialog& made)
{
    QObject::connect(&made, &RouteListDialog::AddRouteRequested, &made, [this] { Route().OpenForAdd(); });
    QObject::connect(
        &made, &RouteListDialog::EditRouteRequested, &made, [this](int record) { Route().OpenForEdit(record); });
    // A route form not made yet shows no route that could go.
    QObject::connect(&made, &RouteListDialog::RouteDeleted, &made, [this](int record) {
        if (route_)
            route_->FollowDeletedRoute(record);
    });
}

// Closing the route form, by OK, by cancel or by its frame, shows the route list again.
void DialogSet::Wire(RouteDialog& made)
{
    // If the route form was opened first, this also makes the list.
    QObject::connect(&made, &QDialog::finished, &made, [this] { RouteList().ShowOrRaise(); });
}

// The form for special days serves both adding and changing; for a change it gets the record and
// its present values from the signal.
void DialogSet::Wire(HolidaySettingsDialog& made)
{
    QObject::connect(
        &made, &HolidaySettingsDialog::AddSpecialDayRequested, &made, [this] { SpecialDay().OpenForAdd(); });
    QObject::connect(&made,
                     &HolidaySettingsDialog::ChangeSpecialDayRequested,
                     &made,
                     [this](qint64 record, int month, int day, const QString& name) {
                         SpecialDay().OpenForChange(record, month, day, name);
                     });
}

// A list not made yet reads the special days when it first shows.
void DialogSet::Wire(SpecialDayDialog& made)
{
    QObject::connect(&made, &SpecialDayDialog::SpecialDaysChanged, &made, [this] {
        if (holidaySettings_)
            holidaySettings_->ReloadSpecialDays();
    });
}

// Selection and maintenance share one list dialog, so the latest command decides how it is used.
void DialogSet::OpenRouteSelection()
{
    RouteList().OpenForSelection();
}
void DialogSet::OpenRouteSettings()
{
    RouteList().OpenForMaintenance();
}
// The menu and a chosen day use the same form but enter it by different methods.
void DialogSet::OpenUsageInputFromMenu(std::chrono::sys_days day)
{
    UsageInput().OpenFromMenu(day);
}
void DialogSet::OpenUsageInputForDay(std::chrono::sys_days day)
{
    UsageInput().OpenForDay(day);
}
void DialogSet::OpenHolidaySettings()
{
    HolidaySettings().ShowOrRaise();
}
void DialogSet::OpenOptions()
{
    Options().ShowOrRaise();
}
void DialogSet::OpenAbout()
{
    About().ShowOrRaise();
}
void DialogSet::OpenYearMonth()
{
    YearMonth().ShowOrRaise();
}
void DialogSet::OpenPurchasePlan()
{
    PurchasePlan().Open();
}
void DialogSet::OpenMonthsBehind()
{
    MonthsBehind().Open();
}
void DialogSet::OpenIcHistoryImport()
{
    IcHistoryImport().Open();
}
void DialogSet::OpenWeeklyPattern()
{
    WeeklyPattern().Open();
}

}  // namespace velmo::ui
