/*
 * Reads and edits an initialisation file as a list of raw lines, each kept with its own line end,
 * so that a save writes untouched lines back byte for byte. Lookups and edits first find their
 * section and key by scanning those lines afresh, as no index is kept that could go stale. Edits
 * change memory alone until a save joins the lines and replaces the file through a temporary one.
 * The free functions at the end load the file, read or change typed settings, and save at once
 * when they write.
 */
#include "storage/settings.h"

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "storage/int_text.h"
#include "storage/io_error.h"
#include "storage/plain_text.h"
#include "storage/record_file.h"

namespace velmo::storage {

namespace {

constexpr char SettingsTemporaryName[] = "Velmo.ini.$$$";
// Far above any settings file the program writes (a few hundred bytes); the limit that the
// profile functions of old Windows had too. It bounds what a start reads into memory (a line
// costs some 40 bytes), whatever lies under the name.
constexpr std::uint64_t MaxSettingsBytes = std::uint64_t{64} << 10;
constexpr char NewLine[] = "\r\n";
// Marks a line index as absent; as the largest size_t it can't be the index of a real line.
constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

// Folds only A to Z, independent of the locale; bytes outside ASCII must match exactly.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// One line of the file, without its line end.
std::string_view Content(const std::string& line)
{
    std::string_view text = line;
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

// Returns: the section name when the line opens a section.
std::optional<std::string_view> SectionName(const std::string& line)
{
    // Blanks may precede the bracket. Without a closing bracket the rest of the line is the name,
    // so "[Setting" opens Setting too. The result is a view into `line` and lasts only while that
    // string is unchanged.
    const std::string_view text = TrimBlanks(Content(line));
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    return TrimBlanks(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// Returns: the key name when the line is a key=value line.
std::optional<std::string_view> KeyName(const std::string& line)
{
    const std::string_view text = Content(line);
    const std::string_view trimmed = TrimBlanks(text);
    const std::size_t equals = text.find('=');
    // Comment lines and section headers are no keys even when they contain '='. A line such as
    // "=5" does count, with an empty name.
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[' || equals == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(text.substr(0, equals));
}

// Expects a line that KeyName accepted, thus one with '='. Everything after the first '=' is the
// value, so "a=b=c" gives "b=c". One pair of matching quotes is dropped after trimming, which
// keeps blanks inside the quotes; a lone quote character stays.
std::string_view Value(const std::string& line)
{
    const std::string_view text = Content(line);
    std::string_view value = TrimBlanks(text.substr(text.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Empty for a last line that the file leaves unended, so rewriting that line adds no line end.
std::string LineEnd(const std::string& line)
{
    if (line.ends_with("\r\n"))
        return "\r\n";
    return line.ends_with('\n') ? "\n" : "";
}

// A name or value with a line break or the delimiters of its line would break the file apart.
void CheckWritable(std::string_view section, std::string_view key, std::string_view value)
{
    const bool broken = section.find_first_of("\r\n]") != std::string_view::npos ||
                        key.find_first_of("\r\n=") != std::string_view::npos ||
                        value.find_first_of("\r\n") != std::string_view::npos || TrimBlanks(section).empty() ||
                        TrimBlanks(key).empty();
    if (broken)
        throw std::invalid_argument("settings name or value cannot be written: [" + std::string(section) + "] " +
                                    std::string(key));
}

// Line indices into the list that was searched; inserting or erasing lines makes them outdated.
// When `section` is found, `lastKey` is at least `section`, and a found `key` lies after `section`
// and no later than `lastKey`.
struct Place {
    std::size_t section = NotFound;  // the line that opens the first section of that name
    std::size_t lastKey = NotFound;  // its last key line
    std::size_t key = NotFound;      // its first line of the key
};

Place Locate(const std::vector<std::string>& lines, std::string_view section, std::string_view key)
{
    Place place;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i])) {
            // The next header ends the search, even one with the same name, so later sections of
            // that name are neither read nor changed.
            if (inside)
                break;
            inside = SameName(*name, section);
            // Starting `lastKey` at the header lets a section without keys take its first key
            // directly below it.
            if (inside)
                place.section = place.lastKey = i;
        } else if (inside) {
            if (const auto name = KeyName(lines[i])) {
                // Blank and comment lines don't move `lastKey`. With "[A]", "x=1", "", "[B]" it
                // ends at 1, so a new key goes in at 2, before the blank line that parts the
                // sections.
                place.lastKey = i;
                if (place.key == NotFound && SameName(*name, key))
                    place.key = i;
            }
        }
    }
    return place;
}

// Joining the pieces gives `content` back exactly: "a\r\nb" becomes "a\r\n" and "b". Empty content
// gives no lines.
std::vector<std::string> SplitLines(const std::string& content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find('\n', start);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        lines.push_back(content.substr(start, next - start));
        start = next;
    }
    return lines;
}

}  // namespace

SettingsFile SettingsFile::Load(const std::filesystem::path& dir)
{
    SettingsFile settings;
    // Set even when the file is missing, so that a later save knows where to create it.
    settings.file_ = dir / SettingsFileName;
    if (auto file = RecordFile::OpenIfExists(settings.file_, OpenMode::Read)) {
        // The size is checked before the read, so an oversized file is never pulled into memory.
        if (file->Size() > MaxSettingsBytes)
            throw IoError::FromErrno(settings.file_, EFBIG);
        settings.lines_ = SplitLines(ReadWholeFile(*file));
        file->Close();
    }
    return settings;
}

std::optional<std::string> SettingsFile::Text(std::string_view section, std::string_view key) const
{
    const Place place = Locate(lines_, section, key);
    if (place.key == NotFound)
        return std::nullopt;
    return std::string(Value(lines_[place.key]));
}

int SettingsFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto text = Text(section, key);
    const auto value = text ? ParseInt32(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

bool SettingsFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> SettingsFile::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    const Place place = Locate(lines_, section, {});
    if (place.section == NotFound)
        return keys;
    // Stops at `lastKey`, which bounds the section; with no keys it equals `section` and the loop
    // doesn't run. A key that stands twice is listed twice.
    for (std::size_t i = place.section + 1; i <= place.lastKey; ++i)
        if (const auto name = KeyName(lines_[i]))
            keys.emplace_back(*name);
    return keys;
}

void SettingsFile::WriteText(std::string_view section, std::string_view key, std::string_view value)
{
    // Comes before any edit, so a refused name or value leaves the lines as they were.
    CheckWritable(section, key, value);
    const Place place = Locate(lines_, section, key);
    if (place.key != NotFound) {
        std::string& line = lines_[place.key];
        // Keeps the key's spelling, the blanks before '=' and the line end: writing 5 over "Kukan
        // = 3\r\n" gives "Kukan =5\r\n". Of duplicate keys only the first changes, which is the
        // one Text reads.
        line = line.substr(0, line.find('=') + 1) + std::string(value) + LineEnd(line);
        return;
    }
    std::vector<std::string> added;
    if (place.section == NotFound)
        added.push_back("[" + std::string(section) + "]" + NewLine);
    added.push_back(std::string(key) + "=" + std::string(value) + NewLine);
    const std::size_t at = place.section == NotFound ? lines_.size() : place.lastKey + 1;
    // An unended last line needs its line end first, or the added text would run on in the same
    // line.
    if (at > 0 && !lines_[at - 1].ends_with('\n'))
        lines_[at - 1] += NewLine;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

void SettingsFile::WriteInt(std::string_view section, std::string_view key, int value)
{
    WriteText(section, key, std::to_string(value));
}

void SettingsFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteText(section, key, value ? "1" : "0");
}

void SettingsFile::RemoveKey(std::string_view section, std::string_view key)
{
    const Place place = Locate(lines_, section, key);
    if (place.key == NotFound)
        return;
    // Runs backwards from `lastKey` down to the first match, so an erase shifts only lines already
    // visited. Duplicates must go as well, since the next one would otherwise become the value
    // that Text finds.
    for (std::size_t i = place.lastKey + 1; i-- > place.key;) {
        const auto name = KeyName(lines_[i]);
        if (name && SameName(*name, key))
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Runs one part of a save and turns its IoError into one that names the settings file instead of,
// say, the temporary file. The return type is deduced from this body, so the definition must stay
// above its callers.
template <typename Step>
auto SettingsFile::WriteStep(Step step) const
{
    try {
        return step();
    } catch (const IoError& error) {
        // Takes the error code so that a failing check can't throw in place of the original error;
        // it then counts as no folder.
        std::error_code notFolder;
        if (std::filesystem::is_directory(error.File(), notFolder))
            throw;  // the folder could not be synced: that is where to look
        throw IoError(file_, IoError::Reason::CannotWrite);
    }
}

PendingReplacement SettingsFile::PrepareSave() const
{
    std::string content;
    for (const std::string& line : lines_)
        content += line;
    return WriteStep([&] {
        // The temporary file lies in the settings file's own folder, because a rename replaces a
        // file atomically only within one file system.
        return PendingReplacement(file_, file_.parent_path() / SettingsTemporaryName, [&](RecordFile& file) {
            file.WriteAt(0, content.data(), content.size());
        });
    });
}

void SettingsFile::Save() const
{
    PendingReplacement replacement = PrepareSave();
    WriteStep([&] { replacement.PutInPlace(); });
}

int ReadSettingInt(const std::filesystem::path& dir, std::string_view section, std::string_view key, int defaultValue)
{
    return SettingsFile::Load(dir).ReadInt(section, key, defaultValue);
}

// Saves all the lines just loaded, not only the one key. A SettingsFile loaded earlier and saved
// after this call would put its older lines back.
void WriteSettingInt(const std::filesystem::path& dir, std::string_view section, std::string_view key, int value)
{
    SettingsFile settings = SettingsFile::Load(dir);
    settings.WriteInt(section, key, value);
    settings.Save();
}

namespace {

constexpr char RestDaySection[] = "Holiday";
constexpr char PeakDaySection[] = "PeakDays";
// Flag [i] belongs to key i + 1. ReadFlags and WriteFlags index this table up to N - 1, so N can
// be at most 8.
constexpr const char* WeekdayKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8"};

template <std::size_t N>
std::array<bool, N> ReadFlags(const SettingsFile& settings, std::string_view section)
{
    std::array<bool, N> flags{};
    // A missing or non-numeric key reads as false, so an absent section gives all flags off.
    for (std::size_t i = 0; i < N; ++i)
        flags[i] = settings.ReadBool(section, WeekdayKeys[i], false);
    return flags;
}

template <std::size_t N>
void WriteFlags(SettingsFile& settings, std::string_view section, const std::array<bool, N>& flags)
{
    for (std::size_t i = 0; i < N; ++i)
        settings.WriteBool(section, WeekdayKeys[i], flags[i]);
}

}  // namespace

RestDayFlags ReadRestDayFlags(const std::filesystem::path& dir)
{
    return ReadFlags<8>(SettingsFile::Load(dir), RestDaySection);
}

void WriteRestDayFlags(const std::filesystem::path& dir, const RestDayFlags& flags)
{
    SettingsFile settings = SettingsFile::Load(dir);
    WriteFlags(settings, RestDaySection, flags);
    settings.Save();
}

PeakWeekdayFlags ReadPeakWeekdays(const std::filesystem::path& dir)
{
    return ReadFlags<7>(SettingsFile::Load(dir), PeakDaySection);
}

void WriteWeekdaySettings(const std::filesystem::path& dir, const RestDayFlags& restDays,
                          const PeakWeekdayFlags& peakDays)
{
    // Both sections are changed in one loaded copy and saved once, so a failure can't leave one of
    // them new and the other old.
    SettingsFile settings = SettingsFile::Load(dir);
    WriteFlags(settings, RestDaySection, restDays);
    WriteFlags(settings, PeakDaySection, peakDays);
    settings.Save();
}

LanguageChoice ReadLanguageChoice(const std::filesystem::path& dir)
{
    const int value = ReadSettingInt(dir, "Language", "Choice", 0);
    // Maps only known numbers to the enumeration, so an edited value such as 7 becomes Automatic
    // and no caller meets an unnamed enumerator.
    switch (value) {
    case static_cast<int>(LanguageChoice::Japanese):
        return LanguageChoice::Japanese;
    case static_cast<int>(LanguageChoice::English):
        return LanguageChoice::English;
    default:
        return LanguageChoice::Automatic;
    }
}

void WriteLanguageChoice(const std::filesystem::path& dir, LanguageChoice choice)
{
    WriteSettingInt(dir, "Language", "Choice", static_cast<int>(choice));
}

}  // namespace velmo::storage
