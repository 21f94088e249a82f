#pragma once
// Velmo.ini: an initialisation file (sections in brackets, key=value lines) with the behaviour of
// the Windows profile functions: section and key names match without regard to case, a write
// replaces one key's value (adding the section or key when missing) and keeps every other line.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/record_file.h"

namespace velmo::storage {

inline constexpr char SettingsFileName[] = "Velmo.ini";

// The route in use, by its record number in Velmo.dat; -1 for none.
inline constexpr char CurrentRouteSection[] = "Setting";
inline constexpr char CurrentRouteKey[] = "Kukan";

// The whole file in memory, for reads and a batch of writes saved at once.
class SettingsFile {
public:
    // Reads DataDirectory's settings file; a missing file reads as an empty one, a file over
    // 64 KiB is refused (IoError, Reason::TooLarge).
    static SettingsFile Load(const std::filesystem::path& dir);

    std::optional<std::string> Text(std::string_view section, std::string_view key) const;
    // A value that is not a whole number (or is missing) gives `defaultValue`.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    // Read as an integer; any value other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Returns: the key names of the first section named `section`, in the file's order.
    std::vector<std::string> Keys(std::string_view section) const;

    void WriteText(std::string_view section, std::string_view key, std::string_view value);
    void WriteInt(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Removes every line of `key` in the first section named `section`.
    void RemoveKey(std::string_view section, std::string_view key);

    // Replaces the file atomically (temporary file, then rename). Throws IoError (CannotWrite,
    // naming the settings file) when it cannot be written.
    void Save() const;
    // Save's first step: the new file written beside the old one, which stays until PutInPlace.
    PendingReplacement PrepareSave() const;

private:
    template <typename Step>
    auto WriteStep(Step step) const;

    std::filesystem::path file_;
    std::vector<std::string> lines_;
};

// One-key shorthands: each reads the file afresh; each write saves at once.
int ReadSettingInt(const std::filesystem::path& dir, std::string_view section, std::string_view key, int defaultValue);
void WriteSettingInt(const std::filesystem::path& dir, std::string_view section, std::string_view key, int value);

// Section "Holiday": [0]..[6] = keys "1".."7" (Sunday..Saturday are rest days),
// [7] = key "8" (public and substitute holidays are rest days).
using RestDayFlags = std::array<bool, 8>;
RestDayFlags ReadRestDayFlags(const std::filesystem::path& dir);
void WriteRestDayFlags(const std::filesystem::path& dir, const RestDayFlags& flags);

// Section "PeakDays", which the Windows program ignores: [0]..[6] = keys "1".."7" (on that
// weekday, Sunday..Saturday, every travel day is a peak day by default).
using PeakWeekdayFlags = std::array<bool, 7>;
PeakWeekdayFlags ReadPeakWeekdays(const std::filesystem::path& dir);
// Both weekly settings of the holiday settings dialog, in one replacement of the file.
void WriteWeekdaySettings(const std::filesystem::path& dir, const RestDayFlags& restDays,
                          const PeakWeekdayFlags& peakDays);

// Section "Language", which the Windows program ignores: key "Choice" holds the interface
// language the user picked (0 = follow the desktop, 1 = Japanese, 2 = English). Any other value
// reads as Automatic.
enum class LanguageChoice { Automatic = 0, Japanese = 1, English = 2 };
LanguageChoice ReadLanguageChoice(const std::filesystem::path& dir);
void WriteLanguageChoice(const std::filesystem::path& dir, LanguageChoice choice);

}  // namespace velmo::storage
