#include "planner/comparison.h"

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
    const storage::RouteRecord route = storage::ReadRoute(dataDirectory, currentRoute);
    const std::vector<PeriodResult> periods = ComparePeriods(route, table, startDate);
    if (periods.empty())
        report.NoPassPrices();
    for (const PeriodResult& period : periods)
        report.PeriodBlock(period);
    return ComparisonStatus::Done;
}

}  // namespace velmo::planner
