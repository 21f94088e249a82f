/*
 * Checks the conversion between UTF-8 text and code page 932, in which a character takes one or
 * two bytes. Encoding cuts at whole characters to fit a capacity in bytes and throws for text the
 * code page cannot hold, whereas decoding accepts damaged bytes and puts U+FFFD in their place.
 */
#include <gtest/gtest.h>

#include "storage/text_field.h"

namespace velmo::storage {
namespace {

TEST(CodePage932, EncodesAndDecodesJapanese)
{
    const std::string text = "東京駅ｱ\\~";
    const std::string bytes = EncodeCodePage932(text, 30);
    // Three kanji of two bytes, then one byte each for the half-width ｱ, the backslash and the
    // tilde: nine in all.
    EXPECT_EQ(bytes, "\x93\x8C\x8B\x9E\x89\x77\xB1\\~");
    EXPECT_EQ(DecodeCodePage932(bytes), text);
}

TEST(CodePage932, CutNeverSplitsADoubleByteCharacter)
{
    struct Case {
        const char* text;
        std::size_t capacity;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"あいう", 6, 6},
        {"あいう", 5, 4},
        {"あいう", 1, 0},
        {"aあ", 2, 1},
        {"aあ", 3, 3},
        {"ｱｲｳ", 2, 2},  // half-width katakana are single bytes
        // The edges of the lead bytes 0x81-0x9F and 0xE0-0xFC: 0x8140, 0x9F40, 0xE040.
        {"a　", 2, 1},
        {"a檗", 2, 1},
        {"a漾", 2, 1},
        {"abc", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeCodePage932(c.text, c.capacity).size(), c.bytes) << c.text << " in " << c.capacity;
    EXPECT_EQ(CutToCapacity("富士山の山頂", 5), "富士");
}

TEST(CodePage932, RefusesWhatItCannotHold)
{
    for (const char* text : {"€", "emoji 😀", "한국", "\xff invalid UTF-8"}) {
        EXPECT_FALSE(FitsCodePage932(text)) << text;
        EXPECT_THROW(EncodeCodePage932(text, 40), TextEncodingError) << text;
    }
    EXPECT_TRUE(FitsCodePage932("〜①髙"));
    try {
        EncodeCodePage932("駅€", 40);
        FAIL();
    } catch (const TextEncodingError& error) {
        EXPECT_EQ(error.Character(), "€");
    }
}

TEST(CodePage932, JunkBytesDecodeWithReplacementCharacters)
{
    // The literals are split because a hexadecimal escape takes in every hex digit after it, and b
    // is one.
    EXPECT_EQ(DecodeCodePage932("a\xff"
                                "b"),
              "a\uFFFD"
              "b");
    EXPECT_EQ(DecodeCodePage932("\x88"), "\uFFFD");  // a lead byte cut off at the end
    // A space cannot be a second byte, so only the lead byte is replaced and the space survives.
    EXPECT_EQ(DecodeCodePage932("\x88\x20"
                                "x"),
              "\uFFFD x");
    // Long runs of bytes that start no character, between and after characters: one U+FFFD each.
    std::string replacements;
    for (int k = 0; k < 100000; ++k)
        replacements += "\uFFFD";
    EXPECT_EQ(DecodeCodePage932("\x93\x8C" + std::string(100000, '\xFF') + "\xB1" + std::string(100000, '\xFF') + "a"),
              "東" + replacements + "ｱ" + replacements + "a");
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    // The string starts with a zero byte, so a decoder that stopped at one would return nothing.
    EXPECT_FALSE(DecodeCodePage932(everyByte).empty());
}

}  // namespace
}  // namespace velmo::storage
