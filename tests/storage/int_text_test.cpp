/*
 * One table pins what ParseInt32 makes of a text: blanks may lead but not trail, one sign may
 * follow them, and then come decimal digits, or hexadecimal ones after 0x, 0X or $.
 */
#include <gtest/gtest.h>

#include "storage/int_text.h"

namespace velmo::storage {
namespace {

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(ParseInt32, FollowsThePlatformRule)
{
    // The sign stands before the prefix, so "-$10" gives -16. The lowest value is spelled
    // -2147483647 - 1 because 2147483648 by itself is past the range of a 32-bit int.
    const IntCase cases[] = {
        {"0", 0},
        {"640", 640},
        {"  -17", -17},
        {"\t+5", 5},
        {"0x280", 640},
        {"0X280", 640},
        {"$280", 640},
        {"-$10", -16},
        {"$ff", 255},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0x7FFFFFFF", 2147483647},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"0xg", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x80000000", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace velmo::storage
