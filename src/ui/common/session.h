#pragma once
// The state that every window shares: the data folder, the route in use and its label, what a
// double-click on the calendar does, the displayed month and the first day of the comparison.
// Windows never reach into each other: they change the session, and it announces each change
// with a signal (direct connections, so listeners run in order, before the setter returns).

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <chrono>
#include <filesystem>

#include "storage/usage_days.h"

namespace velmo::ui {

// Returns: whether the calendar can show `month`: the years 1-9999.
bool CanDisplay(std::chrono::year_month month);

class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(std::filesystem::path dataDirectory, QObject* parent = nullptr);

    const std::filesystem::path& DataDirectory() const { return dataDirectory_; }

    // The record number of the route in use; -1: none.
    int CurrentRoute() const { return currentRoute_; }
    void SetCurrentRoute(int route);
    // The route's label as the route field shows it.
    const QString& RouteLabel() const { return routeLabel_; }
    void SetRouteLabel(const QString& label);

    // As stored: 0 opens the usage input dialog, any other value flips the day.
    int DoubleClickMode() const { return doubleClickMode_; }
    bool FlipsOnDoubleClick() const { return doubleClickMode_ != 0; }
    void SetDoubleClickMode(int mode);

    std::chrono::year_month DisplayedMonth() const { return displayedMonth_; }
    // Does not redraw. A month the calendar cannot show is ignored.
    void SetDisplayedMonth(std::chrono::year_month month);

    std::chrono::sys_days ComparisonStart() const { return comparisonStart_; }
    void SetComparisonStart(std::chrono::sys_days start);

    // While a range of days is stored, nothing else may write Day.dat.
    bool StoresUsageRange() const { return storingUsageRange_; }
    void SetStoringUsageRange(bool storing) { storingUsageRange_ = storing; }

    // The calendar's changes of this session, for undo and redo (calendar_undo.h).
    QUndoStack& CalendarChanges() { return calendarChanges_; }

    // Asks the calendar to draw the displayed month afresh from the files.
    void RedrawCalendar();
    // Sets the mark of `day` of the displayed month to that of `usage`, without a redraw.
    void SetUsageMark(int day, storage::Usage usage);
    // Says that the stored travel days changed: usage, rest days or special days.
    void NotifyTravelDaysChanged();
    // Says that Velmo.dat changed: a route was added, changed or deleted.
    void NotifyRoutesChanged();

signals:
    void CurrentRouteChanged(int route);
    void RouteLabelChanged(const QString& label);
    void DoubleClickModeChanged(int mode);
    void DisplayedMonthChanged(std::chrono::year_month month);
    void ComparisonStartChanged(std::chrono::sys_days start);
    void CalendarRedrawRequested();
    void UsageMarkChanged(int day, storage::Usage usage);
    void TravelDaysChanged();
    void RoutesChanged();

private:
    std::filesystem::path dataDirectory_;
    int currentRoute_ = -1;
    QString routeLabel_;
    int doubleClickMode_ = 0;
    std::chrono::year_month displayedMonth_{};  // none until the first month is shown
    std::chrono::sys_days comparisonStart_{};
    bool storingUsageRange_ = false;
    QUndoStack calendarChanges_;
};

}  // namespace velmo::ui
