#pragma once
// An IC card's ride history as commuters already have it, read only:
//
// | format            | header                                                                  | dates      |
// |-------------------|-------------------------------------------------------------------------|------------|
// | the mobile table  | 月日,種別,利用場所,種別,利用場所,残高,入金・利用額 (commas or tabs)       | mm/dd      |
// | the reader's CSV  | [カードID=…] 利用年月日,定期,鉄道会社名,入場駅/事業者名,定期,鉄道会社名, | yyyy/mm/dd |
// |                   | 出場駅/降車場所,利用額(円),残額(円),メモ                                 |            |
//
// Either comes as UTF-8 (with or without a byte order mark) or code page 932, its lines ended by
// LF, CR LF or CR alone. The header may stand anywhere (a page copied whole has lines above it
// and notes under the table); lines that are no row are skipped and counted. The mobile table
// has no year: it covers at most 26 weeks before the day it was taken, so each row takes the
// year that puts it within IcHistoryYearSpanDays days up to that day; a row that no year puts
// there is counted as undated.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::storage {

inline constexpr int IcHistoryMaxMegabytes = 10;
inline constexpr std::size_t IcHistoryMaxBytes = std::size_t{IcHistoryMaxMegabytes} * 1024 * 1024;
inline constexpr int IcHistoryYearSpanDays = 190;

enum class IcHistoryFormat { MobileTable, ReaderCsv };

struct IcRide {
    std::chrono::sys_days day;
    std::string entry;  // station names as the history gives them, in NFKC
    std::string exit;
    std::int64_t amount = 0;  // yen paid for the ride, as a positive figure
    bool onPass = false;      // the pass covered it
    int line = 0;             // 1-based

    bool operator==(const IcRide&) const = default;
};

// A row that is no ride: a purchase, a charge, a fare adjustment, a bus.
struct IcSkippedRow {
    int line = 0;
    std::string kind;  // its 種別 (the mobile table) or its place (the reader's CSV), in NFKC
    std::chrono::sys_days day{};

    bool operator==(const IcSkippedRow&) const = default;
};

struct IcHistory {
    IcHistoryFormat format = IcHistoryFormat::MobileTable;
    std::vector<IcRide> rides;  // in the order of the history
    std::vector<IcSkippedRow> skipped;
    std::vector<int> undated;  // lines of mobile rows more than IcHistoryYearSpanDays days back
    std::vector<int> notRows;  // lines that are neither the header nor a row (a page's text, notes)
    // The oldest and the newest day of any dated row; meaningless when there is none.
    std::chrono::sys_days oldest{}, newest{};

    bool HasRows() const { return !rides.empty() || !skipped.empty(); }
};

// A history that cannot be read: why, and the values that the window words it with. `Line()` is
// 0 when no line is to blame (size, encoding, empty).
class IcHistoryError : public std::runtime_error {
public:
    enum class Reason {
        TooLarge,  // Limit(): the largest history, in MB
        Encoding,  // neither UTF-8 nor code page 932
        Empty,     // no line besides blank ones and the card's own
        Header,    // no line is a known header; Line() and LineText() name the first line
        Row,       // a row of the table that cannot be read
        Date       // a row's date that no calendar has; Value() is the date as written
    };
    IcHistoryError(Reason reason, int line = 0, std::string text = {}, std::string value = {}, int limit = 0);
    Reason Why() const { return reason_; }
    int Line() const { return line_; }
    const std::string& LineText() const { return text_; }
    const std::string& Value() const { return value_; }
    int Limit() const { return limit_; }

private:
    Reason reason_;
    int line_;
    std::string text_;
    std::string value_;
    int limit_;
};

// Returns: the history held by `bytes` (pasted text in UTF-8, or a file's bytes); rows of the
// mobile table get their year from `importDay`, the day it was taken. Throws IcHistoryError. Linear in the input.
IcHistory ReadIcHistoryText(std::string_view bytes, std::chrono::sys_days importDay);

// Returns: the bytes of a history's file. Throws IoError (the file cannot be read, or is no plain
// file) or IcHistoryError (a file over IcHistoryMaxBytes, refused before it is read).
std::string ReadIcHistoryFile(const std::filesystem::path& file);

// Returns: ReadIcHistoryText(ReadIcHistoryFile(file), importDay).
IcHistory ReadIcHistory(const std::filesystem::path& file, std::chrono::sys_days importDay);

// Returns: `utf8` in Unicode normalization form KC (half-width kana made full-width, full-width
// letters and digits made plain). `utf8` must be valid UTF-8.
std::string Nfkc(std::string_view utf8);

}  // namespace velmo::storage
