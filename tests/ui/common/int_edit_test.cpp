// Amounts as people type them into the route form's fields.

#include "ui/common/int_edit.h"

#include <gtest/gtest.h>

namespace velmo::ui {
namespace {

TEST(ParseAmountTest, TakesBlanksSeparatorsAndYenAsTyped)
{
    const struct {
        const char* typed;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {" 1000", 1000},
        {" 1,000", 1000},
        {"\t13,870", 13870},
        {"　１，０００円", 1000},  // an ideographic space, full-width digits and comma
        {"　１０００", 1000},
        {" -1,000", -1000},
        {"1,000,000", 1000000},
        {"1,00", std::nullopt},
        {"10,00,000", std::nullopt},
        {",100", std::nullopt},
        {"1 ,000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAmount(QString::fromUtf8(c.typed)), c.expected) << c.typed;
}

}  // namespace
}  // namespace velmo::ui
