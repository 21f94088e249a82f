#include "planner/comparison.h"

#include "planner/fare_revision.h"
#include "storage/routes.h"

namespace velmo::planner {

ComparisonStatus CompareCosts(const std::filesystem::path& dataDirectory, int currentRoute,
                              std::chrono::sys_days startDate, const std::string& routeText, Report& report)
{
    if (currentRoute < 0)
        return ComparisonStatus::NoRoute;
    // The header goes out before any file is read: a failed read leaves it in the report.
    report.Clear();
    report.Header(routeText);
    const UsageTable table = BuildUsageTable(dataDirectory, startDate);
    // Priced with the fares in force on the start date; a revision after it is only named.
    const storage::RouteRecord stored = storage::ReadRoute(dataDirectory, currentRoute);
    const storage::RouteRecord route = FaresOn(stored, startDate);
    const std::vector<PeriodResult> periods = ComparePeriods(route, table, startDate);
    if (periods.empty())
        report.NoPassPrices();
    for (const PeriodResult& period : periods)
        report.PeriodBlock(period);
    if (const auto revisionDay = RevisionDay(stored); revisionDay && *revisionDay > startDate)
        report.RevisionNotice(*revisionDay);
    return ComparisonStatus::Done;
}

}  // namespace velmo::planner
