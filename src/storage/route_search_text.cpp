#include "storage/route_search_text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "storage/plain_text.h"

namespace velmo::storage {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view IdeographicSpace = "\u3000";
constexpr std::string_view DoubleArrow = "⇒";
constexpr std::string_view StationMark = "■";
constexpr std::string_view Yen = "円";

// After the full-width forms are made plain (see Plain).
constexpr std::string_view YahooTime = "所要時間";
constexpr std::string_view YahooIcFare = "運賃[IC優先]";
constexpr std::string_view YahooTicketFare = "運賃[現金優先]";
constexpr std::string_view JorudanTimes = "発着時間:";
constexpr std::string_view JorudanTotal = "総額:";
constexpr std::string_view JorudanIc = "(IC利用)";
constexpr std::string_view JorudanCash = "(現金)";

constexpr std::array<std::string_view, 2> CommuterPassWords = {"定期券", "通勤"};
constexpr std::string_view StudentPassWord = "通学";
constexpr std::string_view OffPeakWord = "オフピーク";
constexpr std::array<std::string_view, 6> MonthUnits = {"ヶ月", "ヵ月", "か月", "カ月", "ケ月", "箇月"};

// Returns: the line number (from 1) of the first byte that is no UTF-8, or 0 when all are.
int FirstNonUtf8Line(std::string_view text)
{
    int line = 1;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        if (length == 0)
            return line;
        const bool crAlone = text[pos] == '\r' && (pos + 1 == text.size() || text[pos + 1] != '\n');
        if (text[pos] == '\n' || crAlone)
            ++line;
        pos += length;
    }
    return 0;
}

// Calls `take` with the number (from 1) and the text of each line of `text`, which end in LF,
// CRLF or CR.
template <typename Take>
void ForEachLine(std::string_view text, Take take)
{
    int number = 0;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '\n' && text[pos] != '\r')
            continue;
        take(++number, text.substr(start, pos - start));
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            ++pos;
        start = pos + 1;
    }
    if (start < text.size())
        take(++number, text.substr(start));
}

// Returns: `line` of valid UTF-8 with the full-width forms of ASCII (U+FF01 to U+FF5E) and the
// ideographic space made plain.
std::string Plain(std::string_view line)
{
    std::string plain;
    plain.reserve(line.size());
    for (std::size_t pos = 0; pos < line.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(line[pos + k]); };
        const std::size_t length = Utf8SequenceLength(line, pos);
        if (length == 3) {
            const unsigned code = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                plain += static_cast<char>(code - 0xFEE0);
                pos += 3;
                continue;
            }
            if (code == 0x3000) {
                plain += ' ';
                pos += 3;
                continue;
            }
        }
        plain.append(line.substr(pos, length));
        pos += length;
    }
    return plain;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Returns: the length of the blank (space, tab or ideographic space) at `pos`, or 0.
std::size_t BlankAt(std::string_view text, std::size_t pos)
{
    if (pos < text.size() && IsSpace(text[pos]))
        return 1;
    return text.substr(pos).starts_with(IdeographicSpace) ? IdeographicSpace.size() : 0;
}

bool IsBlankLine(std::string_view line)
{
    return TrimBlanks(line, Blanks::WithIdeographicSpace).empty();
}

// Returns: the text from `pos` up to the first blank.
std::string_view UpToBlank(std::string_view text, std::size_t pos)
{
    std::size_t end = pos;
    while (end < text.size() && BlankAt(text, end) == 0)
        ++end;
    return text.substr(pos, end - pos);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A price "9,240円" read from plain text.
struct Price {
    enum class State { Absent, Read, TooLarge } state = State::Absent;
    std::int32_t yen = 0;
    std::size_t end = 0;  // just after 円 (or where the reading stopped)
};

// Returns: the price at `pos` of plain text, after blanks. Digits may be grouped by commas.
Price ReadPrice(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    Price price;
    price.end = pos;
    if (pos >= text.size() || !IsDigit(text[pos]))
        return price;
    std::int64_t yen = 0;
    bool tooLarge = false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] == ',' && pos + 1 < text.size() && IsDigit(text[pos + 1]))
            continue;
        if (!IsDigit(text[pos]))
            break;
        yen = yen * 10 + (text[pos] - '0');
        if (yen > std::numeric_limits<std::int32_t>::max()) {
            tooLarge = true;
            yen = 0;  // keeps reading the digits, so that the caller goes past them all
        }
    }
    price.end = pos;
    if (!text.substr(pos).starts_with(Yen))
        return price;
    price.end = pos + Yen.size();
    price.state = tooLarge ? Price::State::TooLarge : Price::State::Read;
    price.yen = static_cast<std::int32_t>(yen);
    return price;
}

// Collects what the lines give, one line at a time, in a single pass.
class Reader {
public:
    void Take(int number, std::string_view line)
    {
        number_ = number;
        line_ = line;
        const std::string plain = Plain(line);
        if (IsBlankLine(plain)) {
            inPassBlock_ = false;
            return;
        }
        if (ended_)
            return;
        if (stationSeen_ && StartsARoute(plain)) {
            // A page with several routes: the first one is the route.
            ended_ = true;
            return;
        }
        if (headingFrom_.empty() && !yahooMarker_ && !stationSeen_)
            TakeHeading(line);
        TakeMarkers(plain);
        TakeStation(line);
        TakeFares(plain);
        TakePasses(plain);
    }

    RouteSearchResult Result() const
    {
        RouteSearchResult result = found_;
        if (jorudan_) {
            result.layout = RouteSearchLayout::Jorudan;
        } else if (!headingFrom_.empty() && !headingTo_.empty() && yahooMarker_) {
            result.layout = RouteSearchLayout::Yahoo;
            if (result.from.empty()) {
                result.from = headingFrom_;
                result.to = headingTo_;
            }
        } else {
            throw RouteSearchTextError(RouteSearchTextError::Cause::UnknownLayout, 0, {});
        }
        if (badAmount_)
            throw *badAmount_;
        return result;
    }

private:
    // Yahoo's heading "中野⇒新宿", spaces around ⇒ or not, via stations between or not: the first
    // such line above the route's summary, after whatever a copy took along (a date, a title).
    void TakeHeading(std::string_view line)
    {
        const std::size_t first = line.find(DoubleArrow);
        if (first == std::string_view::npos)
            return;
        const std::size_t last = line.rfind(DoubleArrow);
        const std::string_view from = UpToBlank(TrimBlanks(line.substr(0, first), Blanks::WithIdeographicSpace), 0);
        const std::string_view to =
            UpToBlank(TrimBlanks(line.substr(last + DoubleArrow.size()), Blanks::WithIdeographicSpace), 0);
        if (from.empty() || to.empty())
            return;
        headingFrom_ = from;
        headingTo_ = to;
    }

    static bool StartsARoute(std::string_view plain)
    {
        return plain.starts_with(YahooTime) || plain.starts_with(JorudanTimes);
    }

    void TakeMarkers(std::string_view plain)
    {
        jorudan_ = jorudan_ || plain.starts_with(JorudanTimes) || plain.starts_with(JorudanTotal);
        yahooMarker_ = yahooMarker_ || plain.starts_with(YahooTime) || plain.starts_with(YahooIcFare) ||
                       plain.starts_with(YahooTicketFare);
    }

    // "■新宿    8番線着": the station, without what follows a blank.
    void TakeStation(std::string_view line)
    {
        std::size_t pos = 0;
        while (std::size_t blank = BlankAt(line, pos))
            pos += blank;
        if (!line.substr(pos).starts_with(StationMark))
            return;
        pos += StationMark.size();
        while (std::size_t blank = BlankAt(line, pos))
            pos += blank;
        const std::string_view station = UpToBlank(line, pos);
        if (station.empty())
            return;
        stationSeen_ = true;
        if (found_.from.empty())
            found_.from = station;
        found_.to = station;
    }

    void TakeFares(std::string_view plain)
    {
        if (plain.starts_with(YahooIcFare)) {
            TakeFare(plain, YahooIcFare.size(), found_.icFare);
        } else if (plain.starts_with(YahooTicketFare)) {
            TakeFare(plain, YahooTicketFare.size(), found_.ticketFare);
        } else if (plain.starts_with(JorudanTotal)) {
            // "総額：408円（IC利用）" or "総額：410円（現金）"; a total of neither kind fills nothing.
            const Price price = CheckedPrice(plain, JorudanTotal.size());
            std::string_view rest = plain.substr(price.end);
            while (!rest.empty() && IsSpace(rest.front()))
                rest.remove_prefix(1);
            if (rest.starts_with(JorudanIc))
                Keep(price, found_.icFare);
            else if (rest.starts_with(JorudanCash))
                Keep(price, found_.ticketFare);
        }
    }

    void TakeFare(std::string_view plain, std::size_t pos, std::optional<std::int32_t>& fare)
    {
        Keep(CheckedPrice(plain, pos), fare);
    }

    // Returns: the price at `pos` of a line that promises one; a price that does not read is
    // kept as the text's fault.
    Price CheckedPrice(std::string_view plain, std::size_t pos)
    {
        const Price price = ReadPrice(plain, pos);
        if (price.state != Price::State::Read)
            BadAmount();
        return price;
    }

    static void Keep(const Price& price, std::optional<std::int32_t>& value)
    {
        if (price.state == Price::State::Read && !value)
            value = price.yen;
    }

    void BadAmount()
    {
        if (!badAmount_)
            badAmount_.emplace(RouteSearchTextError::Cause::BadAmount, number_, Shortened(line_));
    }

    // Returns: `line` as a message can show it, cut at a character.
    static std::string Shortened(std::string_view line)
    {
        constexpr std::size_t Longest = 120;
        if (line.size() <= Longest)
            return std::string(line);
        std::size_t end = 0;
        while (end + Utf8SequenceLength(line, end) <= Longest)
            end += Utf8SequenceLength(line, end);
        return std::string(line.substr(0, end)) + "…";
    }

    // One pass over the line: the words say whose pass a price is, "1ヶ月 9,240円" gives it.
    void TakePasses(std::string_view plain)
    {
        for (std::size_t pos = 0; pos < plain.size();) {
            if (const std::size_t word = PassWordAt(plain, pos)) {
                pos += word;
            } else if (IsDigit(plain[pos])) {
                pos = TakeMonths(plain, pos);
            } else {
                ++pos;
            }
        }
    }

    // Returns: the length of a word that opens a block of pass prices at `pos`, or 0.
    std::size_t PassWordAt(std::string_view plain, std::size_t pos)
    {
        const std::string_view rest = plain.substr(pos);
        for (std::string_view word : CommuterPassWords) {
            if (rest.starts_with(word)) {
                OpenPassBlock(true);
                return word.size();
            }
        }
        if (rest.starts_with(StudentPassWord)) {
            OpenPassBlock(false);
            return StudentPassWord.size();
        }
        if (rest.starts_with(OffPeakWord)) {
            OpenPassBlock(false);
            // "オフピーク定期券" is no commuter pass of the route's.
            const std::string_view after = rest.substr(OffPeakWord.size());
            return OffPeakWord.size() + (after.starts_with(CommuterPassWords[0]) ? CommuterPassWords[0].size() : 0);
        }
        return 0;
    }

    void OpenPassBlock(bool commuter)
    {
        inPassBlock_ = true;
        commuterPass_ = commuter;
    }

    // Reads "6ヶ月：49,880円" from the digits at `pos`. Returns: where reading goes on.
    std::size_t TakeMonths(std::string_view plain, std::size_t pos)
    {
        int months = 0;
        for (; pos < plain.size() && IsDigit(plain[pos]); ++pos)
            months = std::min(months * 10 + (plain[pos] - '0'), 100);
        std::string_view rest = plain.substr(pos);
        std::size_t unit = 0;
        for (std::string_view name : MonthUnits) {
            if (rest.starts_with(name))
                unit = name.size();
        }
        if (unit == 0)
            return pos;
        pos += unit;
        while (pos < plain.size() && (IsSpace(plain[pos]) || plain[pos] == ':'))
            ++pos;
        std::optional<std::int32_t>* pass = months == 1   ? &found_.pass1
                                            : months == 3 ? &found_.pass3
                                            : months == 6 ? &found_.pass6
                                                          : nullptr;
        if (!inPassBlock_ || !commuterPass_ || !pass)
            return pos;
        const Price price = ReadPrice(plain, pos);
        if (price.state == Price::State::TooLarge)
            BadAmount();
        Keep(price, *pass);
        return std::max(pos, price.end);
    }

    RouteSearchResult found_;
    std::string headingFrom_;
    std::string headingTo_;
    bool stationSeen_ = false;
    bool ended_ = false;
    bool jorudan_ = false;
    bool yahooMarker_ = false;
    bool inPassBlock_ = false;
    bool commuterPass_ = false;
    std::optional<RouteSearchTextError> badAmount_;
    int number_ = 0;
    std::string_view line_;
};

// For logs and tests only: the windows word the error from its cause and values.
std::string Describe(RouteSearchTextError::Cause cause, int line)
{
    constexpr const char* Names[] = {"not UTF-8", "unknown layout", "bad amount"};
    return std::string("route search text: ") + Names[static_cast<int>(cause)] + ", line " + std::to_string(line);
}

}  // namespace

RouteSearchTextError::RouteSearchTextError(Cause cause, int line, std::string lineText)
    : std::runtime_error(Describe(cause, line)), cause_(cause), line_(line), lineText_(std::move(lineText))
{
}

RouteSearchResult ReadRouteSearchText(std::string_view utf8)
{
    if (const int line = FirstNonUtf8Line(utf8))
        throw RouteSearchTextError(RouteSearchTextError::Cause::NotUtf8, line, {});
    if (utf8.starts_with(Bom))
        utf8.remove_prefix(Bom.size());
    Reader reader;
    ForEachLine(utf8, [&](int number, std::string_view line) { reader.Take(number, line); });
    return reader.Result();
}

}  // namespace velmo::storage
