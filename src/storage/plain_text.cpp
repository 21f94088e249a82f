/*
 * Trimming peels one blank at a time from each end and returns a view into the caller's text,
 * which must outlive it; UTF-8 checking walks from sequence to sequence with ICU's decoder.
 */
#include "storage/plain_text.h"

#include <unicode/utf8.h>

namespace velmo::storage {

namespace {

constexpr std::string_view IdeographicSpace = "\u3000";

// Returns: the length of the blank that starts `text`, or 0.
std::size_t LeadingBlank(std::string_view text, Blanks blanks)
{
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        return 1;
    return blanks == Blanks::WithIdeographicSpace && text.starts_with(IdeographicSpace) ? IdeographicSpace.size() : 0;
}

std::size_t TrailingBlank(std::string_view text, Blanks blanks)
{
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        return 1;
    return blanks == Blanks::WithIdeographicSpace && text.ends_with(IdeographicSpace) ? IdeographicSpace.size() : 0;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text, Blanks blanks)
{
    // Mixed blanks go one per pass: a space and then U+3000 take 1 and 3 bytes, and a length of 0
    // ends the loop.
    while (const std::size_t blank = LeadingBlank(text, blanks))
        text.remove_prefix(blank);
    while (const std::size_t blank = TrailingBlank(text, blanks))
        text.remove_suffix(blank);
    return text;
}

std::optional<unsigned> ReadDigits(std::string_view text)
{
    // Nine digits reach at most 999999999, which fits 32 bits, so the sum below needs no overflow
    // check; leading zeros count towards the nine.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + unsigned(c - '0');
    }
    return value;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    // ICU's offsets are int32_t; a sequence is at most four bytes, so a window of four suffices.
    const std::string_view window = text.substr(pos, 4);
    int32_t at = 0;
    UChar32 c = 0;
    // U8_NEXT moves `at` past the sequence, so it ends as the length, and makes `c` negative when
    // the bytes are ill-formed or cut short.
    U8_NEXT(reinterpret_cast<const uint8_t*>(window.data()), at, int32_t(window.size()), c);
    return c < 0 ? 0 : std::size_t(at);
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        // Going on with a length of 0 would leave `pos` in place and loop forever.
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

}  // namespace velmo::storage
