/*
 * Turns the text of a rule table into presets and copies a chosen preset into a route.
 * ReadRidePointPresets bounds the file's size, loads it whole and passes the text to
 * ParseRidePointPresets, which hands it to a new Parser. There each line either opens a rule or
 * fills a field of the open one, and a rule joins the result once the next heading or the end of
 * the text closes it. The first fault throws, so a caller gets the whole table or nothing.
 */
#include "storage/ride_point_presets.h"

#include <cerrno>
#include <charconv>

#include "storage/date_text.h"
#include "storage/io_error.h"
#include "storage/plain_text.h"
#include "storage/record_file.h"

namespace velmo::storage {

// The message is built in the base class initializer, which runs before the members; `file` and
// `text` are moved from only afterwards.
PresetFileError::PresetFileError(std::string file, int line, Reason reason, std::string text, int least, int most)
    : std::runtime_error("rule table " + file + ", line " + std::to_string(line) + ": fault " +
                         std::to_string(static_cast<int>(reason)) + (text.empty() ? "" : " at " + text)),
      file_(std::move(file)),
      line_(line),
      reason_(reason),
      text_(std::move(text)),
      least_(least),
      most_(most)
{
}

namespace {

using Reason = PresetFileError::Reason;

// A table of a few dozen rules is a few kilobytes; the limit bounds what a start reads.
constexpr std::uint64_t MaxPresetBytes = std::uint64_t{64} << 10;

// The ranges of the route form's fields.
constexpr int MaxRide = 32767;
constexpr int MaxPercent = 100;
constexpr int MaxPerMille = 1000;

// Good for one Parse: the line count and the collected presets are not reset between calls.
class Parser {
public:
    explicit Parser(std::string fileName) : fileName_(std::move(fileName)) {}

    std::vector<RidePointPreset> Parse(std::string_view text)
    {
        std::size_t start = 0;
        while (start < text.size()) {
            // A last line without a newline ends at the text's size; a newline at the very end
            // starts no further line.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++line_;
            Line(TrimBlanks(text.substr(start, end - start)));
            start = end + 1;
        }
        // No heading follows the last rule, so it is closed here; a fault found now carries the
        // number of the last line.
        FinishRule();
        return presets_;
    }

private:
    // Copies `text` into the exception, which outlives the view. Being noreturn, it also lets
    // Shape end without a return value.
    [[noreturn]] void Fail(Reason reason, std::string_view text = {}, int least = 0, int most = 0) const
    {
        throw PresetFileError(fileName_, line_, reason, std::string(text), least, most);
    }

    void Line(std::string_view text)
    {
        if (text.empty() || text.front() == '#')
            return;
        if (text.front() == '[') {
            // The test of the last character comes first: for a lone "[" it fails at once, before
            // size() - 2 could wrap around.
            if (text.back() != ']' || TrimBlanks(text.substr(1, text.size() - 2)).empty())
                Fail(Reason::RuleName);
            // Must precede the reset of current_, or the previous rule would be lost. If that rule
            // lacks its date or source, the error names it but gives this heading's line.
            FinishRule();
            current_ = RidePointPreset{};
            current_.name = std::string(TrimBlanks(text.substr(1, text.size() - 2)));
            open_ = true;
            return;
        }
        // Splits at the first "=", so a value may hold more of them: "note=a=b" gives the note
        // "a=b".
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            Fail(Reason::NotKeyValue);
        if (!open_)
            Fail(Reason::ValueBeforeRule);
        Value(TrimBlanks(text.substr(0, equals)), TrimBlanks(text.substr(equals + 1)));
    }

    // A key given twice in a rule keeps the later value; a key left out keeps the default of
    // RidePointPreset.
    void Value(std::string_view key, std::string_view value)
    {
        if (key == "shape")
            current_.shape = Shape(value);
        else if (key == "rebate")
            Rebate(value);
        else if (key == "bands")
            Bands(value);
        else if (key == "flat")
            current_.flatPerMille = Number(value, 0, MaxPerMille);
        else if (key == "fixed")
            current_.fixedPoints = Number(value, 0, MaxRide);
        else if (key == "from")
            current_.validFrom = Date(value);
        else if (key == "source")
            current_.source = std::string(value);
        else if (key == "note")
            current_.note = std::string(value);
        else
            Fail(Reason::UnknownKey, key);
    }

    IcRuleShape Shape(std::string_view value) const
    {
        if (value == "one-fare-back")
            return IcRuleShape::OneFareBack;
        if (value == "ride-bands")
            return IcRuleShape::RideBands;
        if (value == "month-band")
            return IcRuleShape::MonthBand;
        Fail(Reason::Shape);
    }

    // The whole text must be the number: "12x" and "+5" are NotNumber. A value too large for int
    // is NotNumber as well, while 40000 against a limit of 32767 is OutOfRange.
    std::int16_t Number(std::string_view text, int least, int most) const
    {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || text.empty())
            Fail(Reason::NotNumber, text);
        if (value < least || value > most)
            Fail(Reason::OutOfRange, text, least, most);
        // Loses nothing, since the callers' limits all lie within 0 to 32767.
        return static_cast<std::int16_t>(value);
    }

    void Rebate(std::string_view value)
    {
        // "11 10" gives rebateFrom 11 and rebatePercent 10. With a third number the second part
        // would be "10 5", which Number refuses.
        const std::size_t blank = value.find(' ');
        if (blank == std::string_view::npos)
            Fail(Reason::Rebate);
        current_.rebateFrom = Number(TrimBlanks(value.substr(0, blank)), 0, MaxRide);
        current_.rebatePercent = Number(TrimBlanks(value.substr(blank + 1)), 0, MaxPercent);
    }

    void Bands(std::string_view value)
    {
        // Clears what an earlier "bands" line of the same rule set, so that a shorter list leaves
        // none of its bands behind.
        current_.bands = {};
        std::size_t count = 0;
        // Trimming on each round skips runs of blanks and makes sure that at least one character
        // is consumed.
        while (!(value = TrimBlanks(value)).empty()) {
            const std::size_t blank = std::min(value.find(' '), value.size());
            const std::string_view band = value.substr(0, blank);
            value.remove_prefix(blank);
            const std::size_t colon = band.find(':');
            if (colon == std::string_view::npos)
                Fail(Reason::BandForm);
            // Checked before the band is stored, so count never indexes past the array.
            if (count == IcBandCount)
                Fail(Reason::TooManyBands, {}, 0, int(IcBandCount));
            // A start is at least 1, so an entry whose `from` is 0 is an unused slot.
            const IcBand parsed{Number(band.substr(0, colon), 1, MaxRide),
                                Number(band.substr(colon + 1), 0, MaxPerMille)};
            // Starts must rise strictly: "1:10 11:20" passes, "11:20 11:30" does not.
            if (count > 0 && parsed.from <= current_.bands[count - 1].from)
                Fail(Reason::BandOrder);
            current_.bands[count++] = parsed;
        }
    }

    // "2025-04-01" or "2025-04": a month of 1-12 and a day of 1-31, as the table has always taken.
    std::string Date(std::string_view value) const
    {
        // The day is added for the check alone; "2025-04" is returned as written, without a day.
        const std::string whole = value.size() == 7 ? std::string(value) + "-01" : std::string(value);
        const auto date = ReadDateText(whole, '-');
        if (!date || !date->month().ok() || !date->day().ok())
            Fail(Reason::FirstDay);
        return std::string(value);
    }

    // Does nothing while no rule is open, which covers the first heading and a table without
    // rules.
    void FinishRule()
    {
        if (!open_)
            return;
        if (current_.validFrom.empty() || current_.source.empty())
            Fail(Reason::NoFirstDayOrSource, current_.name);
        presets_.push_back(current_);
        open_ = false;
    }

    std::string fileName_;
    // Raised before a line is read, so errors count lines from 1.
    int line_ = 0;
    bool open_ = false;
    RidePointPreset current_;
    std::vector<RidePointPreset> presets_;
};

}  // namespace

std::vector<RidePointPreset> ParseRidePointPresets(std::string_view text, const std::string& fileName)
{
    return Parser(fileName).Parse(text);
}

std::vector<RidePointPreset> ReadRidePointPresets(const std::filesystem::path& file)
{
    RecordFile opened(file, OpenMode::Read);
    // Tested before the read, so an oversized file is never loaded; exactly 64 KiB still passes.
    if (opened.Size() > MaxPresetBytes)
        throw IoError::FromErrno(file, EFBIG);
    const std::string text = ReadWholeFile(opened);
    // Closed before parsing, so the file is not held open when a malformed table throws.
    opened.Close();
    return ParseRidePointPresets(text, PathText(file));
}

// Assigns every rule field, zeros included, so nothing of a rule applied earlier remains in the
// route.
void ApplyPreset(const RidePointPreset& preset, RouteRecord& route)
{
    route.icRuleShape = preset.shape;
    route.icRebateFrom = preset.rebateFrom;
    route.icRebatePercent = preset.rebatePercent;
    route.icBands = preset.bands;
    route.icPointsPerMille = preset.flatPerMille;
    route.icFixedPoints = preset.fixedPoints;
}

}  // namespace velmo::storage
