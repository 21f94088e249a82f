/*
 * Converts field texts between UTF-8 and code page 932, passing pure ASCII through unchanged both
 * ways. A text is encoded whole before it is cut, so a character without a form throws even when
 * it lies beyond the capacity.
 */
#include "storage/text_field.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "storage/code_page.h"

namespace velmo::storage {

namespace {

bool IsAscii(const std::string& text)
{
    // Without the cast, a signed char of 0x80 or above is negative and would pass as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsLeadByte(unsigned char byte)
{
    // Bytes 0xA1 to 0xDF, between the two ranges, are single-byte half-width katakana.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Returns: the UTF-8 character that starts at `at` (or the one byte there when it starts none).
std::string CharacterAt(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(at, length);
}

// Returns: the whole text in code page 932. Throws TextEncodingError.
std::string EncodeWhole(const std::string& text)
{
    if (IsAscii(text))
        return text;
    std::size_t badAt = 0;
    std::optional<std::string> out = code_page::Encode(text, badAt);
    if (!out) {
        const std::string character = CharacterAt(text, badAt);
        throw TextEncodingError(character);
    }
    return *out;
}

}  // namespace

bool FitsCodePage932(const std::string& text)
{
    try {
        EncodeWhole(text);
        return true;
    } catch (const TextEncodingError&) {
        return false;
    }
}

std::string EncodeCodePage932(const std::string& text, std::size_t capacity)
{
    std::string bytes = EncodeWhole(text);
    std::size_t kept = 0;
    // Two double-byte characters with capacity 3: kept reaches 2, then 2 + 2 exceeds 3, so 2 bytes
    // remain.
    while (kept < bytes.size()) {
        const std::size_t length = IsLeadByte(static_cast<unsigned char>(bytes[kept])) ? 2 : 1;
        if (kept + length > capacity)
            break;
        kept += length;
    }
    // A lead byte at the very end counts as 2, so kept can pass the size by one; without the
    // minimum, resize would add a null byte.
    bytes.resize(std::min(kept, bytes.size()));
    return bytes;
}

std::string DecodeCodePage932(const std::string& bytes)
{
    return IsAscii(bytes) ? bytes : code_page::Decode(bytes);
}

std::string CutToCapacity(const std::string& text, std::size_t capacity)
{
    return DecodeCodePage932(EncodeCodePage932(text, capacity));
}

}  // namespace velmo::storage
