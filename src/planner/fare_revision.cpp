#include "planner/fare_revision.h"

#include "storage/day_number.h"

namespace velmo::planner {

namespace {

void Revise(std::int32_t& value, std::int32_t revised)
{
    if (revised > 0)
        value = revised;
}

}  // namespace

std::optional<std::chrono::sys_days> RevisionDay(const storage::RouteRecord& route)
{
    const std::int32_t firstDay = route.revision.firstDay;
    if (firstDay <= 0 || firstDay > storage::LastDayNumber)
        return std::nullopt;
    return storage::DateOfDayNumber(firstDay);
}

storage::RouteRecord FaresOn(const storage::RouteRecord& route, std::chrono::sys_days day)
{
    const auto revisionDay = RevisionDay(route);
    if (!revisionDay || day < *revisionDay)
        return route;
    storage::RouteRecord revised = route;
    const storage::FareRevision& revision = route.revision;
    Revise(revised.fare, revision.fare);
    Revise(revised.icFare, revision.icFare);
    constexpr std::size_t PassMonths[] = {1, 3, 6};
    for (std::size_t k = 0; k < revision.passPrice.size(); ++k) {
        Revise(revised.passPrice[PassMonths[k] - 1], revision.passPrice[k]);
        Revise(revised.offPeakPrice[k], revision.offPeakPrice[k]);
    }
    return revised;
}

}  // namespace velmo::planner
