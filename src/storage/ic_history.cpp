#include "storage/ic_history.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

#include "storage/date_text.h"
#include "storage/io_error.h"
#include "storage/plain_text.h"
#include "storage/text_field.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::string_view CardIdPrefix = "カードID=";

const std::vector<std::string_view> MobileHeader{
    "月日", "種別", "利用場所", "種別", "利用場所", "残高", "入金・利用額"};
const std::vector<std::string_view> ReaderHeader{"利用年月日",
                                                 "定期",
                                                 "鉄道会社名",
                                                 "入場駅/事業者名",
                                                 "定期",
                                                 "鉄道会社名",
                                                 "出場駅/降車場所",
                                                 "利用額(円)",
                                                 "残額(円)",
                                                 "メモ"};
// The reader's columns.
enum ReaderColumn { Date, EntryPass, EntryCompany, EntryStation, ExitPass, ExitCompany, ExitStation, Amount, Balance };
// The mobile table's columns.
enum MobileColumn { MonthDay, EntryKind, EntryPlace, ExitKind, ExitPlace, MobileBalance, MobileAmount };

// Figures are at most this many digits: more is no figure of a card, and would overflow.
constexpr std::size_t MaxFigureDigits = 12;

// Returns: the text in UTF-8, from UTF-8 (a byte order mark dropped) or code page 932.
std::string ToUtf8(std::string_view bytes)
{
    const auto refuse = [] { return IcHistoryError(IcHistoryError::Reason::Encoding); };
    // A NUL byte is text of neither kind (UTF-16, a binary file).
    if (bytes.find('\0') != std::string_view::npos)
        throw refuse();
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
        if (!IsUtf8(bytes))
            throw refuse();
        return std::string(bytes);
    }
    if (IsUtf8(bytes))
        return std::string(bytes);
    // Code page 932 cannot hold U+FFFD, so one in the decoded text stands for a byte it could not read.
    std::string decoded = DecodeCodePage932(std::string(bytes));
    if (decoded.find(ReplacementCharacter) != std::string::npos)
        throw refuse();
    return decoded;
}

// Returns: the cells of `line` separated by `separator`, a cell in double quotes holding the
// separator and "" for a quote; nothing when a quote is left open or text follows one.
std::optional<std::vector<std::string>> SplitCells(std::string_view line, char separator)
{
    std::vector<std::string> cells;
    std::size_t i = 0;
    while (true) {
        std::string cell;
        std::size_t start = i;
        while (start < line.size() && line[start] == ' ')
            ++start;
        if (start < line.size() && line[start] == '"') {
            i = start + 1;
            while (true) {
                if (i >= line.size())
                    return std::nullopt;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line[i++];
            }
            while (i < line.size() && line[i] == ' ')
                ++i;
            if (i < line.size() && line[i] != separator)
                return std::nullopt;
        } else {
            const std::size_t end = std::min(line.find(separator, i), line.size());
            cell = TrimBlanks(line.substr(i, end - i));
            i = end;
        }
        cells.push_back(std::move(cell));
        if (i >= line.size())
            return cells;
        ++i;  // the separator
    }
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ToInt(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Returns: the figure of a cell such as "-208", "+1,000", "\1,362" or "¥1,362" (after NFKC);
// 0 for an empty cell; nothing when it is no figure.
std::optional<std::int64_t> Figure(std::string_view cell)
{
    std::string digits;
    bool negative = false, signSeen = false;
    for (std::size_t i = 0; i < cell.size();) {
        const std::string_view rest = cell.substr(i);
        if (rest.starts_with("\\") || rest.starts_with(",") || rest.starts_with(" ")) {
            ++i;
        } else if (rest.starts_with("¥")) {
            i += std::string_view("¥").size();
        } else if ((rest[0] == '-' || rest[0] == '+') && digits.empty() && !signSeen) {
            negative = rest[0] == '-';
            signSeen = true;
            ++i;
        } else if (rest[0] >= '0' && rest[0] <= '9') {
            digits += rest[0];
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty())
        return signSeen ? std::nullopt : std::optional<std::int64_t>(0);
    if (digits.size() > MaxFigureDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return negative ? -value : value;
}

// Reads the lines of one history, keeping its line numbers.
class HistoryReader {
public:
    HistoryReader(std::string_view text, sys_days importDay) : text_(text), importDay_(importDay) {}

    IcHistory Read()
    {
        std::string_view line, first;
        int number = 0, firstNumber = 0;
        while (NextContentLine(line, number)) {
            // The reader's first line names the card.
            if (TrimBlanks(line).starts_with(CardIdPrefix))
                continue;
            if (firstNumber == 0) {
                first = line;
                firstNumber = number;
            }
            if (IsHeader(line))
                break;
            history_.notRows.push_back(number);
        }
        if (firstNumber == 0)
            throw IcHistoryError(IcHistoryError::Reason::Empty);
        if (!headerFound_)
            throw IcHistoryError(IcHistoryError::Reason::Header, firstNumber, std::string(first));
        while (NextContentLine(line, number))
            ReadRow(line, number);
        return std::move(history_);
    }

private:
    // Moves to the next line that is not blank; a line ends at LF, CR LF or a CR alone.
    // Returns: false at the end of the text.
    bool NextContentLine(std::string_view& line, int& number)
    {
        while (at_ < text_.size()) {
            const std::size_t end = std::min(text_.find_first_of("\r\n", at_), text_.size());
            line = text_.substr(at_, end - at_);
            at_ = end + 1;
            if (end < text_.size() && text_[end] == '\r' && at_ < text_.size() && text_[at_] == '\n')
                ++at_;
            number = ++lineNumber_;
            if (!TrimBlanks(line).empty())
                return true;
        }
        return false;
    }

    [[noreturn]] static void RowError(int number, std::string_view line)
    {
        throw IcHistoryError(IcHistoryError::Reason::Row, number, std::string(line));
    }

    std::vector<std::string> Cells(std::string_view line, int number) const
    {
        auto cells = SplitCells(line, separator_);
        if (!cells)
            RowError(number, line);
        for (auto& cell : *cells)
            cell = TrimBlanks(Nfkc(cell));
        return std::move(*cells);
    }

    static bool HeaderIs(const std::vector<std::string>& cells, const std::vector<std::string_view>& header)
    {
        return cells.size() == header.size() && std::equal(cells.begin(), cells.end(), header.begin());
    }

    // Returns: whether `line` is a header this reader knows; if so, takes its format and separator.
    bool IsHeader(std::string_view line)
    {
        const char separator = line.find('\t') != std::string_view::npos ? '\t' : ',';
        auto cells = SplitCells(line, separator);
        if (!cells)
            return false;
        for (auto& cell : *cells)
            cell = TrimBlanks(Nfkc(cell));
        // A copy from the page may end its lines with a separator.
        if (cells->size() > 1 && cells->back().empty())
            cells->pop_back();
        if (HeaderIs(*cells, MobileHeader))
            history_.format = IcHistoryFormat::MobileTable;
        else if (HeaderIs(*cells, ReaderHeader))
            history_.format = IcHistoryFormat::ReaderCsv;
        else
            return false;
        separator_ = separator;
        headerFound_ = true;
        return true;
    }

    // A line is a row of the table when it has the table's cells or begins with a date; any
    // other line (a note under the table, a page's text) is skipped.
    bool IsRow(const std::optional<std::vector<std::string>>& cells, std::string_view line, std::size_t columns) const
    {
        if (cells && cells->size() == columns)
            return true;
        const std::size_t end = std::min(line.find(separator_), line.size());
        const std::string first(TrimBlanks(line.substr(0, end)));
        const auto isDate = [&](std::string_view text) {
            const std::size_t slash = text.find('/');
            return slash != std::string_view::npos && IsDigits(text.substr(0, slash)) &&
                   !text.substr(slash + 1).empty() && std::isdigit(static_cast<unsigned char>(text[slash + 1]));
        };
        return isDate(first);
    }

    void ReadRow(std::string_view line, int number)
    {
        const std::size_t columns =
            history_.format == IcHistoryFormat::MobileTable ? MobileHeader.size() : ReaderHeader.size();
        std::optional<std::vector<std::string>> cells = SplitCells(line, separator_);
        if (cells) {
            for (auto& cell : *cells)
                cell = TrimBlanks(Nfkc(cell));
            // A trailing separator, or the reader's empty メモ left off.
            while (cells->size() > columns && cells->back().empty())
                cells->pop_back();
            if (history_.format == IcHistoryFormat::ReaderCsv && cells->size() == columns - 1)
                cells->emplace_back();
        }
        if (!IsRow(cells, line, columns)) {
            history_.notRows.push_back(number);
            return;
        }
        if (!cells || cells->size() != columns)
            RowError(number, line);
        if (history_.format == IcHistoryFormat::MobileTable)
            ReadMobileRow(*cells, line, number);
        else
            ReadReaderRow(*cells, line, number);
    }

    void ReadMobileRow(const std::vector<std::string>& cells, std::string_view line, int number)
    {
        const std::optional<sys_days> day = MobileDay(cells[MonthDay], line, number);
        const auto balance = Figure(cells[MobileBalance]);
        const auto amount = Figure(cells[MobileAmount]);
        if (!balance || !amount)
            RowError(number, line);
        if (!day) {
            history_.undated.push_back(number);
            return;
        }
        if (cells[EntryKind] == "入" && cells[ExitKind] == "出" && !cells[EntryPlace].empty() &&
            !cells[ExitPlace].empty())
            AddRide({*day, cells[EntryPlace], cells[ExitPlace], *amount < 0 ? -*amount : *amount, false, number});
        else
            AddSkipped(*day, {number, cells[EntryKind]});
    }

    void ReadReaderRow(const std::vector<std::string>& cells, std::string_view line, int number)
    {
        const sys_days day = ReaderDay(cells[Date], line, number);
        const auto balance = Figure(cells[Balance]);
        const auto amount = Figure(cells[Amount]);
        if (!balance || !amount)
            RowError(number, line);
        const std::string& entry = cells[EntryStation];
        const std::string& exit = cells[ExitStation];
        if (!entry.empty() && !exit.empty()) {
            const bool onPass = cells[EntryPass] == "定" || cells[ExitPass] == "定";
            // The reader writes what a ride cost as a plain figure; a sign is read the same.
            AddRide({day, entry, exit, *amount < 0 ? -*amount : *amount, onPass, number});
        } else {
            AddSkipped(day, {number, entry.empty() ? exit : entry});
        }
    }

    void AddRide(IcRide ride)
    {
        Extend(ride.day);
        history_.rides.push_back(std::move(ride));
    }

    void AddSkipped(sys_days day, IcSkippedRow row)
    {
        Extend(day);
        row.day = day;
        history_.skipped.push_back(std::move(row));
    }

    void Extend(sys_days day)
    {
        if (!history_.HasRows()) {
            history_.oldest = history_.newest = day;
            return;
        }
        history_.oldest = std::min(history_.oldest, day);
        history_.newest = std::max(history_.newest, day);
    }

    [[noreturn]] static void NoSuchDate(int number, std::string_view date, std::string_view line)
    {
        throw IcHistoryError(IcHistoryError::Reason::Date, number, std::string(line), std::string(date));
    }

    // "03/13": the day of that month and day within IcHistoryYearSpanDays up to the import day;
    // nothing when no year puts it there.
    std::optional<sys_days> MobileDay(std::string_view cell, std::string_view line, int number) const
    {
        const std::size_t slash = cell.find('/');
        if (slash == std::string_view::npos || slash > 2 || cell.size() - slash - 1 > 2 ||
            !IsDigits(cell.substr(0, slash)) || !IsDigits(cell.substr(slash + 1)))
            RowError(number, line);
        const month m{unsigned(ToInt(cell.substr(0, slash)))};
        const day d{unsigned(ToInt(cell.substr(slash + 1)))};
        const sys_days first = importDay_ - days{IcHistoryYearSpanDays - 1};
        bool exists = false;
        for (const year y : {year_month_day{importDay_}.year(), year_month_day{importDay_}.year() - years{1}}) {
            const year_month_day date{y, m, d};
            if (!date.ok())
                continue;
            exists = true;
            if (sys_days{date} >= first && sys_days{date} <= importDay_)
                return sys_days{date};
        }
        // 02/29 outside a leap year within the span is a day that never was, like 02/30.
        if (!exists || (m == February && d == day{29}))
            NoSuchDate(number, cell, line);
        return std::nullopt;
    }

    // "2026/03/13".
    static sys_days ReaderDay(std::string_view cell, std::string_view line, int number)
    {
        const auto date = ReadDateText(cell, '/', DayDigits::OneOrTwo);
        if (!date)
            RowError(number, line);
        if (!date->ok() || date->year() < year{1900})
            NoSuchDate(number, cell, line);
        return sys_days{*date};
    }

    std::string_view text_;
    sys_days importDay_;
    std::size_t at_ = 0;
    int lineNumber_ = 0;
    char separator_ = ',';
    bool headerFound_ = false;
    IcHistory history_;
};

}  // namespace

IcHistoryError::IcHistoryError(Reason reason, int line, std::string text, std::string value, int limit)
    : std::runtime_error("IC card history not read, at line " + std::to_string(line)),
      reason_(reason),
      line_(line),
      text_(std::move(text)),
      value_(std::move(value)),
      limit_(limit)
{
}

IcHistory ReadIcHistoryText(std::string_view bytes, sys_days importDay)
{
    if (bytes.size() > IcHistoryMaxBytes)
        throw IcHistoryError(IcHistoryError::Reason::TooLarge, 0, {}, {}, IcHistoryMaxMegabytes);
    const std::string text = ToUtf8(bytes);
    return HistoryReader(text, importDay).Read();
}

std::string ReadIcHistoryFile(const std::filesystem::path& file)
{
    std::error_code error;
    // A FIFO or a device would never end.
    if (!std::filesystem::is_regular_file(file, error)) {
        if (error)
            throw IoError::FromErrno(file, error.value());
        throw IoError::NotRegularFile(file);
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        throw IoError::FromErrno(file, error.value());
    if (size > IcHistoryMaxBytes)
        throw IcHistoryError(IcHistoryError::Reason::TooLarge, 0, {}, {}, IcHistoryMaxMegabytes);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw IoError::FromErrno(file, errno);
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    bytes.resize(std::size_t(in.gcount()));
    if (in.bad())
        throw IoError::FromErrno(file, errno);
    return bytes;
}

IcHistory ReadIcHistory(const std::filesystem::path& file, sys_days importDay)
{
    return ReadIcHistoryText(ReadIcHistoryFile(file), importDay);
}

}  // namespace velmo::storage
