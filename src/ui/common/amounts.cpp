#include "ui/common/amounts.h"

namespace velmo::ui {

// QLocale has no 128-bit numbers, and the grouping must not depend on the locale.
QString GroupedDigits(planner::WideAmount amount)
{
    QString digits = QString::fromStdString(planner::DecimalText(amount));
    const qsizetype firstDigit = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = digits.size() - 3; at > firstDigit; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

}  // namespace velmo::ui
