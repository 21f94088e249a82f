#include "storage/plain_text.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/date_text.h"

namespace velmo::storage {
namespace {

using namespace std::chrono;

TEST(PlainText, TrimsTheBlanksOfEachKind)
{
    const struct {
        std::string text;
        Blanks blanks;
        std::string trimmed;
    } cases[] = {
        {" \t a b \r", Blanks::Ascii, "a b"},
        {"\r\r", Blanks::Ascii, ""},
        {"", Blanks::Ascii, ""},
        // An ideographic space stays where only ASCII blanks go; with it, a run of both goes.
        {"\u3000a\u3000", Blanks::Ascii, "\u3000a\u3000"},
        {" \u3000 a\u3000b \u3000\t", Blanks::WithIdeographicSpace, "a\u3000b"},
        {"\u3000\u3000", Blanks::WithIdeographicSpace, ""},
        // Only the whole three bytes of U+3000 are a blank, not a character ending in 0x80.
        {"\u4E00\u3000", Blanks::WithIdeographicSpace, "\u4E00"},
        {"\xE3\x80", Blanks::WithIdeographicSpace, "\xE3\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.text, c.blanks), c.trimmed) << c.text;
}

// Bytes by the table of well-formed sequences (Unicode 15, table 3-7).
TEST(PlainText, TellsWellFormedUtf8)
{
    const struct {
        std::string bytes;
        std::size_t length;  // of the sequence at the start; 0 for none
    } cases[] = {
        {"a", 1},
        {"\xC2\x80", 2},
        {"\xDF\xBF", 2},
        {"\xE0\xA0\x80", 3},
        {"\xED\x9F\xBF", 3},      // U+D7FF, the last before the surrogates
        {"\xEE\x80\x80", 3},      // U+E000
        {"\xF0\x90\x80\x80", 4},  // U+10000
        {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
        {"\xC0\xAF", 0},          // overlong "/"
        {"\xC1\xBF", 0},          // overlong
        {"\xE0\x9F\xBF", 0},      // overlong
        {"\xED\xA0\x80", 0},      // surrogate U+D800
        {"\xF0\x8F\xBF\xBF", 0},  // overlong
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\x80", 0},      // a continuation alone
        {"\xE3\x81", 0},  // cut short
        {"\xFF", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(Utf8SequenceLength(c.bytes, 0), c.length);
        EXPECT_EQ(IsUtf8(c.bytes), c.length == c.bytes.size());
        EXPECT_EQ(IsUtf8("ok " + c.bytes + " ok"), c.length == c.bytes.size());
    }
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_EQ(Utf8SequenceLength("a", 1), 0u);
}

TEST(PlainText, ReadsOneToNineDigits)
{
    const std::pair<const char*, std::optional<unsigned>> cases[] = {
        {"0", 0u},
        {"0042", 42u},
        {"999999999", 999999999u},
        {"1234567890", std::nullopt},  // ten digits could pass 2^32
        {"", std::nullopt},
        {"+1", std::nullopt},
        {"-1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1a", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // a full-width 1
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadDigits(text), value) << text;
}

TEST(DateText, WritesAndReadsYearMonthDay)
{
    EXPECT_EQ(DateText(sys_days{2026y / 3 / 4}), "2026/03/04");
    EXPECT_EQ(DateText(sys_days{1y / 12 / 31}, '-'), "0001-12-31");
    const struct {
        const char* text;
        char separator;
        DayDigits digits;
        std::optional<year_month_day> date;
    } cases[] = {
        {"2026/03/04", '/', DayDigits::Two, 2026y / 3 / 4},
        {"2026/3/4", '/', DayDigits::Two, std::nullopt},
        {"2026/3/4", '/', DayDigits::OneOrTwo, 2026y / 3 / 4},
        {"2026/02/30", '/', DayDigits::Two, year_month_day{2026y, month{2}, day{30}}},  // not ok(), but read
        {"2026-03-04", '-', DayDigits::Two, 2026y / 3 / 4},
        {"2026-03-04", '/', DayDigits::Two, std::nullopt},
        {"26/03/04", '/', DayDigits::Two, std::nullopt},
        {"02026/03/04", '/', DayDigits::Two, std::nullopt},
        {"2026/003/04", '/', DayDigits::OneOrTwo, std::nullopt},
        {"2026//04", '/', DayDigits::OneOrTwo, std::nullopt},
        {"2026/03/", '/', DayDigits::OneOrTwo, std::nullopt},
        {"2026/03/04/05", '/', DayDigits::Two, std::nullopt},
        {"2026/+3/04", '/', DayDigits::Two, std::nullopt},
        {"2026/03/0x", '/', DayDigits::Two, std::nullopt},
        {"", '/', DayDigits::Two, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDateText(c.text, c.separator, c.digits), c.date) << c.text;
}

}  // namespace
}  // namespace velmo::storage
