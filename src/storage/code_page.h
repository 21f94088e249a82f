#pragma once
// Code page 932 from and to UTF-8, by the system's own converter: iconv on POSIX,
// MultiByteToWideChar and WideCharToMultiByte on Windows.

#include <cstddef>
#include <optional>
#include <string>

namespace velmo::storage::code_page {

// Returns: the code page 932 bytes of the UTF-8 `text`; or, when a character has none, nothing,
// with `badAt` the offset in `text` where that character starts.
std::optional<std::string> Encode(const std::string& text, std::size_t& badAt);

// Returns: the UTF-8 form of code page 932 `bytes`; each byte that starts no character (a lead
// byte cut off at the end included) becomes U+FFFD, and decoding goes on after it.
std::string Decode(const std::string& bytes);

}  // namespace velmo::storage::code_page
