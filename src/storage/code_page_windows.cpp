// The Windows side of code page 932: the system's own tables, strict both ways (no best-fit
// characters, no silent replacement).
#include <windows.h>

#include <utility>

#include "storage/code_page.h"

namespace velmo::storage::code_page {

namespace {

constexpr UINT CodePage932 = 932;

// Returns: the UTF-16 of `count` bytes at `text` in `codePage`, or nothing when a byte sequence
// is not valid there.
std::optional<std::wstring> Wide(UINT codePage, const char* text, int count)
{
    if (count == 0)
        return std::wstring();
    const int size = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text, count, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text, count, wide.data(), size);
    return wide;
}

// Returns: `wide` in `codePage`, or nothing when a character has no form there.
std::optional<std::string> Narrow(UINT codePage, const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    const int count = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultFlag = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    const int size = WideCharToMultiByte(codePage, flags, wide.data(), count, nullptr, 0, nullptr, usedDefaultFlag);
    if (size <= 0 || usedDefault)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), count, out.data(), size, nullptr, nullptr);
    return out;
}

// The characters that iconv's CP932 (glibc) also takes for a code of code page 932, as the forms
// that Windows' table has for those codes: the same text stores the same bytes on both systems.
// A Linux input method types the wave dash U+301C where Windows has the full-width tilde.
constexpr std::pair<wchar_t, wchar_t> WindowsForms[] = {
    {0x301C, 0xFF5E},  // 〜 as ～ (0x8160)
    {0x2016, 0x2225},  // ‖ as ∥ (0x8161)
    {0x2212, 0xFF0D},  // − as － (0x817C)
    {0x00A2, 0xFFE0},  // ¢ as ￠ (0x8191)
    {0x00A3, 0xFFE1},  // £ as ￡ (0x8192)
    {0x00AC, 0xFFE2},  // ¬ as ￢ (0x81CA)
    {0x2014, 0x2015},  // — as ― (0x815C)
    {0x00A5, 0x005C},  // ¥ as 0x5C
    {0x203E, 0x007E},  // ‾ as 0x7E
};

void UseWindowsForms(std::wstring& wide)
{
    for (wchar_t& c : wide) {
        for (const auto& [other, windows] : WindowsForms) {
            if (c == other)
                c = windows;
        }
    }
}

std::optional<std::string> Convert(UINT from, UINT to, const char* text, std::size_t count)
{
    auto wide = Wide(from, text, static_cast<int>(count));
    if (!wide)
        return std::nullopt;
    if (to == CodePage932)
        UseWindowsForms(*wide);
    return Narrow(to, *wide);
}

std::size_t Utf8Length(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

std::optional<std::string> Encode(const std::string& text, std::size_t& badAt)
{
    if (auto whole = Convert(CP_UTF8, CodePage932, text.data(), text.size()))
        return whole;
    // Character by character, to name the first one that has no form.
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(static_cast<unsigned char>(text[at]));
        const auto one =
            at + length <= text.size() ? Convert(CP_UTF8, CodePage932, text.data() + at, length) : std::nullopt;
        if (!one) {
            badAt = at;
            return std::nullopt;
        }
        out += *one;
        at += length;
    }
    return out;
}

std::string Decode(const std::string& bytes)
{
    if (auto whole = Convert(CodePage932, CP_UTF8, bytes.data(), bytes.size()))
        return *whole;
    std::string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = IsLeadByte(static_cast<unsigned char>(bytes[at])) ? 2 : 1;
        const auto one =
            at + length <= bytes.size() ? Convert(CodePage932, CP_UTF8, bytes.data() + at, length) : std::nullopt;
        if (one) {
            out += *one;
            at += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return out;
}

}  // namespace velmo::storage::code_page
