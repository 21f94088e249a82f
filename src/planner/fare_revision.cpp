#include "planner/fare_revision.h"

#include "planner/pricing.h"
#include "storage/day_number.h"

namespace velmo::planner {

std::optional<std::chrono::sys_days> RevisionDay(const storage::RouteRecord& route)
{
    const std::int32_t firstDay = route.revision.firstDay;
    if (firstDay <= 0 || firstDay > storage::LastDayNumber)
        return std::nullopt;
    return storage::DateOfDayNumber(firstDay);
}

storage::RouteRecord RevisedRoute(const storage::RouteRecord& route)
{
    storage::RouteRecord revised = route;
    if (!RevisionDay(route))
        return revised;
    const storage::FareRevision& change = route.revision;
    auto replace = [](std::int32_t& value, std::int32_t with) {
        if (with > 0)
            value = with;
    };
    replace(revised.fare, change.fare);
    if (route.icFare > 0)
        replace(revised.icFare, change.icFare);
    for (std::size_t slot = 0; slot < PassPeriods.size(); ++slot) {
        if (route.passPrice[PassPeriods[slot] - 1] > 0)
            replace(revised.passPrice[PassPeriods[slot] - 1], change.passPrice[slot]);
        if (route.offPeakPrice[slot] > 0)
            replace(revised.offPeakPrice[slot], change.offPeakPrice[slot]);
    }
    return revised;
}

storage::RouteRecord FaresOn(const storage::RouteRecord& route, std::chrono::sys_days day)
{
    const auto revisionDay = RevisionDay(route);
    return revisionDay && day >= *revisionDay ? RevisedRoute(route) : route;
}

}  // namespace velmo::planner
