/*
 * Checks how the text of an IC card history, a mobile table or a card reader's CSV, turns into
 * dated rides, skipped rows and the numbers of lines left out. Sample texts go through
 * ReadIcHistoryText together with an import day, which supplies the year where a row has just
 * month and day. RidesOf and SkippedKinds cut the result down to what the tests compare, in the
 * order of the rows. Line numbers start at 1 and count blank lines and whatever stands above the
 * header, so a line added to a sample shifts the expected numbers. The last two tests cover
 * refusals: bad content throws IcHistoryError, a path that cannot be read IoError.
 */
#include "storage/ic_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "storage/io_error.h"
#include "storage/text_field.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;

// Fixed, so that the years worked out for month/day rows do not depend on the day the tests run:
// seen from here 03/13 is in 2026, while 12/26 and 09/17 are in 2025.
constexpr sys_days ImportDay = sys_days{2026y / March / 15};

// The mobile table of a card, newest first: a New Year inside its 26 weeks, a purchase, an
// auto-charge in half-width kana, a fare adjustment, and subway stations with operator marks.
const std::string MobileCommas =
    "月日,種別,利用場所,種別,利用場所,残高,入金・利用額\n"
    "03/13,入,中野,出,新宿,\"\\1,362\",-208\n"
    "03/13,物販,,,,\"\\1,570\",-130\n"
    "03/12,入,都六本木,出,ﾒ大手町,\"\\1,700\",\"-1,200\"\n"
    "01/05,ｵｰﾄ,ﾁｬｰｼﾞ,,,\"\\2,900\",\"+3,000\"\n"
    "12/26,入,新宿,出,中野,¥110,-208\n"
    "12/26,精,中野,,,¥318,-10\n"
    "09/17,入,ﾅｶﾉ,出,ｼﾝｼﾞｭｸ,￥328,-208\n";

// The same as copied from the page, oldest first and with tabs; figures keep their commas.
const std::string MobileTabs =
    "月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\t\r\n"
    "09/17\t入\tﾅｶﾉ\t出\tｼﾝｼﾞｭｸ\t￥328\t-208\t\r\n"
    "12/26\t精\t中野\t\t\t¥318\t-10\t\r\n"
    "12/26\t入\t新宿\t出\t中野\t¥110\t-208\t\r\n"
    "\r\n"
    "01/05\tｵｰﾄ\tﾁｬｰｼﾞ\t\t\t\\2,900\t+3,000\t\r\n"
    "03/12\t入\t都六本木\t出\tﾒ大手町\t\\1,700\t-1,200\t\r\n"
    "03/13\t物販\t\t\t\t\\1,570\t-130\t\r\n"
    "03/13\t入\t中野\t出\t新宿\t\\1,362\t-208\t\r\n";

// Kept apart from the rows so that a test can put a title above it or a single row of its own
// below it. Its dates carry the year, unlike those of the mobile table.
const std::string ReaderHeader =
    "利用年月日,定期,鉄道会社名,入場駅/事業者名,定期,鉄道会社名,出場駅/降車場所,利用額(円),残額(円),メモ\n";
// The reader's CSV: pass rides, a bus, a purchase, a charge and a ride past the pass.
const std::string ReaderRows =
    "2026/01/06,定,JR東日本,中野,定,JR東日本,新宿,0,1570,\n"
    "2026/01/05,,JR東日本,新宿,,JR東日本,中野,208,1570,\n"
    "2026/01/05,,,物販,,,,130,1778,\n"
    "2026/01/04,定,JR東日本,中野,,東京メトロ,大手町,170,1908,\n"
    "2026/01/03,,,都営バス,,,,210,2078\n"
    "2025/12/30,,,,,,,-3000,2288,チャージ\n";

// The part of a history's ride that the tests compare. The amount is the fare as a positive
// figure: -208 in the mobile table and 208 in the reader's CSV both give 208. The line number is
// left out and checked on its own.
struct Ride {
    sys_days day;
    std::string entry, exit;
    std::int64_t amount;
    bool onPass;
};

// Keeps the order of history.rides, so that comparing the result also checks that rides come out
// in the order of their rows.
std::vector<Ride> RidesOf(const IcHistory& history)
{
    std::vector<Ride> rides;
    for (const auto& ride : history.rides)
        rides.push_back({ride.day, ride.entry, ride.exit, ride.amount, ride.onPass});
    return rides;
}

// Comparing two vectors of Ride needs this. It stands in the namespace of Ride, where the standard
// library's templates find it by argument-dependent lookup.
bool operator==(const Ride& a, const Ride& b)
{
    return a.day == b.day && a.entry == b.entry && a.exit == b.exit && a.amount == b.amount && a.onPass == b.onPass;
}

// GoogleTest finds this by its name and the argument's namespace and uses it in failure messages,
// which would otherwise show the bytes of the struct. A ride reads as "2026/3/13 中野-新宿 208", with
// " 定" after it for a ride on a pass.
void PrintTo(const Ride& ride, std::ostream* out)
{
    const year_month_day date{ride.day};
    *out << int(date.year()) << '/' << unsigned(date.month()) << '/' << unsigned(date.day()) << ' ' << ride.entry << '-'
         << ride.exit << ' ' << ride.amount << (ride.onPass ? " 定" : "");
}

// An empty kind stays in the list as an empty string, so the length still tells how many rows were
// skipped.
std::vector<std::string> SkippedKinds(const IcHistory& history)
{
    std::vector<std::string> kinds;
    for (const auto& row : history.skipped)
        kinds.push_back(row.kind);
    return kinds;
}

TEST(IcHistoryTest, MobileTableGetsYearsFromTheImportDayInEitherLayoutAndOrder)
{
    // Half-width kana are expected in full width (ﾅｶﾉ as ナカノ, ﾒ大手町 as メ大手町), and the quoted
    // "-1,200" as 1200, without its sign and comma.
    const std::vector<Ride> newestFirst{
        {sys_days{2026y / March / 13}, "中野", "新宿", 208, false},
        {sys_days{2026y / March / 12}, "都六本木", "メ大手町", 1200, false},
        {sys_days{2025y / December / 26}, "新宿", "中野", 208, false},
        {sys_days{2025y / September / 17}, "ナカノ", "シンジュク", 208, false},
    };
    const IcHistory commas = ReadIcHistoryText(MobileCommas, ImportDay);
    EXPECT_EQ(commas.format, IcHistoryFormat::MobileTable);
    EXPECT_EQ(RidesOf(commas), newestFirst);
    EXPECT_EQ(SkippedKinds(commas), (std::vector<std::string>{"物販", "オート", "精"}));
    EXPECT_EQ(commas.rides[1].line, 4);
    EXPECT_EQ(commas.oldest, sys_days{2025y / September / 17});
    EXPECT_EQ(commas.newest, sys_days{2026y / March / 13});

    const IcHistory tabs = ReadIcHistoryText(MobileTabs, ImportDay);
    // The tab sample holds the same rows the other way round, so the same rides are expected in
    // reverse; the reader must not sort them.
    const std::vector<Ride> oldestFirst(newestFirst.rbegin(), newestFirst.rend());
    EXPECT_EQ(RidesOf(tabs), oldestFirst);
    EXPECT_EQ(SkippedKinds(tabs), (std::vector<std::string>{"精", "オート", "物販"}));
    EXPECT_EQ(tabs.rides.back().line, 9);  // the blank line counts
}

TEST(IcHistoryTest, TheSpanEndsOnTheImportDayAndReachesBack190Days)
{
    // Reads a table of one row and gives the day its ride got. Were the row left undated, at(0)
    // would throw and fail the test instead of reading past the end of an empty vector.
    const auto day = [](sys_days importDay, const std::string& monthDay) {
        return ReadIcHistoryText(
                   "月日,種別,利用場所,種別,利用場所,残高,入金・利用額\n" + monthDay + ",入,中野,出,新宿,100,-208\n",
                   importDay)
            .rides.at(0)
            .day;
    };
    // 190 days up to 2026/03/15 begin on 2025/09/07.
    EXPECT_EQ(day(ImportDay, "03/15"), sys_days{2026y / March / 15});
    EXPECT_EQ(day(ImportDay, "09/07"), sys_days{2025y / September / 7});
    // 29 February takes the import day's own year here, as 2028 is a leap year and the day lies
    // just before 1 March.
    EXPECT_EQ(day(sys_days{2028y / March / 1}, "02/29"), sys_days{2028y / February / 29});
    EXPECT_EQ(day(sys_days{2026y / December / 31}, "12/31"), sys_days{2026y / December / 31});
    // 2026/07/01 would lie after the import day, so the year before is taken; that is 185 days
    // with both ends counted, still within 190. The month and day also read without leading zeros.
    EXPECT_EQ(day(sys_days{2026y / January / 1}, "7/1"), sys_days{2025y / July / 1});
}

TEST(IcHistoryTest, RowsOutsideThe190DaysAreCountedAsUndatedNotRefused)
{
    // 190 days up to 2026/03/15 begin on 2025/09/07 (15 + 28 + 31 + 31 + 30 + 31 + 24 days of
    // September from the 7th = 190); 09/06 is one day beyond, 03/16 would be 2025/03/16.
    const IcHistory history = ReadIcHistoryText(
        "月日,種別,利用場所,種別,利用場所,残高,入金・利用額\n"
        "03/16,入,中野,出,新宿,100,-208\n"
        "09/07,入,中野,出,新宿,100,-208\n"
        "09/06,入,中野,出,新宿,100,-208\n"
        "08/31,物販,,,,100,-130\n",
        ImportDay);
    ASSERT_EQ(history.rides.size(), 1u);
    EXPECT_EQ(history.rides[0].day, sys_days{2025y / September / 7});
    EXPECT_EQ(history.undated, (std::vector<int>{2, 4, 5}));
    // Undated rows do not widen the span: both ends are the day of the one row that got a date.
    EXPECT_EQ(history.oldest, sys_days{2025y / September / 7});
    EXPECT_EQ(history.newest, sys_days{2025y / September / 7});
}

TEST(IcHistoryTest, FindsTheHeaderInACopiedPageAndCountsWhatIsNoRow)
{
    // A page copied whole, with CR alone ending its lines as some readers write them.
    const std::string page =
        "モバイルSuica 会員メニュー\r"
        "SF（電子マネー）利用履歴\r"
        "\r"
        "月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\r"
        "03/13\t入\t中野\t出\t新宿\t\\1,362\t-208\r"
        "03/12\t物販\t\t\t\t\\1,570\t-130\r"
        "※ 最新の100件までを表示しています\r"
        "ページの先頭へ";
    const IcHistory history = ReadIcHistoryText(page, ImportDay);
    EXPECT_EQ(history.format, IcHistoryFormat::MobileTable);
    ASSERT_EQ(history.rides.size(), 1u);
    EXPECT_EQ(history.rides[0].line, 5);
    EXPECT_EQ(SkippedKinds(history), std::vector<std::string>{"物販"});
    EXPECT_EQ(history.notRows, (std::vector<int>{1, 2, 7, 8}));

    // The reader's CSV with CR alone and a title above it.
    const IcHistory reader =
        ReadIcHistoryText("履歴\r" + ReaderHeader + "2026/01/05,,JR東日本,新宿,,JR東日本,中野,208,1570,\r", ImportDay);
    // ReaderHeader ends in LF while the title and the row end in CR, so this text also mixes line
    // ends.
    EXPECT_EQ(reader.format, IcHistoryFormat::ReaderCsv);
    EXPECT_EQ(reader.rides.size(), 1u);
    EXPECT_EQ(reader.notRows, std::vector<int>{1});
}

TEST(IcHistoryTest, ReaderCsvInEachEncodingWithPassRides)
{
    // The ride of 4 January has the pass mark at the entry alone and cost 170, yet it counts as a
    // pass ride: one mark is enough, and the amount need not be 0.
    const std::vector<Ride> expected{
        {sys_days{2026y / January / 6}, "中野", "新宿", 0, true},
        {sys_days{2026y / January / 5}, "新宿", "中野", 208, false},
        {sys_days{2026y / January / 4}, "中野", "大手町", 170, true},
    };
    const std::string utf8 = ReaderHeader + ReaderRows;
    const std::string cardId = "カードID=JE802B12345678901\r\n";
    const std::vector<std::pair<const char*, std::string>> files{
        {"UTF-8", utf8},
        {"UTF-8 with a byte order mark and the card's line", "\xEF\xBB\xBF" + cardId + utf8},
        {"code page 932", EncodeCodePage932(cardId + utf8, 4096)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const IcHistory history = ReadIcHistoryText(bytes, ImportDay);
        EXPECT_EQ(history.format, IcHistoryFormat::ReaderCsv);
        EXPECT_EQ(RidesOf(history), expected);
        // The kind comes from the entry column, 入場駅/事業者名. The charge leaves that cell empty, and
        // its note チャージ in the last column is not used instead. The bus row ends without the cell
        // for the note and is read all the same.
        EXPECT_EQ(SkippedKinds(history), (std::vector<std::string>{"物販", "都営バス", ""}));
        // This is the day of the charge, so skipped rows count towards the span; the oldest ride
        // is of 4 January 2026.
        EXPECT_EQ(history.oldest, sys_days{2025y / December / 30});
    }
    EXPECT_NE(EncodeCodePage932(utf8, 4096), utf8);  // the third case really is another encoding
}

TEST(IcHistoryTest, RefusesBadInputNamingTheLine)
{
    const std::string mobile = "月日,種別,利用場所,種別,利用場所,残高,入金・利用額\n03/13,入,中野,出,新宿,100,-208\n";
    using Reason = IcHistoryError::Reason;
    struct Case {
        const char* name;
        std::string bytes;
        Reason reason;
        // 0, with an empty text, where the fault is the whole input's: its size, its encoding or
        // nothing in it to read. Otherwise the text is the line as it stands, without its line
        // end.
        int line;
        std::string text;
    };
    const std::vector<Case> cases{
        {"over 10 MB", mobile + std::string(IcHistoryMaxBytes, ' '), Reason::TooLarge, 0, ""},
        {"empty", "\n \r\n", Reason::Empty, 0, ""},
        {"only the card's line", "カードID=1\n", Reason::Empty, 0, ""},
        {"unknown header", "\n日付,金額\n", Reason::Header, 2, "日付,金額"},
        {"no header under a page's lines",
         "カードID=1\nSF（電子マネー）利用履歴\n03/13,入,中野,出,新宿,100,-208\n",
         Reason::Header,
         2,
         "SF（電子マネー）利用履歴"},
        {"header of another column",
         "月日,種別,利用場所,種別,利用場所,残高\n",
         Reason::Header,
         1,
         "月日,種別,利用場所,種別,利用場所,残高"},
        {"a cell too few", mobile + "03/14,入,中野,出,新宿,100\n", Reason::Row, 3, "03/14,入,中野,出,新宿,100"},
        {"open quote",
         mobile + "03/14,入,中野,出,新宿,\"\\1,362,-208\n",
         Reason::Row,
         3,
         "03/14,入,中野,出,新宿,\"\\1,362,-208"},
        {"no figure", mobile + "03/14,入,中野,出,新宿,100,-2O8\r\n", Reason::Row, 3, "03/14,入,中野,出,新宿,100,-2O8"},
        {"a date of no form",
         mobile + "3月14日,入,中野,出,新宿,100,-208\n",
         Reason::Row,
         3,
         "3月14日,入,中野,出,新宿,100,-208"},
        {"02/30", mobile + "02/30,入,中野,出,新宿,100,-208\n", Reason::Date, 3, "02/30,入,中野,出,新宿,100,-208"},
        {"13/01", mobile + "13/01,入,中野,出,新宿,100,-208\n", Reason::Date, 3, "13/01,入,中野,出,新宿,100,-208"},
        {"02/29 of no leap year",
         mobile + "02/29,入,中野,出,新宿,100,-208\n",
         Reason::Date,
         3,
         "02/29,入,中野,出,新宿,100,-208"},
        {"2025/02/29",
         ReaderHeader + "2025/02/29,,JR東日本,中野,,JR東日本,新宿,208,1570,\n",
         Reason::Date,
         2,
         "2025/02/29,,JR東日本,中野,,JR東日本,新宿,208,1570,"},
        {"a two-digit year",
         ReaderHeader + "26/01/05,,JR東日本,中野,,JR東日本,新宿,208,1570,\n",
         Reason::Row,
         2,
         "26/01/05,,JR東日本,中野,,JR東日本,新宿,208,1570,"},
        {"neither encoding", mobile + "03/14,入,\x82\xFF,出,新宿,100,-208\n", Reason::Encoding, 0, ""},
        {"UTF-16", std::string("\xFF\xFE\x08\x67\x65\x65", 6), Reason::Encoding, 0, ""},
        {"broken UTF-8 after a byte order mark", "\xEF\xBB\xBF\xE6\x9C", Reason::Encoding, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadIcHistoryText(c.bytes, ImportDay);
            // Reached when nothing was thrown. An exception of another type is not caught below
            // and fails the test too.
            ADD_FAILURE() << "read";
        } catch (const IcHistoryError& error) {
            EXPECT_EQ(error.Why(), c.reason);
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.LineText(), c.text);
        }
    }
}

TEST(IcHistoryTest, ReadsAFileAndRefusesOneOver10MbBeforeReadingIt)
{
    // Inside namespace velmo this names velmo::testing, not GoogleTest's own namespace of the same
    // name.
    const testing::TempDir dir;
    const auto file = dir.Path() / "history.csv";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read. Binary mode keeps the line ends as written on Windows.
    std::ofstream(file, std::ios::binary) << ReaderHeader << ReaderRows;
    EXPECT_EQ(ReadIcHistory(file, ImportDay).rides.size(), 3u);

    std::filesystem::resize_file(file, IcHistoryMaxBytes + 1);  // sparse: nothing to read in it
    EXPECT_THROW(ReadIcHistory(file, ImportDay), IcHistoryError);
    // A missing file and a folder in place of a file are failures of access, not of content, hence
    // the other exception type.
    EXPECT_THROW(ReadIcHistory(dir.Path() / "missing.csv", ImportDay), IoError);
    EXPECT_THROW(ReadIcHistory(dir.Path(), ImportDay), IoError);
}

}  // namespace
}  // namespace velmo::storage
