#pragma once
// The small chores of reading text: trimming blanks and checking UTF-8.

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmo::storage {

enum class Blanks {
    Ascii,                 // space, tab, CR
    WithIdeographicSpace,  // and U+3000, as Japanese text pads with
};

// Returns: `text` without the blanks at either end.
std::string_view TrimBlanks(std::string_view text, Blanks blanks = Blanks::Ascii);

// Returns: the number that 1 to 9 ASCII digits write, or nothing for any other text (a sign, a
// blank, no digit at all).
std::optional<unsigned> ReadDigits(std::string_view text);

// Returns: the length of the well-formed UTF-8 sequence that starts `text` at `pos`, or 0 where
// none does (an overlong form, a surrogate, a value past U+10FFFF, a cut sequence).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// Returns: whether all of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace velmo::storage
