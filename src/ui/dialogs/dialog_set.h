#pragma once
// Every dialog of the program, each made when it is first asked for, hidden, over a parent window
// that owns them; and the wiring between them. The main window reaches the dialogs only through
// this set. A dialog made late places itself as if it had been made at start-up.

#include <QRect>
#include <chrono>

class QWidget;

namespace velmo::ui {

class AboutDialog;
class HolidaySettingsDialog;
class IcHistoryImportDialog;
class MonthsBehindWindow;
class OptionsDialog;
class PlanWindow;
class RouteDialog;
class RouteListDialog;
class Session;
class SpecialDayDialog;
class UsageInputDialog;
class WeeklyPatternDialog;
class YearMonthDialog;

class DialogSet {
public:
    // The dialogs are placed relative to `parent` where it stands now, stay above it and are
    // destroyed with it.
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
    void OpenMonthsBehind();
    void OpenIcHistoryImport();
    void OpenWeeklyPattern();

    // Each dialog, made on the first call.
    AboutDialog& About();
    HolidaySettingsDialog& HolidaySettings();
    YearMonthDialog& YearMonth();
    RouteListDialog& RouteList();
    RouteDialog& Route();
    UsageInputDialog& UsageInput();
    OptionsDialog& Options();
    SpecialDayDialog& SpecialDay();
    PlanWindow& PurchasePlan();
    MonthsBehindWindow& MonthsBehind();
    IcHistoryImportDialog& IcHistoryImport();
    WeeklyPatternDialog& WeeklyPattern();

private:
    template <class Dialog>
    Dialog& Made(Dialog*& dialog);
    void Wire(HolidaySettingsDialog& made);
    void Wire(RouteListDialog& made);
    void Wire(RouteDialog& made);
    void Wire(SpecialDayDialog& made);
    void Wire(QWidget&) {}

    Session& session_;
    QWidget* parent_;
    QRect parentFrameAtStart_;
    AboutDialog* about_ = nullptr;
    HolidaySettingsDialog* holidaySettings_ = nullptr;
    YearMonthDialog* yearMonth_ = nullptr;
    RouteListDialog* routeList_ = nullptr;
    RouteDialog* route_ = nullptr;
    UsageInputDialog* usageInput_ = nullptr;
    OptionsDialog* options_ = nullptr;
    SpecialDayDialog* specialDay_ = nullptr;
    PlanWindow* purchasePlan_ = nullptr;
    MonthsBehindWindow* monthsBehind_ = nullptr;
    IcHistoryImportDialog* icHistoryImport_ = nullptr;
    WeeklyPatternDialog* weeklyPattern_ = nullptr;
};

}  // namespace velmo::ui
