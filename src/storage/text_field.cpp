#include "storage/text_field.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace velmo::storage {

namespace {

// One conversion direction, opened once per thread: iconv descriptors carry state.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts what it can of [in, in + inLeft) into [out, out + outLeft); advances all four.
    // Returns: 0, or the errno of the byte sequence that stopped it.
    int Convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* input = const_cast<char*>(in);
        const std::size_t result = iconv(cd_, &input, &inLeft, &out, &outLeft);
        in = input;
        return result == static_cast<std::size_t>(-1) ? errno : 0;
    }

private:
    iconv_t cd_;
};

Converter& ToCodePage932()
{
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

Converter& FromCodePage932()
{
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsLeadByte(unsigned char byte)
{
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
    // No character takes more bytes in code page 932 than in UTF-8.
    std::string out(text.size(), '\0');
    const char* in = text.data();
    std::size_t inLeft = text.size();
    char* next = out.data();
    std::size_t outLeft = out.size();
    if (ToCodePage932().Convert(in, inLeft, next, outLeft) != 0) {
        const std::string character = CharacterAt(text, static_cast<std::size_t>(in - text.data()));
        throw TextEncodingError(character);
    }
    out.resize(out.size() - outLeft);
    return out;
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
    while (kept < bytes.size()) {
        const std::size_t length = IsLeadByte(static_cast<unsigned char>(bytes[kept])) ? 2 : 1;
        if (kept + length > capacity)
            break;
        kept += length;
    }
    bytes.resize(std::min(kept, bytes.size()));
    return bytes;
}

std::string DecodeCodePage932(const std::string& bytes)
{
    if (IsAscii(bytes))
        return bytes;
    std::string out;
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        // Room for three UTF-8 bytes a byte (U+FFFD and half-width katakana included), and more.
        const std::size_t before = out.size();
        out.resize(before + inLeft * 3 + 16);
        char* next = out.data() + before;
        std::size_t outLeft = out.size() - before;
        const int error = FromCodePage932().Convert(in, inLeft, next, outLeft);
        out.resize(out.size() - outLeft);
        if (error != 0 && error != E2BIG) {
            // A byte that starts no character (or a lead byte cut off at the end): U+FFFD, go on.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
        }
    }
    return out;
}

std::string CutToCapacity(const std::string& text, std::size_t capacity)
{
    return DecodeCodePage932(EncodeCodePage932(text, capacity));
}

}  // namespace velmo::storage
