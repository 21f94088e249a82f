#include <gtest/gtest.h>

#include <QCoreApplication>

#include "storage/ic_history.h"
#include "storage/ride_point_presets.h"
#include "storage/settings.h"
#include "storage/text_field.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/common/core_texts.h"
#include "ui/common/dates.h"
#include "ui/common/language.h"

namespace velmo::ui {
namespace {

using storage::LanguageChoice;

// The lists are what QLocale::system().uiLanguages() gives on Debian 12 for the environment named.
TEST(LanguageTest, TheDesktopsLocaleChoosesTheLanguage)
{
    struct Case {
        const char* environment;
        QStringList uiLanguages;
        Language expected;
    };
    const Case cases[] = {
        {"LANG=ja_JP.UTF-8", {"ja-JP", "ja-Jpan-JP", "ja"}, Language::Japanese},
        {"LANG=C", {"C"}, Language::Japanese},
        {"LANG=C.UTF-8 (also POSIX)", {"C"}, Language::Japanese},
        {"nothing set", {}, Language::Japanese},
        {"LANG=en_US.UTF-8", {"en-US", "en-Latn-US", "en"}, Language::English},
        {"LANG=de_DE.UTF-8", {"de-DE", "de-Latn-DE", "de"}, Language::English},
        {"LANG=ja_JP.UTF-8 LANGUAGE=en_GB", {"en-GB", "en-Latn-GB"}, Language::English},
        {"LANG=en_US.UTF-8 LC_MESSAGES=ja_JP.UTF-8", {"ja-JP", "ja-Jpan-JP", "ja"}, Language::Japanese},
        {"LANG=C LANGUAGE=en", {"en", "en-Latn-US", "en-US"}, Language::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        EXPECT_EQ(LanguageOfLocale(c.uiLanguages), c.expected);
        EXPECT_EQ(ChosenLanguage(LanguageChoice::Automatic, c.uiLanguages), c.expected);
        EXPECT_EQ(ChosenLanguage(LanguageChoice::Japanese, c.uiLanguages), Language::Japanese);
        EXPECT_EQ(ChosenLanguage(LanguageChoice::English, c.uiLanguages), Language::English);
    }
}

class LanguageSettingTest : public testing::TempDirTest {};

// The choice lives in a section of its own; the rest of the file keeps its bytes, and a value
// that a hand or another program wrote reads as Automatic.
TEST_F(LanguageSettingTest, TheChoiceIsStoredInItsOwnSection)
{
    const std::string before = "[Setting]\r\nDDC=1\r\n";
    Put("Velmo.ini", before);
    EXPECT_EQ(storage::ReadLanguageChoice(dir), LanguageChoice::Automatic);
    storage::WriteLanguageChoice(dir, LanguageChoice::English);
    EXPECT_EQ(Bytes("Velmo.ini").substr(0, before.size()), before);
    EXPECT_NE(Bytes("Velmo.ini").find("[Language]\r\nChoice=2\r\n"), std::string::npos) << Bytes("Velmo.ini");
    EXPECT_EQ(storage::ReadLanguageChoice(dir), LanguageChoice::English);
    EXPECT_EQ(StartUpLanguage(dir), Language::English);

    for (const char* value : {"3", "-1", "x", ""}) {
        Put("Velmo.ini", std::string("[Language]\r\nChoice=") + value + "\r\n");
        EXPECT_EQ(storage::ReadLanguageChoice(dir), LanguageChoice::Automatic) << value;
    }
    Put("Velmo.ini", "[language]\r\nchoice=1\r\n");
    EXPECT_EQ(StartUpLanguage(dir), Language::Japanese);
}

TEST(LanguageTest, EnglishHasItsTextsAndItsDatesJapaneseKeepsItsOwn)
{
    auto& app = testing::TestApplication();
    ASSERT_TRUE(UseLanguage(app, Language::English));
    EXPECT_EQ(InterfaceLanguage(), Language::English);
    EXPECT_EQ(QCoreApplication::translate("velmo::ui::HolidayNames", "海の日"), QStringLiteral("Marine Day"));
    EXPECT_EQ(QCoreApplication::translate("velmo::ui::HolidayNames", "振休"), QStringLiteral("Substitute holiday"));
    const auto day = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14};
    EXPECT_EQ(DateText(day), QStringLiteral("2026-03-14"));

    ASSERT_TRUE(UseLanguage(app, Language::Japanese));
    EXPECT_EQ(QCoreApplication::translate("velmo::ui::HolidayNames", "海の日"), QStringLiteral("海の日"));
    EXPECT_EQ(DateText(day), QStringLiteral("2026/03/14"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
}

// One form of a date and of a month in each language, whichever window shows it.
TEST(LanguageTest, ADateAndAMonthHaveOneFormInEachLanguage)
{
    using namespace std::chrono;
    struct Case {
        Language language;
        const char* date;     // 2026-09-05
        const char* spoken;   // the same day for a screen reader
        const char* month;    // 2026-09
        const char* january;  // 2027-01
    };
    const Case cases[] = {
        {Language::Japanese, "2026/09/05", "2026年9月5日", "2026年9月", "2027年1月"},
        {Language::English, "2026-09-05", "2026-09-05", "2026-09", "2027-01"},
    };
    auto& app = testing::TestApplication();
    for (const Case& c : cases) {
        ASSERT_TRUE(UseLanguage(app, c.language));
        EXPECT_EQ(DateText(sys_days{2026y / September / 5}), QString::fromUtf8(c.date));
        EXPECT_EQ(SpokenDateText(sys_days{2026y / September / 5}), QString::fromUtf8(c.spoken));
        EXPECT_EQ(MonthText(2026y / September), QString::fromUtf8(c.month));
        EXPECT_EQ(MonthText(2027y / January), QString::fromUtf8(c.january));
    }
    // English counts days as ordinals: the teens take "th" whatever their last digit.
    const std::pair<unsigned, const char*> ordinals[] = {{1, "1st"},
                                                         {2, "2nd"},
                                                         {3, "3rd"},
                                                         {4, "4th"},
                                                         {11, "11th"},
                                                         {12, "12th"},
                                                         {13, "13th"},
                                                         {18, "18th"},
                                                         {20, "20th"},
                                                         {21, "21st"},
                                                         {22, "22nd"},
                                                         {23, "23rd"},
                                                         {30, "30th"},
                                                         {31, "31st"}};
    for (const auto& [day, text] : ordinals)
        EXPECT_EQ(DayOfMonthText(day), QString::fromLatin1(text));
    ASSERT_TRUE(UseLanguage(app, Language::Japanese));
    EXPECT_EQ(DayOfMonthText(18), QStringLiteral("18"));
}

// Returns: the message of what `action` throws.
template <class Action>
std::string MessageOf(Action action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}

// The core's errors as the core throws them: in English with their values in place, in Japanese
// word for word.
TEST(LanguageTest, CoreErrorsReadInEnglishAndStayAsTheyAreInJapanese)
{
    using namespace std::chrono;
    const auto presets = [](std::string_view text) {
        return [text] { storage::ParseRidePointPresets(text, "rules %2.ini"); };
    };
    struct Case {
        std::string message;
        const char* english;
    };
    const Case cases[] = {
        {MessageOf(presets("[A]\nshape=zigzag\n")),
         "rules %2.ini, line 2: shape is one of one-fare-back, ride-bands, month-band"},
        {MessageOf(presets("[A]\nflat=2000\n")), "rules %2.ini, line 2: 2000 is outside 0–1000"},
        {MessageOf(presets("\n[A]\ncolour%1=red\n")), "rules %2.ini, line 3: unknown key: colour%1"},
        {MessageOf([] { storage::EncodeCodePage932("a\u00e9", 30); }),
         "“\u00e9” is a character that Shift_JIS (code page 932) cannot store"},
        {MessageOf([] { storage::ReadIcHistoryText("", sys_days{year{2026} / 3 / 14}); }), "The history has no lines."},
    };
    auto& app = testing::TestApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(UseLanguage(app, Language::English));
        EXPECT_EQ(CoreErrorText(c.message), QString::fromUtf8(c.english));
        ASSERT_TRUE(UseLanguage(app, Language::Japanese));
        EXPECT_EQ(CoreErrorText(c.message), QString::fromStdString(c.message));
    }
}

}  // namespace
}  // namespace velmo::ui
