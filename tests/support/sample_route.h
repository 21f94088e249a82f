#pragma once
// A route with every way to pay filled in, shared by the tests, the benchmarks and the fuzz seeds.

#include <string>

#include "storage/routes.h"

namespace velmo::testing {

inline storage::RouteRecord SampleRoute(const std::string& name = "中央線")
{
    storage::RouteRecord route;
    route.name = name;
    route.sectionStart = "新宿";
    route.sectionEnd = "八王子";
    route.fare = 490;
    route.couponPrice = 4900;
    route.couponRides = 11;
    route.passPrice = {16000, 0, 45600, 0, 0, 86400};
    route.prepaidPrice = 1000;
    route.prepaidValue = 1100;
    route.remarks = "快速";
    return route;
}

}  // namespace velmo::testing
