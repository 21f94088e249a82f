#pragma once
// Amounts as the windows show them.

#include <QString>

#include "planner/report.h"

namespace velmo::ui {

// Returns: "1,234,567", "-1,000": the digits grouped in thousands with commas.
QString GroupedDigits(planner::WideAmount amount);

}  // namespace velmo::ui
