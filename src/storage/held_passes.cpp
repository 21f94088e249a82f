/*
 * Stores the pass held for a route as one line of settings text that carries a hash of the route's
 * record, and gives the pass back only while that hash still matches the record. Reading and
 * writing both hash the record's present bytes, so a record must be saved before its pass is
 * stored. Deleting a route renumbers the stored entries and the route in use in memory, then
 * replaces the settings once the record is deleted.
 */
#include "storage/held_passes.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "storage/date_text.h"
#include "storage/plain_text.h"
#include "storage/settings.h"

namespace velmo::storage {
namespace {

// The standard 64-bit FNV parameters; other values would make the entries already stored stop
// matching.
constexpr std::uint64_t FnvOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;
constexpr std::size_t FingerprintDigits = 16;
constexpr char RegularKind[] = "regular";
constexpr char OffPeakKind[] = "offpeak";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Exactly 16 digits fill the 64 bits, so the shift loses nothing. Capitals are read too, though
// HeldPassText writes small letters.
std::optional<std::uint64_t> ParseFingerprint(std::string_view text)
{
    if (text.size() != FingerprintDigits)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | std::uint64_t(digit);
    }
    return value;
}

// "yyyy/mm/dd" of the years 1-9999, and nothing else.
std::optional<std::chrono::sys_days> ParseDate(std::string_view text)
{
    const auto date = ReadDateText(text);
    // Year 0 needs its own check: "0000/01/01" has the right form and ok() accepts it.
    if (!date || date->year() < std::chrono::year{1} || !date->ok())
        return std::nullopt;
    return std::chrono::sys_days(*date);
}

std::string Key(int route)
{
    return std::to_string(route);
}

// The record number that a key names as Key writes it; nothing for any other key.
std::optional<int> RouteOfKey(std::string_view key)
{
    // Nine digits at most keep the number within int. A leading zero is refused except in "0"
    // itself, so "07" does not count as route 7.
    const auto number = key.size() <= 9 && (key.size() == 1 || key.front() != '0') ? ReadDigits(key) : std::nullopt;
    return key.empty() || !number ? std::nullopt : std::optional<int>(int(*number));
}

}  // namespace

std::uint64_t RouteFingerprint(const std::array<unsigned char, RouteRecordSize>& bytes)
{
    std::uint64_t hash = FnvOffsetBasis;
    for (const unsigned char byte : bytes) {
        // The XOR comes before the multiplication, as FNV-1a requires; the product wraps modulo
        // 2^64.
        hash ^= byte;
        hash *= FnvPrime;
    }
    return hash;
}

std::string HeldPassText(std::uint64_t fingerprint, const PassInHand& pass)
{
    char text[32];
    // The longest text is 16 + 1 + 7 + 1 = 25 characters and the final NUL, within the 32. The
    // zero padding matters, because ParseFingerprint refuses fewer than 16 digits.
    std::snprintf(text,
                  sizeof text,
                  "%016llx,%s,",
                  static_cast<unsigned long long>(fingerprint),
                  pass.offPeak ? OffPeakKind : RegularKind);
    return text + DateText(pass.through);
}

std::optional<PassInHand> ParseHeldPass(std::string_view value, std::uint64_t fingerprint)
{
    const std::size_t first = value.find(',');
    const std::size_t second = first == std::string_view::npos ? first : value.find(',', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto stored = ParseFingerprint(value.substr(0, first));
    const std::string_view kind = value.substr(first + 1, second - first - 1);
    // A further comma ends up in the date and makes it unreadable, so extra fields void the entry.
    const auto through = ParseDate(value.substr(second + 1));
    if (!stored || *stored != fingerprint || !through || (kind != RegularKind && kind != OffPeakKind))
        return std::nullopt;
    return PassInHand{kind == OffPeakKind, *through};
}

std::optional<PassInHand> ReadHeldPass(const std::filesystem::path& dir, int route)
{
    if (route < 0 || route >= RouteCount(dir))
        return std::nullopt;
    const auto value = SettingsFile::Load(dir).Text(HeldPassSection, Key(route));
    if (!value || value->empty())
        return std::nullopt;
    return ParseHeldPass(*value, RouteFingerprint(ReadRouteBytes(dir, route)));
}

void WriteHeldPass(const std::filesystem::path& dir, int route, const std::optional<PassInHand>& pass)
{
    const std::uint64_t fingerprint = RouteFingerprint(ReadRouteBytes(dir, route));
    SettingsFile settings = SettingsFile::Load(dir);
    if (pass) {
        settings.WriteText(HeldPassSection, Key(route), HeldPassText(fingerprint, *pass));
    } else {
        // Nothing to clear: the file stays as it was.
        if (!settings.Text(HeldPassSection, Key(route)))
            return;
        // The key stays with an empty value, which ReadHeldPass takes as no pass.
        settings.WriteText(HeldPassSection, Key(route), "");
    }
    settings.Save();
}

void DeleteRouteAndItsHeldPass(const std::filesystem::path& dir, int route)
{
    SettingsFile settings = SettingsFile::Load(dir);
    bool changed = false;
    // The route in use is stored by number as well: it moves with its record, or goes with it.
    const int current = settings.ReadInt(CurrentRouteSection, CurrentRouteKey, -1);
    // When route 2 is deleted, a current route 5 becomes 4, 2 becomes -1 and 1 stays.
    if (current >= route) {
        settings.WriteInt(CurrentRouteSection, CurrentRouteKey, current == route ? -1 : current - 1);
        changed = true;
    }
    // Entries are collected first and written after the loop. Written at once, with keys 4 and 3
    // and route 2 deleted, the entry of 4 would land on 3 and then be moved again to 2.
    std::vector<std::pair<int, std::string>> moved;
    for (const std::string& key : settings.Keys(HeldPassSection)) {
        const auto number = RouteOfKey(key);
        const auto value = settings.Text(HeldPassSection, key);  // nothing for a duplicate removed before
        if (!number || *number < route || !value)
            continue;
        settings.RemoveKey(HeldPassSection, key);
        changed = true;
        if (*number > route && !value->empty())
            moved.emplace_back(*number - 1, *value);
    }
    // The value keeps its old fingerprint, which still matches because the record moves down with
    // its bytes unchanged.
    for (const auto& [number, value] : moved)
        settings.WriteText(HeldPassSection, Key(number), value);
    // With no entry or current route at or after the deleted one, the settings file is not
    // rewritten.
    if (!changed) {
        DeleteRoute(dir, route);
        return;
    }
    // Both files change or neither: Velmo.ini is written first and put in place only once the
    // route is gone.
    PendingReplacement newSettings = settings.PrepareSave();
    DeleteRoute(dir, route);
    newSettings.PutInPlace();
}

}  // namespace velmo::storage
