#include "storage/ride_point_presets.h"

#include <cerrno>
#include <charconv>
#include <regex>

#include "storage/io_error.h"
#include "storage/record_file.h"
#include "storage/settings.h"

namespace velmo::storage {
namespace {

// A table of a few dozen rules is a few kilobytes; the limit bounds what a start reads.
constexpr std::uint64_t MaxPresetBytes = std::uint64_t{64} << 10;

// The ranges of the route form's fields.
constexpr int MaxRide = 32767;
constexpr int MaxPercent = 100;
constexpr int MaxPerMille = 1000;

class Parser {
public:
    explicit Parser(std::string fileName) : fileName_(std::move(fileName)) {}

    std::vector<RidePointPreset> Parse(std::string_view text)
    {
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++line_;
            Line(TrimBlanks(text.substr(start, end - start)));
            start = end + 1;
        }
        FinishRule();
        return presets_;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw PresetFileError(fileName_ + " の " + std::to_string(line_) + " 行目: " + what);
    }

    void Line(std::string_view text)
    {
        if (text.empty() || text.front() == '#')
            return;
        if (text.front() == '[') {
            if (text.back() != ']' || TrimBlanks(text.substr(1, text.size() - 2)).empty())
                Fail("ルール名は [名前] と書いて下さい");
            FinishRule();
            current_ = RidePointPreset{};
            current_.name = std::string(TrimBlanks(text.substr(1, text.size() - 2)));
            open_ = true;
            return;
        }
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            Fail("キー=値 の行ではありません");
        if (!open_)
            Fail("ルール名 [名前] の前に値があります");
        Value(TrimBlanks(text.substr(0, equals)), TrimBlanks(text.substr(equals + 1)));
    }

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
            Fail("知らないキーです: " + std::string(key));
    }

    IcRuleShape Shape(std::string_view value) const
    {
        if (value == "one-fare-back")
            return IcRuleShape::OneFareBack;
        if (value == "ride-bands")
            return IcRuleShape::RideBands;
        if (value == "month-band")
            return IcRuleShape::MonthBand;
        Fail("shape は one-fare-back, ride-bands, month-band のどれかです");
    }

    std::int16_t Number(std::string_view text, int least, int most) const
    {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || text.empty())
            Fail("数ではありません: " + std::string(text));
        if (value < least || value > most)
            Fail(std::string(text) + " は " + std::to_string(least) + "～" + std::to_string(most) + " の外です");
        return static_cast<std::int16_t>(value);
    }

    void Rebate(std::string_view value)
    {
        const std::size_t blank = value.find(' ');
        if (blank == std::string_view::npos)
            Fail("rebate は 回 率 の二つの数です");
        current_.rebateFrom = Number(TrimBlanks(value.substr(0, blank)), 0, MaxRide);
        current_.rebatePercent = Number(TrimBlanks(value.substr(blank + 1)), 0, MaxPercent);
    }

    void Bands(std::string_view value)
    {
        current_.bands = {};
        std::size_t count = 0;
        while (!(value = TrimBlanks(value)).empty()) {
            const std::size_t blank = std::min(value.find(' '), value.size());
            const std::string_view band = value.substr(0, blank);
            value.remove_prefix(blank);
            const std::size_t colon = band.find(':');
            if (colon == std::string_view::npos)
                Fail("帯は 開始回:率 と書いて下さい");
            if (count == IcBandCount)
                Fail("帯は4つまでです");
            const IcBand parsed{Number(band.substr(0, colon), 1, MaxRide),
                                Number(band.substr(colon + 1), 0, MaxPerMille)};
            if (count > 0 && parsed.from <= current_.bands[count - 1].from)
                Fail("帯は開始回の小さい順に書いて下さい");
            current_.bands[count++] = parsed;
        }
    }

    std::string Date(std::string_view value) const
    {
        static const std::regex date(R"(\d{4}-(0[1-9]|1[0-2])(-(0[1-9]|[12]\d|3[01]))?)");
        if (!std::regex_match(value.begin(), value.end(), date))
            Fail("from は YYYY-MM-DD か YYYY-MM です");
        return std::string(value);
    }

    void FinishRule()
    {
        if (!open_)
            return;
        if (current_.validFrom.empty() || current_.source.empty())
            Fail("ルール「" + current_.name + "」に from と source がありません");
        presets_.push_back(current_);
        open_ = false;
    }

    std::string fileName_;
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
    if (opened.Size() > MaxPresetBytes)
        throw IoError::FromErrno(file, EFBIG);
    const std::string text = ReadWholeFile(opened);
    opened.Close();
    return ParseRidePointPresets(text, PathText(file));
}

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
