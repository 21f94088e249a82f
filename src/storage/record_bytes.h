#pragma once
// Little-endian fields and short texts inside the fixed records of the data files.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "storage/text_field.h"

namespace velmo::storage::record_bytes {

inline void PutInt16(unsigned char* at, std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    at[0] = static_cast<unsigned char>(bits);
    at[1] = static_cast<unsigned char>(bits >> 8);
}

inline void PutInt32(unsigned char* at, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Returns: the `Size` bytes at `at` as a little-endian number; a single load on a little-endian
// host, which matters in the scans that decode every record of a large file.
template <std::size_t Size>
std::uint64_t GetLittleEndian(const unsigned char* at)
{
    std::uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, at, Size);
    } else {
        for (std::size_t i = 0; i < Size; ++i)
            bits |= std::uint64_t{at[i]} << (8 * i);
    }
    return bits;
}

inline std::int16_t GetInt16(const unsigned char* at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(GetLittleEndian<2>(at)));
}

inline std::int32_t GetInt32(const unsigned char* at)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLittleEndian<4>(at)));
}

inline void PutDouble(unsigned char* at, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

inline double GetDouble(const unsigned char* at)
{
    const std::uint64_t bits = GetLittleEndian<8>(at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A short text: one length byte, then `capacity` bytes of which the first (length) hold the text.
// The bytes after the text stay as they are (zero in a fresh record).
inline void PutShortText(unsigned char* at, std::size_t capacity, const std::string& codePage932)
{
    const std::size_t length = std::min(codePage932.size(), capacity);
    at[0] = static_cast<unsigned char>(length);
    std::memcpy(at + 1, codePage932.data(), length);
}

// A length byte above the capacity (a damaged file) reads as the capacity.
inline std::string GetShortText(const unsigned char* at, std::size_t capacity)
{
    const std::size_t length = std::min<std::size_t>(at[0], capacity);
    return DecodeCodePage932(std::string(reinterpret_cast<const char*>(at + 1), length));
}

// The head that every record of the data files begins with: tag, format version.
inline void PutHead(unsigned char* record, const char (&tag)[6], std::int16_t version)
{
    PutShortText(record, 5, tag);
    PutInt16(record + 6, version);
}

}  // namespace velmo::storage::record_bytes
