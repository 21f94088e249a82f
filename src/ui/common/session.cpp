/*
 * Holds the state that windows share and announces its changes. The setters here that keep a value
 * store it before they emit, so a listener reading the session back sees the new one. They emit
 * even when the value is unchanged, so a listener must not call the same setter unconditionally.
 */
#include "ui/common/session.h"

#include <utility>

namespace velmo::ui {

bool CanDisplay(std::chrono::year_month month)
{
    const int year = static_cast<int>(month.year());
    // ok() alone is not enough, since std::chrono also accepts year 0 and negative years.
    return month.ok() && year >= 1 && year <= 9999;
}

Session::Session(std::filesystem::path dataDirectory, QObject* parent)
    : QObject(parent), dataDirectory_(std::move(dataDirectory))
{
}

void Session::SetCurrentRoute(int route)
{
    currentRoute_ = route;
    emit CurrentRouteChanged(route);
}

void Session::SetRouteLabel(const QString& label)
{
    routeLabel_ = label;
    emit RouteLabelChanged(label);
}

void Session::SetDoubleClickMode(int mode)
{
    doubleClickMode_ = mode;
    emit DoubleClickModeChanged(mode);
}

void Session::SetDisplayedMonth(std::chrono::year_month month)
{
    // The old month stays and no signal is sent.
    if (!CanDisplay(month))
        return;
    displayedMonth_ = month;
    emit DisplayedMonthChanged(month);
}

void Session::SetComparisonStart(std::chrono::sys_days start)
{
    comparisonStart_ = start;
    emit ComparisonStartChanged(start);
}

void Session::RedrawCalendar()
{
    emit CalendarRedrawRequested();
}

void Session::SetUsageMark(int day, storage::Usage usage)
{
    emit UsageMarkChanged(day, usage);
}

void Session::NotifyTravelDaysChanged()
{
    emit TravelDaysChanged();
}

void Session::NotifyRoutesChanged()
{
    emit RoutesChanged();
}

}  // namespace velmo::ui
