#pragma once
// Records as the stored files hold them, byte for byte, so that a test can lay down what the
// storage operations would never write, and read back what they did.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "storage/routes.h"

namespace velmo::testing {

// Returns: the four little-endian bytes of `value`.
inline std::string Le32(std::int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
    return bytes;
}

// Returns: the day number of `date` as the record files store it, days from 30 December 1899.
inline int DayNumber(std::chrono::sys_days date)
{
    using namespace std::chrono;
    return static_cast<int>((date - sys_days{1899y / December / 30}).count());
}

inline int DayNumber(int year, int month, int day)
{
    using namespace std::chrono;
    return DayNumber(sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                              std::chrono::day{static_cast<unsigned>(day)}});
}

// Day.dat ---------------------------------------------------------------------------------------

inline constexpr std::size_t UsageRecordBytes = 72;

// Returns: one 72-byte record of Day.dat: tag, version 110, deleted flag, date, usage code.
inline std::string UsageRecord(double date, std::int16_t code, unsigned char deleted = 0)
{
    std::string bytes(UsageRecordBytes, '\0');
    std::memcpy(bytes.data(), "\x05Velmo\x6E\x00", 8);
    bytes[8] = static_cast<char>(deleted);
    std::memcpy(bytes.data() + 16, &date, sizeof date);  // little-endian host, as the file
    std::memcpy(bytes.data() + 24, &code, sizeof code);
    return bytes;
}

// One record of Day.dat as a test sees it.
struct UsageEntry {
    int deleted = 0;
    int day = 0;  // days from 30 December 1899
    int code = 0;
    bool operator==(const UsageEntry&) const = default;
};

inline void PrintTo(const UsageEntry& entry, std::ostream* out)
{
    *out << "{deleted " << entry.deleted << ", day " << entry.day << ", code " << entry.code << "}";
}

// Returns: the whole records of the bytes of a Day.dat.
inline std::vector<UsageEntry> UsageEntries(const std::string& bytes)
{
    std::vector<UsageEntry> entries;
    for (std::size_t at = 0; at + UsageRecordBytes <= bytes.size(); at += UsageRecordBytes) {
        double date = 0;
        std::int16_t code = 0;
        std::memcpy(&date, bytes.data() + at + 16, sizeof date);
        std::memcpy(&code, bytes.data() + at + 24, sizeof code);
        entries.push_back({static_cast<unsigned char>(bytes[at + 8]), static_cast<int>(date), code});
    }
    return entries;
}

// SpDay.dat -------------------------------------------------------------------------------------

// Returns: a 60-byte record of SpDay.dat with an empty name, as a new file or a gap holds it.
inline std::string UnusedSpecialDayRecord(int month, int day)
{
    return std::string("\x05Velmo\x6E\x00\x01\x00\x00\x00", 12) + Le32(month) + Le32(day) + std::string(40, '\0');
}

// Velmo.dat -------------------------------------------------------------------------------------

// Returns: the 256 bytes of `route`.
inline std::string RouteRecordBytes(const storage::RouteRecord& route)
{
    const auto bytes = storage::EncodeRoute(route);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Returns: the 256 bytes of a small route named `name`; a record of an older version also
// carries the fields of the old format, which the upgrade clears.
inline std::string RouteBytes(const std::string& name, std::int16_t version = storage::RouteFileVersion)
{
    storage::RouteRecord route;
    route.version = version;
    route.name = name;
    route.fare = 200;
    route.passPrice[0] = 8000;
    route.prepaidValue = 1100;
    std::string bytes = RouteRecordBytes(route);
    if (version != storage::RouteFileVersion)
        bytes[238] = bytes[239] = 1;
    return bytes;
}

}  // namespace velmo::testing
