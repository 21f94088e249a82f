// Route search texts, written by hand in the layouts that the two searches give.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "storage/route_search_text.h"

namespace velmo::storage {
namespace {

using Layout = RouteSearchLayout;
using Cause = RouteSearchTextError::Cause;
// Keeps the expected results below short. A price that the text does not give must come back as
// nullopt, which differs from a price of 0.
constexpr std::nullopt_t None = std::nullopt;

// Yahoo's shared text, one IC fare, no passes: LF line ends, the full-width space after 所要時間.
const std::string YahooIc =
    "中野⇒新宿\n"
    "2026年03月02日\n"
    "07:45発→07:51着\n"
    "--------------------\n"
    "所要時間　6分\n"
    "乗車時間　6分\n"
    "運賃[IC優先] 208円\n"
    "乗換回数　0回\n"
    "\n"
    "■中野\n"
    "↓ JR中央線快速(東京行) 6分\n"
    "↓ 4番線発 / 8番線着\n"
    "■新宿\n"
    "\n"
    "--------------------\n"
    "https://transit.example.jp/search/result?from=中野&to=新宿\n";

// Cash first, CRLF, spaces around ⇒, a transfer, the fare's breakdown and the passes.
const std::string YahooCash =
    "中野 ⇒ 東京\r\n"
    "2026年3月2日(月)\r\n"
    "07:45発→08:05着\r\n"
    "--------------------\r\n"
    "所要時間 20分\r\n"
    "運賃[現金優先] 1,210円\r\n"
    "\r\n"
    "■中野\r\n"
    "↓ JR中央線快速(東京行)\r\n"
    "■四ツ谷\r\n"
    "↓ 東京メトロ丸ノ内線(池袋行)\r\n"
    "■東京\r\n"
    "\r\n"
    "(運賃内訳)\r\n"
    "中野⇒四ツ谷 170円\r\n"
    "四ツ谷⇒東京 1,040円\r\n"
    "\r\n"
    "定期券 1ヶ月 9,240円 3ヵ月 26,330円 6か月 49,880円\r\n"
    "\r\n"
    "https://transit.example.jp/\r\n";

// ジョルダン: CRLF, track numbers after the stations, a transfer, the total by IC.
const std::string JorudanIc =
    "発着時間：07:45発 → 08:24着\r\n"
    "所要時間：39分\r\n"
    "乗換回数：1回\r\n"
    "総額：408円（IC利用）\r\n"
    "\r\n"
    "■六本木一丁目    1番線発 \r\n"
    "｜東京メトロ南北線(赤羽岩淵行) 6分\r\n"
    "◇四ッ谷    3番線着・4番線発\r\n"
    "｜JR中央線快速(高尾行) 5分\r\n"
    "■新宿    8番線着 \r\n";

// ジョルダン by cash, full-width blanks after the stations, a block of passes in which only the
// commuter prices are the route's.
const std::string JorudanCash =
    "発着時間：07:45発 → 08:24着\n"
    "所要時間：39分\n"
    "総額：410円（現金）\n"
    "■六本木一丁目　1番線発\n"
    "■新宿　　8番線着\n"
    "\n"
    "定期代\n"
    "通学 1ヶ月：5,000円\n"
    "オフピーク定期券 1ヶ月：13,000円\n"
    "通勤 1ヶ月：16,560円  3ヶ月：47,200円\n"
    "通学 6ヶ月：20,000円\n"
    "通勤 6ヶ月：89,420円\n";

// expected lists the layout, the first and last station, the IC fare, the ticket fare and the pass
// prices for 1, 3 and 6 months, in that order. title becomes part of the test's name, so it must
// be unique in its suite and, as GoogleTest requires, free of blanks and punctuation.
struct ReadCase {
    const char* title;
    std::string text;
    RouteSearchResult expected;
};

class RouteSearchTextReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RouteSearchTextReads, GivesWhatTheTextCarries)
{
    const ReadCase& c = GetParam();
    // The whole result is compared, so a case also fails when the reader fills a field that the
    // text says nothing about.
    EXPECT_EQ(ReadRouteSearchText(c.text), c.expected);
}

// YahooCash spells the months ヶ月, ヵ月 and か月, and all three are read; 1,210円 gives 1210. A total
// that names neither IC利用 nor 現金 gives no fare, as nothing tells which of the two it is. Prices
// below 定期券 end at the blank line: 3ヶ月 has no price before it, so the 1円 after it is not taken. In
// the last case 1ヶ月 keeps 100 and not the later 200, and neither 2ヶ月 nor 12ヶ月 fills any of the
// three prices.
INSTANTIATE_TEST_SUITE_P(
    Texts, RouteSearchTextReads,
    ::testing::Values(ReadCase{"YahooIcFare", YahooIc, {Layout::Yahoo, "中野", "新宿", 208, None, None, None, None}},
                      ReadCase{"YahooCashFareTransferAndPasses",
                               YahooCash,
                               {Layout::Yahoo, "中野", "東京", None, 1210, 9240, 26330, 49880}},
                      ReadCase{"YahooWithoutStationLinesTakesItsFirstLine",
                               "\n 中野　⇒　新宿 \n2026年3月2日(月)\n所要時間 6分\n運賃[IC優先]208円\n",
                               {Layout::Yahoo, "中野", "新宿", 208, None, None, None, None}},
                      // What a copy takes along above the heading: a date line, a page's title.
                      ReadCase{"YahooWithADateLineAboveItsHeading",
                               "2026年12月14日(月)\n逗子 ⇒ 新橋\n07:12発→08:05着\n所要時間 53分\n"
                               "運賃[IC優先] 830円\n\n■逗子\n↓ JR横須賀線(東京行)\n■新橋\n",
                               {Layout::Yahoo, "逗子", "新橋", 830, None, None, None, None}},
                      ReadCase{"YahooWithATitleAboveItsHeadingAndNoStationLines",
                               "Yahoo!乗換案内 - 乗換案内、時刻表\n\n逗子 ⇒ 新橋\n所要時間 53分\n運賃[IC優先] 830円\n",
                               {Layout::Yahoo, "逗子", "新橋", 830, None, None, None, None}},
                      // The heading's last station is the end, past the via stations; the fare's
                      // breakdown below ("中野⇒四ツ谷 170円") is no heading.
                      ReadCase{"YahooViaStationsInTheHeadingWithoutStationLines",
                               "中野⇒四ツ谷⇒東京\n所要時間 20分\n運賃[現金優先] 1,210円\n\n(運賃内訳)\n"
                               "中野⇒四ツ谷 170円\n四ツ谷⇒東京 1,040円\n",
                               {Layout::Yahoo, "中野", "東京", None, 1210, None, None, None}},
                      // A page of two routes: the second one's stations, fare and passes are not read.
                      ReadCase{"OfSeveralRoutesTheFirst",
                               "逗子 ⇒ 新橋\nルート1\n所要時間 53分\n運賃[IC優先] 830円\n■逗子\n■新橋\n"
                               "定期券 1ヶ月 24,970円\n\nルート2\n所要時間 61分\n運賃[IC優先] 990円\n"
                               "■逗子\n■汐留\n定期券 1ヶ月 30,000円 3ヶ月 80,000円\n",
                               {Layout::Yahoo, "逗子", "新橋", 830, None, 24970, None, None}},
                      ReadCase{"YahooFullWidthBracketsAndDigits",
                               "中野⇒新宿\n所要時間　6分\n運賃［IC優先］　２０８円\n運賃[現金優先] 210円\n",
                               {Layout::Yahoo, "中野", "新宿", 208, 210, None, None, None}},
                      ReadCase{
                          "YahooWithAByteOrderMarkAndCrLineEnds",
                          "\xEF\xBB\xBF中野⇒新宿\r2026年03月02日\r所要時間 6分\r運賃[IC優先] 208円\r■中野\r■新宿\r",
                          {Layout::Yahoo, "中野", "新宿", 208, None, None, None, None}},
                      ReadCase{"JorudanIcFareWithoutTrackNumbers",
                               JorudanIc,
                               {Layout::Jorudan, "六本木一丁目", "新宿", 408, None, None, None, None}},
                      ReadCase{"JorudanCashFareAndOnlyTheCommuterPasses",
                               JorudanCash,
                               {Layout::Jorudan, "六本木一丁目", "新宿", None, 410, 16560, 47200, 89420}},
                      ReadCase{"JorudanWithoutATotalOrItsKind",
                               "発着時間：07:45発 → 08:24着\n総額：408円\n■六本木一丁目\n■新宿\n",
                               {Layout::Jorudan, "六本木一丁目", "新宿", None, None, None, None, None}},
                      ReadCase{"PassPricesOnTheLinesBelowTheirWordUpToABlankLine",
                               "発着時間：07:45発 → 08:24着\n定期券\n1ヶ月 9,240円\n3ヶ月\n\n3ヶ月 1円\n6ヶ月 2円\n",
                               {Layout::Jorudan, "", "", None, None, 9240, None, None}},
                      ReadCase{"TheFirstPriceOfEachLengthCountsAndOtherLengthsNone",
                               "発着時間：07:45発 → 08:24着\n通勤 1ヶ月 100円 2ヶ月 150円 12ヶ月 900円 1ヶ月 200円\n",
                               {Layout::Jorudan, "", "", None, None, 100, None, None}}),
    [](const auto& info) { return std::string(info.param.title); });

// line counts from 1, and is 0 where the fault belongs to the text as a whole and not to one line.
struct RefusedCase {
    const char* title;
    std::string text;
    Cause cause;
    int line;
};

class RouteSearchTextRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RouteSearchTextRefuses, WithTheCauseAndTheLine)
{
    const RefusedCase& c = GetParam();
    try {
        ReadRouteSearchText(c.text);
        ADD_FAILURE() << "read without an error";
    } catch (const RouteSearchTextError& error) {
        EXPECT_EQ(error.Why(), c.cause) << error.what();
        EXPECT_EQ(error.Line(), c.line) << error.what();
        // The windows word the error: the reader carries no sentence of its own.
        const std::string what = error.what();
        // char may be signed, and a byte such as 0xE4 would then be negative and pass as below
        // 0x80. The cast makes it 228, which fails as it must.
        EXPECT_TRUE(std::all_of(what.begin(), what.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
            << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RouteSearchTextRefuses,
    ::testing::Values(
        RefusedCase{"Empty", "", Cause::UnknownLayout, 0},
        RefusedCase{"OnlyBlankLines", "\r\n　\r\n \t\r\n", Cause::UnknownLayout, 0},
        RefusedCase{"Prose", "明日は中野から新宿まで行きます。\n運賃は208円です。\n", Cause::UnknownLayout, 0},
        RefusedCase{"AnArrowLineAlone", "中野⇒新宿\n■中野\n■新宿\n", Cause::UnknownLayout, 0},
        RefusedCase{"AnArrowWithNothingBefore", "⇒新宿\n所要時間 6分\n", Cause::UnknownLayout, 0},
        RefusedCase{"YahooFareWithoutDigits", "中野⇒新宿\n所要時間 6分\n運賃[IC優先] 円\n", Cause::BadAmount, 3},
        RefusedCase{"YahooFareWithoutYen", "中野⇒新宿\n所要時間 6分\n運賃[IC優先] 208\n", Cause::BadAmount, 3},
        RefusedCase{"JorudanTotalBeyond32Bits",
                    "発着時間：07:45発\r\n\r\n総額：2,147,483,648円（IC利用）\r\n",
                    Cause::BadAmount,
                    3},
        RefusedCase{
            "PassPriceBeyond32Bits", "発着時間：07:45発\n通勤 6ヶ月 99999999999999999999円\n", Cause::BadAmount, 2},
        RefusedCase{"NoUtf8", "中野⇒新宿\n所要時間 6分\n運賃[IC優先] \xff円\n", Cause::NotUtf8, 3},
        RefusedCase{"ASurrogateInUtf8", "中野⇒新宿\n\xED\xA0\x80\n", Cause::NotUtf8, 2}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(RouteSearchText, TheLargestPriceReadsAndTheMessageShowsALongLineCut)
{
    // One yen less than the total that is refused above, so the two cases together fix the limit
    // exactly.
    const auto read = ReadRouteSearchText("発着時間：07:45発\n総額：2,147,483,647円（現金）\n");
    EXPECT_EQ(read.ticketFare, 2147483647);

    // The total has no digits, so the line is refused, and with over 3000 bytes it is too long to
    // be quoted whole.
    const std::string longLine = "総額：" + std::string(3000, 'x') + "円（IC利用）";
    try {
        ReadRouteSearchText("発着時間：07:45発\n" + longLine + "\n");
        ADD_FAILURE() << "read without an error";
    } catch (const RouteSearchTextError& error) {
        EXPECT_LT(error.LineText().size(), 200u);
        // The last three bytes are left out of the comparison; everything before them must be the
        // unchanged start of the line.
        EXPECT_TRUE(longLine.starts_with(error.LineText().substr(0, error.LineText().size() - 3)));
    }
}

// A megabyte of each kind of line that makes the reader look further: each reads to its end.
TEST(RouteSearchText, AMegabyteOfHostileTextIsReadThrough)
{
    constexpr std::size_t Megabyte = 1 << 20;
    const std::string jorudan = "発着時間：07:45発\n";
    // Appends whole pieces until the size is reached, so the text passes a megabyte by less than
    // one piece and no character is cut in half.
    const auto repeated = [](const std::string& piece) {
        std::string text;
        while (text.size() < Megabyte)
            text += piece;
        return text;
    };
    // The piece has 9 bytes, so about 116500 month lengths share one line, each with a number but
    // no 円 behind it. A reader that searched to the end of the line from each of them would take
    // some 60 billion steps.
    EXPECT_EQ(ReadRouteSearchText(jorudan + "通勤" + repeated("1ヶ月1,")).pass1, None);
    // A million digits before ヶ月 are no length of 1 month, although the last digit next to ヶ月 is a
    // 1.
    EXPECT_EQ(ReadRouteSearchText(jorudan + "定期券" + repeated("1") + "ヶ月").pass1, None);
    // Each line has 5 bytes, so there are over 200000 station lines, and the last of them is the
    // end of the route.
    EXPECT_EQ(ReadRouteSearchText(jorudan + repeated("■a\n")).to, "a");
    // Here the word for the passes and a length come back every 16 bytes on a single line. No
    // price ever follows, so pass3 stays empty.
    EXPECT_EQ(ReadRouteSearchText(jorudan + repeated("定期券3ヶ月")).pass3, None);
    // Arrows with no station between or around them make no heading, so the text is refused.
    EXPECT_THROW(ReadRouteSearchText(repeated("⇒")), RouteSearchTextError);
    // A lone CR ends a line, so this is over a million empty lines with nothing in them to tell a
    // layout by.
    EXPECT_THROW(ReadRouteSearchText(repeated("\r")), RouteSearchTextError);
}

}  // namespace
}  // namespace velmo::storage
