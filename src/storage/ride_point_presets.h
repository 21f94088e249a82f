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

// A file that breaks the format, at a line of a file; the windows word it.
class PresetFileError : public std::runtime_error {
public:
    enum class Reason {
        RuleName,            // not [name]
        NotKeyValue,         // no "="
        ValueBeforeRule,     // a key before the first [name]
        UnknownKey,          // Text(): the key
        Shape,               // not one of the three shapes
        NotNumber,           // Text(): what stands in the number's place
        OutOfRange,          // Text(): the number; Least() and Most(): the range
        Rebate,              // not two numbers
        BandForm,            // not start:rate
        TooManyBands,        // Most(): how many there may be
        BandOrder,           // starts not rising
        FirstDay,            // from= neither YYYY-MM-DD nor YYYY-MM
        NoFirstDayOrSource,  // Text(): the rule's name
    };
    static constexpr Reason LastReason = Reason::NoFirstDayOrSource;

    PresetFileError(std::string file, int line, Reason reason, std::string text = {}, int least = 0, int most = 0);

    const std::string& File() const noexcept { return file_; }
    int Line() const noexcept { return line_; }
    Reason Why() const noexcept { return reason_; }
    const std::string& Text() const noexcept { return text_; }
    int Least() const noexcept { return least_; }
    int Most() const noexcept { return most_; }

private:
    std::string file_;
    int line_;
    Reason reason_;
    std::string text_;
    int least_;
    int most_;
};

// Returns: the presets in file order. Throws PresetFileError for a malformed table (each
// number within the range the route form accepts), IoError when the file cannot be read.
std::vector<RidePointPreset> ParseRidePointPresets(std::string_view text, const std::string& fileName);
std::vector<RidePointPreset> ReadRidePointPresets(const std::filesystem::path& file);

// Copies the rule of `preset` into `route`: shape, rebate, bands and points; nothing else.
void ApplyPreset(const RidePointPreset& preset, RouteRecord& route);

}  // namespace velmo::storage
