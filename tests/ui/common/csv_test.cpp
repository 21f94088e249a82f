#include "ui/common/csv.h"

#include <gtest/gtest.h>

namespace velmo::ui {
namespace {

// A field that would end its record or its field early goes in quotes; a bare CR ends a record
// for spreadsheet programs as well.
TEST(Csv, QuotesOnlyFieldsThatNeedIt)
{
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"", ""},
        {"2026年1月", "2026年1月"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"two\rlines", "\"two\rlines\""},
        {"  spaces kept ", "  spaces kept "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(c.field)), QString::fromUtf8(c.written)) << c.field;
}

TEST(Csv, BytesAreUtf8WithAByteOrderMarkAndCrlf)
{
    EXPECT_EQ(CsvBytes({{"年月", "金額"}, {"2026年1月", "16185"}, {"x,y", ""}}),
              QByteArray("\xEF\xBB\xBF"
                         "年月,金額\r\n"
                         "2026年1月,16185\r\n"
                         "\"x,y\",\r\n"));
    EXPECT_EQ(CsvBytes({}), QByteArray("\xEF\xBB\xBF"));
}

}  // namespace
}  // namespace velmo::ui
