#pragma once
// The text-to-integer rule of edit fields and of the settings file: leading blanks, one sign,
// "$", "0x" or "0X" before hexadecimal digits, nothing after the digits, the signed 32-bit range.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmo::storage {

std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace velmo::storage
