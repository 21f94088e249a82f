#pragma once
// Velmo.dat: routes as fixed 256-byte records, addressed by record number.
//
// Fields kept in bytes that the Windows program writes as 0 and never reads (it clears them when
// it edits a record):
//   offset  type               field
//   100     2 × signed 32-bit  revision.passPrice[1], [2]: new 3- and 6-month pass prices (coupon price slots 2-3)
//   120     signed 32-bit      revision.offPeakPrice[0]: new off-peak 1-month price (pass price slot 2)
//   128     2 × signed 32-bit  revision.offPeakPrice[1], [2]: new off-peak 3- and 6-month prices (pass
//                              price slots 4-5)
//   140     signed 32-bit      revision.firstDay: the fare revision's first day, in days from
//                              30 December 1899; 0 or less: no revision
//   144     signed 32-bit      revision.fare: new ticket fare
//   152     3 × signed 32-bit  offPeakPrice: off-peak 1-, 3- and 6-month pass prices (prepaid price slots 2-4)
//   164     signed 32-bit      revision.icFare: new IC fare (prepaid price slot 5)
//   168     signed 32-bit      revision.passPrice[0]: new 1-month pass price (prepaid price slot 6)
//   176     4 × (signed 16-bit, signed 16-bit)
//                              icBands: start ride, rate in 0.1 % (prepaid usable-amount slots 2-5);
//                              a start of 0 ends the list
//   241     signed 32-bit      icFare
//   245     signed 16-bit      icRebateFrom
//   247     signed 16-bit      icRebatePercent
//   249     signed 16-bit      icPointsPerMille
//   251     byte               icRuleShape (a byte of no known shape is kept as read; the
//                              pricing reads it as OneFareBack)
//   252     signed 16-bit      icFixedPoints: yen per ride

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmo::storage {

inline constexpr char RouteFileName[] = "Velmo.dat";
inline constexpr int RouteRecordSize = 256;
inline constexpr std::int16_t RouteFileVersion = 110;

// Capacities of the text fields, in code page 932 bytes.
inline constexpr std::size_t RouteNameCapacity = 40;
inline constexpr std::size_t SectionCapacity = 20;
inline constexpr std::size_t RemarksCapacity = 40;

// The shape of an IC card's ride-point rule.
enum class IcRuleShape : std::uint8_t {
    OneFareBack = 0,  // one whole fare at ride icRebateFrom, icRebatePercent % for each ride after it
    RideBands = 1,    // each ride earns the rate of the band its number falls in
    MonthBand = 2     // every ride of a month earns the rate of the band that the month's rides reach
};

inline constexpr std::size_t IcBandCount = 4;

// A band of a ride-point rule: from ride `from` of a calendar month, `perMille` of the fare.
struct IcBand {
    std::int16_t from = 0;  // 0: no band (and none after it)
    std::int16_t perMille = 0;

    bool operator==(const IcBand&) const = default;
};

// A fare revision: from its first day the new values hold; a new value of 0 or less leaves the
// old one in force.
struct FareRevision {
    std::int32_t firstDay = 0;  // days from 30 December 1899; 0 or less: no revision
    std::int32_t fare = 0;
    std::int32_t icFare = 0;
    std::array<std::int32_t, 3> passPrice{};     // 1, 3 and 6 months
    std::array<std::int32_t, 3> offPeakPrice{};  // 1, 3 and 6 months

    bool operator==(const FareRevision&) const = default;
};

struct RouteRecord {
    std::int16_t version = RouteFileVersion;
    std::string name;              // UTF-8
    std::string sectionStart;      // UTF-8, may be empty
    std::string sectionEnd;        // UTF-8, may be empty
    std::int32_t fare = 0;         // one ride, one way
    std::int32_t couponPrice = 0;  // slot 1; 0 or less: no coupon tickets
    std::int16_t couponRides = 0;  // slot 1
    // [k-1] = k-month pass; 0 or less: none. Only 1, 3 and 6 months are stored: the bytes of the
    // other lengths hold the revision's off-peak prices, so [1], [3] and [4] always read 0.
    std::array<std::int32_t, 6> passPrice{};
    std::int32_t prepaidPrice = 0;  // slot 1; 0 or less: no prepaid card
    std::int32_t prepaidValue = 0;  // slot 1: the fare value one card carries
    // The IC card, in bytes that the Windows program writes as 0 and never reads.
    std::int32_t icFare = 0;            // one ride; 0 or less: no IC card
    std::int16_t icRebateFrom = 0;      // the ride of a month that earns a whole fare back; 0 or less: none
    std::int16_t icRebatePercent = 0;   // of the fare, for each ride after it
    std::int16_t icPointsPerMille = 0;  // of the fare, for every ride
    IcRuleShape icRuleShape = IcRuleShape::OneFareBack;
    std::array<IcBand, IcBandCount> icBands{};  // for RideBands and MonthBand
    std::int16_t icFixedPoints = 0;             // yen, for every ride
    // Off-peak passes in the same bytes: [0] 1 month, [1] 3 months, [2] 6 months; 0 or less: none.
    std::array<std::int32_t, 3> offPeakPrice{};
    FareRevision revision;
    std::string remarks;  // UTF-8

    bool operator==(const RouteRecord&) const = default;
};

// Returns: the 256 bytes of `record`; texts cut to their capacities. Throws TextEncodingError.
std::array<unsigned char, RouteRecordSize> EncodeRoute(const RouteRecord& record);
// Returns: the record held by 256 bytes of the file (never fails).
RouteRecord DecodeRoute(const unsigned char* bytes);

// Returns: name alone when `start` is empty, else `name (start-end)`.
std::string RouteLabel(const std::string& name, const std::string& start, const std::string& end);

// Every operation opens Velmo.dat in `dir`, does its work and closes it; failures throw IoError.
int RouteCount(const std::filesystem::path& dir);  // 0 when the file is missing
RouteRecord ReadRoute(const std::filesystem::path& dir, int n);
// Returns: record `n` as stored, byte for byte.
std::array<unsigned char, RouteRecordSize> ReadRouteBytes(const std::filesystem::path& dir, int n);
std::vector<RouteRecord> ListRoutes(const std::filesystem::path& dir);
// Returns: the record number of the appended route.
int AppendRoute(const std::filesystem::path& dir, const RouteRecord& record);
void ReplaceRoute(const std::filesystem::path& dir, int n, const RouteRecord& record);
void DeleteRoute(const std::filesystem::path& dir, int n);
void UpgradeRouteFile(const std::filesystem::path& dir);

}  // namespace velmo::storage
