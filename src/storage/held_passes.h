#pragma once
// The pass that the commuter holds for a route, kept in a section of its own in Velmo.ini, which
// the Windows program never reads:
//
//   [HeldPass]
//   <record number>=<fingerprint>,<kind>,<through>
//
//   fingerprint  16 hexadecimal digits: FNV-1a 64 of the record's 256 bytes in Velmo.dat when the
//                pass was stored
//   kind         "regular" or "offpeak"
//   through      the pass's last day, yyyy/mm/dd
//
// An empty value holds no pass. Records are addressed by number, and deleting a route moves the
// records after it down by one: a deletion here moves their entries with them. A deletion on
// Windows does not, and editing a record there clears the bytes that only this program reads: an
// entry counts only while its record still has the bytes it had, so a held pass never passes to
// another route. Any other change to the record drops its held pass,
// unless the writer stores the pass again against the new bytes (the route form does). A value that
// does not read as above is no pass.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/routes.h"

namespace velmo::storage {

inline constexpr char HeldPassSection[] = "HeldPass";

struct PassInHand {
    bool offPeak = false;
    std::chrono::sys_days through;

    bool operator==(const PassInHand&) const = default;
};

// Returns: FNV-1a 64 of `bytes`.
std::uint64_t RouteFingerprint(const std::array<unsigned char, RouteRecordSize>& bytes);

// Returns: the stored value for a record with `fingerprint`, and the value read back: nothing when
// `value` is malformed or was stored for other bytes.
std::string HeldPassText(std::uint64_t fingerprint, const PassInHand& pass);
std::optional<PassInHand> ParseHeldPass(std::string_view value, std::uint64_t fingerprint);

// Returns: the pass held for record `route` of Velmo.dat; nothing when none is stored, the record
// changed since, or there is no such record. Throws IoError.
std::optional<PassInHand> ReadHeldPass(const std::filesystem::path& dir, int route);
// Stores the pass held for record `route` (nothing: none) against the record's present bytes.
// Throws IoError, also when there is no such record.
void WriteHeldPass(const std::filesystem::path& dir, int route, const std::optional<PassInHand>& pass);

// Deletes record `route` of Velmo.dat (storage/routes.h) and moves the entries of the records after
// it down with them, dropping the deleted route's own, and the stored route in use (Setting/Kukan:
// -1 when it was this one), in one replacement of Velmo.ini. Throws IoError; both files change or
// neither: a settings file that cannot be read or written stops the deletion before anything is.
void DeleteRouteAndItsHeldPass(const std::filesystem::path& dir, int route);

}  // namespace velmo::storage
