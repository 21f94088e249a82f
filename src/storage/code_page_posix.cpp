// The POSIX side of code page 932: glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "storage/code_page.h"

namespace velmo::storage::code_page {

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

}  // namespace

std::optional<std::string> Encode(const std::string& text, std::size_t& badAt)
{
    // No character takes more bytes in code page 932 than in UTF-8.
    std::string out(text.size(), '\0');
    const char* in = text.data();
    std::size_t inLeft = text.size();
    char* next = out.data();
    std::size_t outLeft = out.size();
    if (ToCodePage932().Convert(in, inLeft, next, outLeft) != 0) {
        badAt = static_cast<std::size_t>(in - text.data());
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string Decode(const std::string& bytes)
{
    // Three UTF-8 bytes a byte are enough (U+FFFD and half-width katakana included), so one
    // buffer holds the whole text; it only grows, by doubling, if a converter ever needs more.
    constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    std::string out(bytes.size() * 3 + 16, '\0');
    std::size_t used = 0;
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* next = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const int error = FromCodePage932().Convert(in, inLeft, next, outLeft);
        used = out.size() - outLeft;
        if (error == E2BIG || (error != 0 && outLeft < Replacement.size())) {
            out.resize(out.size() * 2);
        } else if (error != 0) {
            // A byte that starts no character (or a lead byte cut off at the end): U+FFFD, go on.
            out.replace(used, Replacement.size(), Replacement);
            used += Replacement.size();
            ++in;
            --inLeft;
        }
    }
    out.resize(used);
    return out;
}

}  // namespace velmo::storage::code_page
