#pragma once
// A data folder of its own for each Day.dat test, with the days read back and the weekly rest days set.
#include <chrono>
#include <initializer_list>
#include <map>

#include "storage/settings.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"

namespace velmo::storage {

class UsageDaysTest : public velmo::testing::TempDirTest {
protected:
    std::size_t RecordCount() const { return Bytes(UsageFileName).size() / 72; }
    std::map<std::chrono::sys_days, bool> Read(std::chrono::sys_days first, std::chrono::sys_days last) const
    {
        std::map<std::chrono::sys_days, bool> days;
        ReadUsageRange(dir, first, last, [&](std::chrono::sys_days day, Usage usage) { days[day] = IsTravel(usage); });
        return days;
    }
    void RestOn(std::initializer_list<int> keys) const
    {
        RestDayFlags flags{};
        for (const int key : keys)
            flags[key - 1] = true;
        WriteRestDayFlags(dir, flags);
    }
};

}  // namespace velmo::storage
