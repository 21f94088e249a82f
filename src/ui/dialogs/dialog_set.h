#pragma once
// Every dialog of the program, created once at start-up in the designed order, hidden, over a
// parent window that owns them; and the wiring between them. The main window reaches the dialogs
// only through this set.

#include <chrono>

class QWidget;

namespace velmo::ui {

class AboutDialog;
class HolidaySettingsDialog;
class OptionsDialog;
class PlanWindow;
class RouteDialog;
class RouteListDialog;
class Session;
class SpecialDayDialog;
class UsageInputDialog;
class YearMonthDialog;

class DialogSet {
public:
    // The dialogs are placed relative to `parent`, stay above it and are destroyed with it.
    DialogSet(Session& session, QWidget* parent);

    // The commands of the main window.
    void OpenRouteSelection();
    void OpenRouteSettings();
    void OpenUsageInputFromMenu(std::chrono::sys_days day);
    void OpenUsageInputForDay(std::chrono::sys_days day);
    void OpenHolidaySettings();
    void OpenOptions();
    void OpenAbout();
    void OpenYearMonth();
    void OpenPurchasePlan();

    AboutDialog& About() const { return *about_; }
    HolidaySettingsDialog& HolidaySettings() const { return *holidaySettings_; }
    YearMonthDialog& YearMonth() const { return *yearMonth_; }
    RouteListDialog& RouteList() const { return *routeList_; }
    RouteDialog& Route() const { return *route_; }
    UsageInputDialog& UsageInput() const { return *usageInput_; }
    OptionsDialog& Options() const { return *options_; }
    SpecialDayDialog& SpecialDay() const { return *specialDay_; }
    PlanWindow& PurchasePlan() const { return *purchasePlan_; }

private:
    void Wire();

    AboutDialog* about_;
    HolidaySettingsDialog* holidaySettings_;
    YearMonthDialog* yearMonth_;
    RouteListDialog* routeList_;
    RouteDialog* route_;
    UsageInputDialog* usageInput_;
    OptionsDialog* options_;
    SpecialDayDialog* specialDay_;
    PlanWindow* purchasePlan_;
};

}  // namespace velmo::ui
