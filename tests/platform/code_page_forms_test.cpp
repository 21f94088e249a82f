// The characters that have two Unicode forms for one code of code page 932 store the same bytes
// on every system. Expected bytes: `printf '〜‖−¢£¬—¥‾' | iconv -f UTF-8 -t CP932 | xxd` on
// Debian 12, and the same for the forms of Windows' own table (～∥－￠￡￢―).
#include <gtest/gtest.h>

#include "storage/text_field.h"

namespace velmo::storage {
namespace {

TEST(CodePageFormsTest, BothFormsOfACodeStoreItsBytes)
{
    const std::string expected = "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C\x5C\x7E";
    EXPECT_EQ(EncodeCodePage932("〜‖−¢£¬—¥‾", 100), expected);
    EXPECT_EQ(EncodeCodePage932("～∥－￠￡￢―\\~", 100), expected);
    // Read back, the bytes give Windows' forms.
    EXPECT_EQ(DecodeCodePage932(expected), "～∥－￠￡￢―\\~");
}

}  // namespace
}  // namespace velmo::storage
