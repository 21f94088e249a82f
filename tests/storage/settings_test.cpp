/*
 * Checks how the settings in Velmo.ini are read, changed and saved, from the defaults of a missing
 * file to a write that fails half way. A typical test puts raw bytes under that name, loads a
 * SettingsFile, and compares single values or the complete bytes on disk. Changes made through a
 * SettingsFile reach the disk with Save, while the free functions take the directory and leave the
 * file already changed. Expected files are compared exactly, line ends and key order included.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "storage/io_error.h"
#include "storage/settings.h"
#include "support/temp_dir.h"

namespace velmo::storage {
namespace {

class SettingsTest : public velmo::testing::TempDirTest {};

TEST_F(SettingsTest, MissingFileGivesTheDefaults)
{
    // Loading a missing file is no error: each read answers with the default its caller gives, or
    // nullopt for Text, and leaves no file behind.
    const SettingsFile settings = SettingsFile::Load(dir);
    EXPECT_EQ(settings.ReadInt("Location", "Width", 640), 640);
    EXPECT_EQ(settings.Text("Version", "No"), std::nullopt);
    EXPECT_EQ(ReadRestDayFlags(dir), RestDayFlags{});
    EXPECT_FALSE(Exists("Velmo.ini"));
}

TEST_F(SettingsTest, FirstRunWritesTheSectionsInTheOrderOfFirstWrites)
{
    SettingsFile settings = SettingsFile::Load(dir);
    settings.WriteText("Version", "No", "1.22");
    settings.WriteInt("Location", "Top", 0);
    settings.WriteInt("Location", "Left", 0);
    settings.WriteInt("Location", "Width", 640);
    settings.WriteInt("Location", "Height", 460);
    settings.WriteInt("Setting", "Kukan", -1);
    settings.WriteInt("Setting", "DDC", 0);
    settings.Save();
    EXPECT_EQ(Bytes("Velmo.ini"),
              "[Version]\r\nNo=1.22\r\n[Location]\r\nTop=0\r\nLeft=0\r\nWidth=640\r\nHeight=460\r\n"
              "[Setting]\r\nKukan=-1\r\nDDC=0\r\n");
    EXPECT_FALSE(Exists("Velmo.ini.$$$"));
}

TEST_F(SettingsTest, ReadsValuesByTheProfileRules)
{
    Put("Velmo.ini",
        "; written by hand\n"
        "[setting]\n"
        "ddc=abc\n"
        "Kukan = 3 \n"
        "[LOCATION]\r\n"
        "WIDTH=0x280\r\n"
        "Height=$1CC\r\n"
        "Top=\"12\"\r\n"
        "Left=\r\n"
        "[holiday]\n"
        "8=5\n"
        "1=0\n"
        "7=1\n"
        "7=0\n"
        "[Holiday]\n"
        "2=1");
    const SettingsFile settings = SettingsFile::Load(dir);
    EXPECT_EQ(settings.ReadInt("Setting", "DDC", 0), 0);
    EXPECT_EQ(settings.ReadInt("Setting", "Kukan", 0), 3);
    EXPECT_EQ(settings.ReadInt("Location", "Width", 640), 640);
    EXPECT_EQ(settings.ReadInt("Location", "Height", 460), 460);
    EXPECT_EQ(settings.ReadInt("Location", "Top", 0), 12);
    // A key with nothing after its equals sign counts as no number and gives the default, here 7
    // rather than 0.
    EXPECT_EQ(settings.ReadInt("Location", "Left", 7), 7);
    // The first section and key of a name count; a later duplicate is not seen.
    const RestDayFlags expected{false, false, false, false, false, false, true, true};
    // Key n fills flag n - 1. Key 8 holds 5, which counts as set, so flag 7 is true; 7=1 comes
    // before 7=0, so flag 6 is true; 2=1 stands only in the second [Holiday], so flag 1 stays
    // false.
    EXPECT_EQ(ReadRestDayFlags(dir), expected);
}

// Only a pair of the same quotes around a value is taken off, as the profile functions do.
TEST_F(SettingsTest, QuotesComeOffOnlyInPairs)
{
    Put("Velmo.ini", "[Quotes]\nPair='12'\nOpen=\"12\nMixed=\"12'\nAlone=\"\n");
    const SettingsFile settings = SettingsFile::Load(dir);
    EXPECT_EQ(settings.Text("Quotes", "Pair"), "12");
    EXPECT_EQ(settings.Text("Quotes", "Open"), "\"12");
    EXPECT_EQ(settings.Text("Quotes", "Mixed"), "\"12'");
    // One quote alone is both the first and the last character of its value, so comparing the two
    // ends is not enough: a pair needs at least two characters.
    EXPECT_EQ(settings.Text("Quotes", "Alone"), "\"");
}

TEST_F(SettingsTest, WriteChangesOneValueAndKeepsEveryOtherLine)
{
    const std::string before =
        "; comment\n"
        "[Location]\n"
        "Top=5\n"
        "\n"
        "odd line without equals\r\n"
        "  width = 700  \n"
        "\n"
        "[Setting]\r\n"
        "DDC=1";
    Put("Velmo.ini", before);

    SettingsFile settings = SettingsFile::Load(dir);
    settings.WriteInt("LOCATION", "Width", 800);   // existing key: value replaced, line end kept
    settings.WriteInt("Location", "Height", 460);  // new key: after the section's last key
    settings.WriteInt("Setting", "Kukan", 2);      // after a last line without a line end
    settings.WriteBool("Holiday", "8", true);      // new section at the end
    settings.Save();

    // Width keeps everything up to its equals sign, here the indent, the lower case and the blank;
    // the old value goes together with its trailing blanks. Height stands before the empty line
    // that closes the section, and takes CRLF although its neighbour ends in LF. DDC=1 first gets
    // the line end it lacked, or Kukan would run into it.
    EXPECT_EQ(Bytes("Velmo.ini"),
              "; comment\n"
              "[Location]\n"
              "Top=5\n"
              "\n"
              "odd line without equals\r\n"
              "  width =800\n"
              "Height=460\r\n"
              "\n"
              "[Setting]\r\n"
              "DDC=1\r\n"
              "Kukan=2\r\n"
              "[Holiday]\r\n"
              "8=1\r\n");
}

// Keys are listed from the first section of a name; a removal takes every line of the key there,
// whatever its case, and nothing else.
TEST_F(SettingsTest, ListsAndRemovesTheKeysOfASection)
{
    Put("Velmo.ini",
        "[HeldPass]\r\n"
        "; 0=comment\r\n"
        "0=a\r\n"
        " 1 = b\r\n"
        "0=c\r\n"
        "[Other]\r\n"
        "0=d\r\n"
        "[heldpass]\r\n"
        "2=e\r\n");
    SettingsFile settings = SettingsFile::Load(dir);
    // A key that occurs twice is listed twice, in file order; the commented line is no key, and
    // the blanks around 1 are dropped.
    EXPECT_EQ(settings.Keys("heldPass"), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_TRUE(settings.Keys("None").empty());
    settings.RemoveKey("HELDPASS", "0");
    settings.RemoveKey("HeldPass", "9");
    settings.Save();
    EXPECT_EQ(Bytes("Velmo.ini"),
              "[HeldPass]\r\n"
              "; 0=comment\r\n"
              " 1 = b\r\n"
              "[Other]\r\n"
              "0=d\r\n"
              "[heldpass]\r\n"
              "2=e\r\n");
}

TEST_F(SettingsTest, RestDayFlagsRoundTrip)
{
    Put("Velmo.ini", "[Holiday]\r\n8=5\r\n");
    RestDayFlags flags{};
    flags[0] = flags[6] = flags[7] = true;
    WriteRestDayFlags(dir, flags);
    EXPECT_EQ(ReadRestDayFlags(dir), flags);
    // Key 8 existed, so it is rewritten in place with 5 turned into 1 and stays first; the missing
    // keys 1 to 7 follow it in number order. A false flag is stored as 0, not left out.
    EXPECT_EQ(Bytes("Velmo.ini"), "[Holiday]\r\n8=1\r\n1=1\r\n2=0\r\n3=0\r\n4=0\r\n5=0\r\n6=0\r\n7=1\r\n");
    WriteSettingInt(dir, "Setting", "DDC", 1);
    EXPECT_EQ(ReadSettingInt(dir, "setting", "ddc", 0), 1);
}

TEST_F(SettingsTest, PeakWeekdaysHaveASectionOfTheirOwn)
{
    Put("Velmo.ini", "[Setting]\r\nDDC=1\r\n[Holiday]\r\n1=1\r\n");
    EXPECT_EQ(ReadPeakWeekdays(dir), PeakWeekdayFlags{});
    RestDayFlags rest{};
    rest[0] = true;
    PeakWeekdayFlags peak{};
    peak[2] = true;  // Tuesday
    WriteWeekdaySettings(dir, rest, peak);
    // Both sets of flags are written together. peak[2] becomes key 3, and this section ends at key
    // 7, since it has no public-holiday flag like key 8 of [Holiday].
    EXPECT_EQ(Bytes("Velmo.ini"),
              "[Setting]\r\nDDC=1\r\n"
              "[Holiday]\r\n1=1\r\n2=0\r\n3=0\r\n4=0\r\n5=0\r\n6=0\r\n7=0\r\n8=0\r\n"
              "[PeakDays]\r\n1=0\r\n2=0\r\n3=1\r\n4=0\r\n5=0\r\n6=0\r\n7=0\r\n");
    EXPECT_EQ(ReadPeakWeekdays(dir), peak);
    EXPECT_EQ(ReadRestDayFlags(dir), rest);
}

TEST_F(SettingsTest, FailedWriteNamesTheFileAndKeepsTheOldOne)
{
    Put("Velmo.ini", "[Setting]\r\nDDC=0\r\n");
    // Open 1 is the read of the old file; the write of the new one is open 2.
    const std::pair<faults::FileStep, int> failures[] = {{faults::FileStep::Open, 2},
                                                         {faults::FileStep::Write, 1},
                                                         {faults::FileStep::Sync, 1},
                                                         {faults::FileStep::Rename, 1}};
    for (const auto& [step, nth] : failures) {
        faults::FailFileStep(step, nth, EACCES);
        try {
            WriteSettingInt(dir, "Setting", "DDC", 1);
            // FAIL leaves the whole test by a return, not an exception, so the handler below
            // cannot swallow it.
            FAIL();
        } catch (const IoError& error) {
            EXPECT_EQ(error.Why(), IoError::Reason::CannotWrite);
            EXPECT_EQ(error.File(), dir / "Velmo.ini");
        }
        EXPECT_EQ(Bytes("Velmo.ini"), "[Setting]\r\nDDC=0\r\n");
        EXPECT_FALSE(Exists("Velmo.ini.$$$"));
    }
    const auto missing = dir / "no such directory";
    try {
        WriteSettingInt(missing, "Setting", "DDC", 1);
        FAIL();
    } catch (const IoError& error) {
        EXPECT_EQ(error.Why(), IoError::Reason::CannotWrite);
        EXPECT_EQ(error.File(), missing / "Velmo.ini");
    }
}

TEST_F(SettingsTest, AnyContentReadsWithoutHarm)
{
    std::string junk;
    // 7919 leaves 239 when divided by 256, an odd number, so every 256 steps run through all the
    // byte values once. The 60000 bytes stay below the size at which loading is refused.
    for (int i = 0; i < 60000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    // The fourth case gives its length because it contains a zero byte, at which a string made
    // from the bare literal would end.
    const std::string cases[] = {
        junk,
        std::string(60000, 'x'),  // one long line, no line end
        "[Setting" + std::string(60000, '[') + "\nDDC=1",
        std::string("[Setting]\n\0DDC=1\n=\n==\n[]\n[\n]\n", 26),
        "\r\r\r\n\n\n",
    };
    for (const std::string& content : cases) {
        Put("Velmo.ini", content);
        SettingsFile settings = SettingsFile::Load(dir);
        EXPECT_EQ(settings.ReadInt("Location", "Width", 640), 640);
        settings.WriteInt("Location", "Width", 800);
        settings.Save();
        EXPECT_EQ(ReadSettingInt(dir, "Location", "Width", 640), 800);
        // None of the cases has a [Location] section, so the new one goes behind the last byte and
        // the old content stays as an untouched prefix.
        EXPECT_EQ(Bytes("Velmo.ini").substr(0, content.size()), content);
    }
}

// A start reads the settings whatever lies under the name: a file far larger than any the
// program writes is refused as too large, not read into memory, and left as it is.
TEST_F(SettingsTest, AFileOverItsLimitIsRefusedAndKept)
{
    for (const std::size_t size : {std::size_t{64 << 10} + 1, std::size_t{8} << 20}) {
        const std::string content(size, '\n');
        Put("Velmo.ini", content);
        try {
            SettingsFile::Load(dir);
            // ADD_FAILURE records the failure and goes on, so the second size is tried as well.
            ADD_FAILURE() << size;
        } catch (const IoError& error) {
            EXPECT_EQ(error.Why(), IoError::Reason::TooLarge);
            EXPECT_EQ(error.File(), dir / "Velmo.ini");
        }
        EXPECT_EQ(Bytes("Velmo.ini"), content);
    }
}

}  // namespace
}  // namespace velmo::storage
