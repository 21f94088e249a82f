// NFKC by ICU, where the system has no normalisation of its own.
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <stdexcept>

#include "storage/ic_history.h"

namespace velmo::storage {

std::string Nfkc(std::string_view utf8)
{
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU has no NFKC data");
    const icu::UnicodeString normal =
        nfkc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int(utf8.size()))), status);
    if (U_FAILURE(status))
        throw std::runtime_error("NFKC normalization failed");
    std::string out;
    normal.toUTF8String(out);
    return out;
}

}  // namespace velmo::storage
