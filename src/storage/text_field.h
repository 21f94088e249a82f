#pragma once
// Texts in the record files: UTF-8 inside the program, code page 932 in the files.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace velmo::storage {

// A text that code page 932 cannot hold; the windows word it.
class TextEncodingError : public std::invalid_argument {
public:
    explicit TextEncodingError(std::string character)
        : std::invalid_argument("no code page 932 form for " + character), character_(std::move(character))
    {
    }
    // The first character without a code page 932 form, in UTF-8.
    const std::string& Character() const noexcept { return character_; }

private:
    std::string character_;
};

// Returns: whether every character of the UTF-8 `text` has a code page 932 form.
bool FitsCodePage932(const std::string& text);

// Returns: `text` in code page 932, cut to at most `capacity` bytes without splitting a
// double-byte character. Throws TextEncodingError when code page 932 cannot hold the text.
std::string EncodeCodePage932(const std::string& text, std::size_t capacity);

// Returns: the UTF-8 form of code page 932 bytes; bytes that form no character become U+FFFD.
// Takes time in proportion to the bytes' length, however many of them form no character.
std::string DecodeCodePage932(const std::string& bytes);

// Returns: the UTF-8 text as it reads after being stored in a field of `capacity` bytes.
std::string CutToCapacity(const std::string& text, std::size_t capacity);

}  // namespace velmo::storage
