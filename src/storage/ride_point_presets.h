#pragma once
// ride_point_rules.txt: the railways' ride-point rules that ship with the program, offered as
// presets in the route form. Sections in brackets name the rules; key=value lines give each
// rule's shape, bands, points, the date it holds from and its source. A rule chosen is copied
// into the route, so a later table changes no stored route.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "storage/routes.h"

namespace velmo::storage {

inline constexpr char RidePointPresetFileName[] = "ride_point_rules.txt";

struct RidePointPreset {
    std::string name;  // UTF-8, as the file holds it
    IcRuleShape shape = IcRuleShape::OneFareBack;
    std::int16_t rebateFrom = 0;  // one-fare-back: the ride of a month that earns a whole fare
    std::int16_t rebatePercent = 0;
    std::array<IcBand, IcBandCount> bands{};
    std::int16_t flatPerMille = 0;
    std::int16_t fixedPoints = 0;  // yen a ride
    std::string validFrom;         // YYYY-MM-DD or YYYY-MM
    std::string source;            // the railway's page
    std::string note;

    bool operator==(const RidePointPreset&) const = default;
};

// A file that breaks the format: the message names the file and the line.
class PresetFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns: the presets in file order. Throws PresetFileError for a malformed table (each
// number within the range the route form accepts), IoError when the file cannot be read.
std::vector<RidePointPreset> ParseRidePointPresets(std::string_view text, const std::string& fileName);
std::vector<RidePointPreset> ReadRidePointPresets(const std::filesystem::path& file);

// Copies the rule of `preset` into `route`: shape, rebate, bands and points; nothing else.
void ApplyPreset(const RidePointPreset& preset, RouteRecord& route);

}  // namespace velmo::storage
