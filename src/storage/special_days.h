#pragma once
// SpDay.dat: special days (month and day, every year), one 60-byte record per place 31*month+day-1.

#include <filesystem>
#include <string>
#include <vector>

namespace velmo::storage {

inline constexpr char SpecialDayFileName[] = "SpDay.dat";
inline constexpr int SpecialDayRecordSize = 60;
inline constexpr std::size_t SpecialDayNameCapacity = 30;

struct SpecialDayRecord {
    int month = 0;
    int day = 0;
    std::string name;  // UTF-8
};

// Returns: the live records in file order; none when the file is missing.
std::vector<SpecialDayRecord> ReadSpecialDays(const std::filesystem::path& dir);
// Name cut to 30 bytes; throws TextEncodingError when code page 932 cannot hold it.
void StoreSpecialDay(const std::filesystem::path& dir, int month, int day, const std::string& name);
void RemoveSpecialDay(const std::filesystem::path& dir, int month, int day);
void CreateSpecialDayFile(const std::filesystem::path& dir);
// Returns: "MM月DD日", both numbers with a leading zero below 10.
std::string MonthDayText(int month, int day);

}  // namespace velmo::storage
