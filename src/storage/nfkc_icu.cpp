// NFKC by ICU, where the system has no normalisation of its own.
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <algorithm>
#include <stdexcept>

#include "storage/ic_history.h"

namespace velmo::storage {

std::string Nfkc(std::string_view utf8)
{
    // NFKC leaves ASCII as it is, so such text, the empty one included, is copied without asking
    // ICU for its data.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(utf8);
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; it must not be deleted here.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU has no NFKC data");
    std::string out;
    // The sink appends to `out`, which must outlive it.
    icu::StringByteSink<std::string> sink(&out);
    nfkc->normalizeUTF8(0, icu::StringPiece(utf8.data(), int(utf8.size())), sink, nullptr, status);
    if (U_FAILURE(status))
        throw std::runtime_error("NFKC normalization failed");
    return out;
}

}  // namespace velmo::storage
