// NFKC by Windows' own NormalizeString (Windows Vista and later), so that no ICU is shipped.
#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "storage/ic_history.h"

namespace velmo::storage {

namespace {

std::wstring Utf16Of(std::string_view utf8)
{
    const int count = static_cast<int>(utf8.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, wide.data(), size);
    return wide;
}

std::string Utf8Of(const wchar_t* text, int count)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, count, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::string Nfkc(std::string_view utf8)
{
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(utf8);
    const std::wstring wide = Utf16Of(utf8);
    const int count = static_cast<int>(wide.size());
    // The first answer is an estimate; a short buffer is answered with the size it needs.
    int size = NormalizeString(NormalizationKC, wide.data(), count, nullptr, 0);
    for (int attempt = 0; attempt < 8 && size > 0; ++attempt) {
        std::wstring normal(static_cast<std::size_t>(size), L'\0');
        const int got = NormalizeString(NormalizationKC, wide.data(), count, normal.data(), size);
        if (got > 0)
            return Utf8Of(normal.data(), got);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        size = -got;
    }
    throw std::runtime_error("NFKC normalization failed");
}

}  // namespace velmo::storage
