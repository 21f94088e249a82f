#include "ui/dialogs/dialog_set.h"

#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/holiday_settings_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/plan_window.h"
#include "ui/dialogs/route_dialog.h"
#include "ui/dialogs/route_list_dialog.h"
#include "ui/dialogs/special_day_dialog.h"
#include "ui/dialogs/usage_input_dialog.h"
#include "ui/dialogs/year_month_dialog.h"

namespace velmo::ui {

DialogSet::DialogSet(Session& session, QWidget* parent)
    : about_(new AboutDialog(session, parent)),
      holidaySettings_(new HolidaySettingsDialog(session, parent)),
      yearMonth_(new YearMonthDialog(session, parent)),
      routeList_(new RouteListDialog(session, parent)),
      route_(new RouteDialog(session, parent)),
      usageInput_(new UsageInputDialog(session, parent)),
      options_(new OptionsDialog(session, parent)),
      specialDay_(new SpecialDayDialog(session, parent)),
      purchasePlan_(new PlanWindow(session, parent))
{
    Wire();
}

void DialogSet::Wire()
{
    QObject::connect(routeList_, &RouteListDialog::AddRouteRequested, route_, &RouteDialog::OpenForAdd);
    QObject::connect(routeList_, &RouteListDialog::EditRouteRequested, route_, &RouteDialog::OpenForEdit);
    QObject::connect(routeList_, &RouteListDialog::RouteDeleted, route_, &RouteDialog::FollowDeletedRoute);
    // Closing the route form, by OK, by cancel or by its frame, shows the route list again.
    QObject::connect(route_, &QDialog::finished, routeList_, &RouteListDialog::ShowOrRaise);

    QObject::connect(
        holidaySettings_, &HolidaySettingsDialog::AddSpecialDayRequested, specialDay_, &SpecialDayDialog::OpenForAdd);
    QObject::connect(holidaySettings_,
                     &HolidaySettingsDialog::ChangeSpecialDayRequested,
                     specialDay_,
                     &SpecialDayDialog::OpenForChange);
    QObject::connect(specialDay_,
                     &SpecialDayDialog::SpecialDaysChanged,
                     holidaySettings_,
                     &HolidaySettingsDialog::ReloadSpecialDays);
}

void DialogSet::OpenRouteSelection()
{
    routeList_->OpenForSelection();
}
void DialogSet::OpenRouteSettings()
{
    routeList_->OpenForMaintenance();
}
void DialogSet::OpenUsageInputFromMenu(std::chrono::sys_days day)
{
    usageInput_->OpenFromMenu(day);
}
void DialogSet::OpenUsageInputForDay(std::chrono::sys_days day)
{
    usageInput_->OpenForDay(day);
}
void DialogSet::OpenHolidaySettings()
{
    holidaySettings_->ShowOrRaise();
}
void DialogSet::OpenOptions()
{
    options_->ShowOrRaise();
}
void DialogSet::OpenAbout()
{
    about_->ShowOrRaise();
}
void DialogSet::OpenYearMonth()
{
    yearMonth_->ShowOrRaise();
}
void DialogSet::OpenPurchasePlan()
{
    purchasePlan_->Open();
}

}  // namespace velmo::ui
