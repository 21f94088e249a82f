#pragma once
// The words for a day's usage, wherever a window names one.

#include <QString>

#include "storage/usage_days.h"

namespace velmo::ui {

enum class UsageWording {
    Full,   // "使用しない", "使用する", "使用する（ピーク時間帯）"
    Short,  // a table's cell: the peak day as "ピーク"
};

QString UsageName(storage::Usage usage, UsageWording wording = UsageWording::Full);

// Returns: "2027/08/09 使用しない", "2027/08/09～2027/08/20 使用する": a change of the days from
// `first` to `last` to `usage`, as the undo menu names it. A peak day is named as a travel day.
QString UsageChangeText(std::chrono::sys_days first, std::chrono::sys_days last, storage::Usage usage);

}  // namespace velmo::ui
