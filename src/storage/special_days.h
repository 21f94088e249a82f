#pragma once
// SpDay.dat: special days (month and day, every year), one 60-byte record per place 31*month+day-1.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmo::storage {

inline constexpr char SpecialDayFileName[] = "SpDay.dat";
inline constexpr int SpecialDayRecordSize = 60;
inline constexpr std::size_t SpecialDayNameCapacity = 30;

struct SpecialDayRecord {
    int month = 0;  // as stored: a damaged record may hold any number
    int day = 0;
    std::string name;          // UTF-8
    std::int64_t record = -1;  // its record number in the file
};

// Returns: the live records in file order; none when the file is missing. Only the records up
// to the place of 31 December are read: no operation writes past it.
std::vector<SpecialDayRecord> ReadSpecialDays(const std::filesystem::path& dir);
// Name cut to 30 bytes; throws TextEncodingError when code page 932 cannot hold it, and
// std::invalid_argument for a month and day that have no place (the caller checks them).
void StoreSpecialDay(const std::filesystem::path& dir, int month, int day, const std::string& name);
void RemoveSpecialDay(const std::filesystem::path& dir, int month, int day);
// By record number, as ReadSpecialDays lists it: also a record whose month or day is out of
// range (zero-filled, damaged). A record number past the end throws IoError::PastEnd.
void RemoveSpecialDayAt(const std::filesystem::path& dir, std::int64_t record);
// Stores month, day and name at their own place and takes `record` out of force (unless it is
// that place), in one operation: the arguments are checked before anything is written, and the
// new day is written first, so that a failure between the writes loses neither day.
void ReplaceSpecialDayAt(const std::filesystem::path& dir, std::int64_t record, int month, int day,
                         const std::string& name);
void CreateSpecialDayFile(const std::filesystem::path& dir);
// Returns: "MM月DD日", both numbers with a leading zero below 10.
std::string MonthDayText(int month, int day);

}  // namespace velmo::storage
