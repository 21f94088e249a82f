/*
 * Reads one integer in a single pass: blanks, a sign, a base prefix, then digits to the very end.
 * A stray character or a value out of range gives nothing, never a partial number.
 */
#include "storage/int_text.h"

#include <cstdint>
#include <limits>

namespace velmo::storage {

namespace {

int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // With base 10, 'a' becomes 10 and is refused here.
    return value < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X") {
        base = 16;
        i += 2;
    }
    // Blank text stops here, and so does a lone "-" or "0x".
    if (i == text.size())
        return std::nullopt;

    // Magnitude up to 2^31, the largest that a negative value may carry.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked at each digit, so the next multiplication by 16 cannot overflow 64 bits.
        if (magnitude > limit)
            return std::nullopt;
    }
    // -2147483648 passes; 2147483648 without the sign does not.
    if (!negative && magnitude == limit)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace velmo::storage
