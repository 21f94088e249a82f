/*
 * Writes a calendar day as zero-padded text and reads such text back, both through the same
 * separator. Reading cuts the text at the first two separators and checks each part's length and
 * digits, but leaves the existence of the day to the caller.
 */
#include "storage/date_text.h"

#include <array>
#include <cstdio>

#include "storage/plain_text.h"

namespace velmo::storage {

namespace {

// Returns: the number that `least` to `most` ASCII digits write, or nothing.
std::optional<unsigned> Number(std::string_view digits, std::size_t least, std::size_t most)
{
    // The length is checked first, so at most four characters reach ReadDigits here.
    return digits.size() < least || digits.size() > most ? std::nullopt : ReadDigits(digits);
}

}  // namespace

std::string DateText(std::chrono::sys_days day, char separator)
{
    const std::chrono::year_month_day date{day};
    std::array<char, 32> text{};
    std::snprintf(text.data(),
                  text.size(),
                  "%04d%c%02u%c%02u",
                  int(date.year()),
                  separator,
                  unsigned(date.month()),
                  separator,
                  unsigned(date.day()));
    return text.data();
}

std::optional<std::chrono::year_month_day> ReadDateText(std::string_view text, char separator, DayDigits digits)
{
    const std::size_t first = text.find(separator);
    // A missing first separator is passed on as npos, because npos + 1 would wrap to 0 and search
    // from the start.
    const std::size_t second = first == std::string_view::npos ? first : text.find(separator, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::size_t least = digits == DayDigits::Two ? 2 : 1;
    const auto y = Number(text.substr(0, first), 4, 4);
    const auto m = Number(text.substr(first + 1, second - first - 1), least, 2);
    // The day takes everything that remains, so "2026/03/14/1" gives "14/1", which is too long and
    // refused.
    const auto d = Number(text.substr(second + 1), least, 2);
    if (!y || !m || !d)
        return std::nullopt;
    return std::chrono::year_month_day{std::chrono::year(int(*y)), std::chrono::month(*m), std::chrono::day(*d)};
}

}  // namespace velmo::storage
