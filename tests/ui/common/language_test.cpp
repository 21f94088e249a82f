/*
 * Checks how the interface language is chosen from the locale and the stored setting, and how
 * dates, errors, holidays and usages read once it is applied. The choice is tested with plain
 * lists and with a Velmo.ini in a temporary folder. The wording tests call UseLanguage on the
 * shared test application and only then ask for a text, because the text depends on the language
 * in force at that moment. That language outlasts a test, so the tests that switch it end by
 * setting Japanese again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cerrno>
#include <functional>
#include <optional>

#include "storage/ride_point_presets.h"
#include "storage/settings.h"
#include "storage/text_field.h"
#include "support/japanese_text.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/common/core_texts.h"
#include "ui/common/dates.h"
#include "ui/common/language.h"
#include "ui/common/usage_names.h"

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
    // Japanese is the answer for a Japanese list, for "C" and for an empty list; another language
    // gives English, as the German row shows. LANGUAGE and LC_MESSAGES have already had their
    // effect on the list, so LANG=ja_JP with LANGUAGE=en_GB arrives as English only.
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
        // Automatic must agree with the locale's answer, while the two fixed choices must win over
        // every list in the table.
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
    // A settings file without the section reads as Automatic, so nothing has to be written before
    // the first start.
    EXPECT_EQ(storage::ReadLanguageChoice(dir), LanguageChoice::Automatic);
    storage::WriteLanguageChoice(dir, LanguageChoice::English);
    // The old content must remain as an unchanged prefix, CRLF line ends included. The new section
    // is searched for rather than compared at a fixed place, so the test does not prescribe what
    // separates the two.
    EXPECT_EQ(Bytes("Velmo.ini").substr(0, before.size()), before);
    EXPECT_NE(Bytes("Velmo.ini").find("[Language]\r\nChoice=2\r\n"), std::string::npos) << Bytes("Velmo.ini");
    EXPECT_EQ(storage::ReadLanguageChoice(dir), LanguageChoice::English);
    EXPECT_EQ(StartUpLanguage(dir), Language::English);

    // The stored numbers are 1 for Japanese and 2 for English. "3" lies just above them, "-1"
    // below, and the last two are no numbers at all.
    for (const char* value : {"3", "-1", "x", ""}) {
        Put("Velmo.ini", std::string("[Language]\r\nChoice=") + value + "\r\n");
        EXPECT_EQ(storage::ReadLanguageChoice(dir), LanguageChoice::Automatic) << value;
    }
    // Section and key are found whatever their case, as in a file edited by hand.
    Put("Velmo.ini", "[language]\r\nchoice=1\r\n");
    EXPECT_EQ(StartUpLanguage(dir), Language::Japanese);
}

// Goes to English and back in one run, so a translation or date format left over from English
// would show in the second half. The last check covers Qt's own button text as well as the
// program's.
TEST(LanguageTest, EnglishHasItsTextsAndItsDatesJapaneseKeepsItsOwn)
{
    auto& app = testing::TestApplication();
    ASSERT_TRUE(UseLanguage(app, Language::English));
    EXPECT_EQ(InterfaceLanguage(), Language::English);
    EXPECT_EQ(HolidayDisplayName(calendar::Holiday::MarineDay), QStringLiteral("Marine Day"));
    EXPECT_EQ(HolidayDisplayName(calendar::Holiday::Substitute), QStringLiteral("Substitute holiday"));
    const auto day = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14};
    EXPECT_EQ(DateText(day), QStringLiteral("2026-03-14"));

    ASSERT_TRUE(UseLanguage(app, Language::Japanese));
    EXPECT_EQ(HolidayDisplayName(calendar::Holiday::MarineDay), QStringLiteral("海の日"));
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
    // Month and day below ten show the padding: the numeric forms write 09 and 05, the Japanese
    // spoken date and month write 9 and 5 bare. English uses the same form for the spoken date as
    // for the written one.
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
    // Relies on the loop above having ended with its English row; under Japanese the same call
    // gives the bare number, as checked below.
    for (const auto& [day, text] : ordinals)
        EXPECT_EQ(DayOfMonthText(day), QString::fromLatin1(text));
    ASSERT_TRUE(UseLanguage(app, Language::Japanese));
    EXPECT_EQ(DayOfMonthText(18), QStringLiteral("18"));
}

// Returns: what `action` throws, or nothing.
template <class Error, class Action>
std::optional<Error> Thrown(Action action)
{
    // Only an Error, or a type derived from it, is caught; another exception goes on to the test
    // framework. The error is returned as a copy because the thrown object ends with the handler.
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    // A non-fatal failure is used because the fatal assertions need a function that returns void.
    // Callers dereference the result directly, so the action they pass has to throw.
    ADD_FAILURE() << "nothing thrown";
    return std::nullopt;
}

// A text worded anew in each language, with what it must read in each.
struct Case {
    // Called once after each language switch; a ready-made string would keep the language in which
    // it was built.
    std::function<QString()> word;
    const char* japanese;
    const char* english;
};

// Takes the array by reference so that its length is deduced. Japanese comes second for each case,
// which leaves the application in Japanese afterwards.
template <std::size_t N>
void ExpectBothLanguages(const Case (&cases)[N])
{
    auto& app = testing::TestApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        ASSERT_TRUE(UseLanguage(app, Language::English));
        EXPECT_EQ(c.word(), QString::fromUtf8(c.english));
        ASSERT_TRUE(UseLanguage(app, Language::Japanese));
        EXPECT_EQ(c.word(), QString::fromUtf8(c.japanese));
    }
}

// The core's errors as the core throws them, worded in English with their values in place and in
// Japanese as the program has always said them. A value holding "%2" stays as it is.
TEST(LanguageTest, CoreErrorsReadInEitherLanguage)
{
    // Parses once and keeps a copy of the error, so that one error object is worded in both
    // languages. The file name holds "%2" to show that a value already put in is not taken for a
    // placeholder when the next one is filled in.
    const auto preset = [](std::string_view text) {
        const auto error =
            Thrown<storage::PresetFileError>([text] { storage::ParseRidePointPresets(text, "rules %2.ini"); });
        return [error] { return PresetErrorText(*error); };
    };
    // Code page 932 has the "a" but not U+00E9, so the message must name the second character
    // alone.
    const auto encoding = *Thrown<storage::TextEncodingError>([] { storage::EncodeCodePage932("a\u00e9", 30); });
    const Case cases[] = {
        {preset("[A]\nshape=zigzag\n"),
         "rules %2.ini の 2 行目: shape は one-fare-back, ride-bands, month-band のどれかです",
         "rules %2.ini, line 2: shape is one of one-fare-back, ride-bands, month-band"},
        {preset("[A]\nflat=2000\n"),
         "rules %2.ini の 2 行目: 2000 は 0～1000 の外です",
         "rules %2.ini, line 2: 2000 is outside 0–1000"},
        {preset("\n[A]\ncolour%1=red\n"),
         "rules %2.ini の 3 行目: 知らないキーです: colour%1",
         "rules %2.ini, line 3: unknown key: colour%1"},
        {preset("[A]\nbands=1:1 2:2 3:3 4:4 5:5\n"),
         "rules %2.ini の 2 行目: 帯は4つまでです",
         "rules %2.ini, line 2: at most 4 bands"},
        {[encoding] { return EncodingErrorText(encoding); },
         "「\u00e9」はシフトJIS (コードページ932) で保存できない文字です",
         "“\u00e9” is a character that Shift_JIS (code page 932) cannot store"},
        {[] { return IoErrorText(storage::IoError::FromErrno("/data/Day.dat", ENOENT)); },
         "ファイルが見つかりません: /data/Day.dat",
         "File not found: /data/Day.dat"},
        {[] { return IoErrorText(storage::IoError("/data/%1.ini", storage::IoError::Reason::CannotWrite)); },
         "/data/%1.ini に書き込めません",
         "Cannot write to /data/%1.ini"},
    };
    ExpectBothLanguages(cases);
}

// Every value the core gives the windows to word: each reason of each error, each holiday and
// each kind of report line. English must be translated and finished, Japanese must be Japanese.
// The values put in are plain ASCII, so any Japanese in the English is a word left untranslated.
TEST(LanguageTest, EveryValueOfTheCoreIsWordedInBothLanguages)
{
    // Pairs a label for the failure trace with a function that words the value later, once the
    // language is set.
    std::vector<std::pair<std::string, std::function<QString()>>> texts;
    // Running up to LastReason takes in each number of the enumeration, so a reason added below
    // that end is tested without a change here.
    for (int reason = 0; reason <= int(storage::IoError::LastReason); ++reason) {
        const storage::IoError error("/data/Day.dat", storage::IoError::Reason(reason), "Invalid cross-device link");
        texts.emplace_back("file error " + std::to_string(reason), [error] { return IoErrorText(error); });
    }
    // The same line, text and numbers go to each reason, whether or not its wording uses them.
    for (int reason = 0; reason <= int(storage::PresetFileError::LastReason); ++reason) {
        const storage::PresetFileError error("rules.txt", 3, storage::PresetFileError::Reason(reason), "x", 1, 4);
        texts.emplace_back("rule table fault " + std::to_string(reason), [error] { return PresetErrorText(error); });
    }
    const storage::TextEncodingError encoding("x");
    texts.emplace_back("code page 932", [encoding] { return EncodingErrorText(encoding); });
    // Starts after None, whose name is empty and would fail the check for a non-empty text; it is
    // checked on its own below.
    for (int holiday = 1; holiday <= int(calendar::LastHoliday); ++holiday)
        texts.emplace_back("holiday " + std::to_string(holiday),
                           [holiday] { return HolidayDisplayName(calendar::Holiday(holiday)); });
    texts.emplace_back("special day's date", [] { return MonthDayDisplay(1, 5); });
    for (const auto usage : {storage::Usage::NotTravelled, storage::Usage::Travelled, storage::Usage::Peak})
        for (const auto wording : {UsageWording::Full, UsageWording::Short})
            texts.emplace_back("usage " + std::to_string(int(usage)) + "/" + std::to_string(int(wording)),
                               [usage, wording] { return UsageName(usage, wording); });

    auto& app = testing::TestApplication();
    for (const auto& [name, word] : texts) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(UseLanguage(app, Language::Japanese));
        const QString japanese = word();
        ASSERT_TRUE(UseLanguage(app, Language::English));
        const QString english = word();
        EXPECT_FALSE(english.isEmpty());
        EXPECT_FALSE(testing::HasJapanese(english)) << english.toStdString();
        // The reason Other shows the system's own message, here the ASCII text given above. It is
        // therefore expected to hold no Japanese in either language and is exempt from having to
        // differ between them.
        const bool systemText = name == "file error " + std::to_string(int(storage::IoError::Reason::Other));
        EXPECT_EQ(testing::HasJapanese(japanese), !systemText) << japanese.toStdString();
        if (!systemText)
            EXPECT_NE(english, japanese);
    }
    // The loop ends in English, so this is checked there before Japanese is set again for later
    // tests.
    EXPECT_EQ(HolidayDisplayName(calendar::Holiday::None), QString());
    ASSERT_TRUE(UseLanguage(app, Language::Japanese));
}

// A day's usage as each window names it, and as the undo menu names a change.
TEST(LanguageTest, ADaysUsageIsNamedOnceInEitherLanguage)
{
    using namespace std::chrono;
    using storage::Usage;
    const sys_days first{2027y / 8 / 9};
    // The wording is Full unless Short is asked for; Short changes Peak but leaves Travelled as it
    // is. A change whose first and last day are equal shows one date, while 9 August plus 11 days
    // shows the range to 20 August.
    const Case cases[] = {
        {[] { return UsageName(Usage::NotTravelled); }, "使用しない", "No travel"},
        {[] { return UsageName(Usage::Travelled); }, "使用する", "Travel"},
        {[] { return UsageName(Usage::Peak); }, "使用する（ピーク時間帯）", "Travel (peak hours)"},
        {[] { return UsageName(Usage::Peak, UsageWording::Short); }, "ピーク", "Peak"},
        {[] { return UsageName(Usage::Travelled, UsageWording::Short); }, "使用する", "Travel"},
        {[first] { return UsageChangeText(first, first, Usage::NotTravelled); },
         "2027/08/09 使用しない",
         "2027-08-09: No travel"},
        // A peak day is a travel day to the undo menu.
        {[first] { return UsageChangeText(first, first + days{11}, Usage::Peak); },
         "2027/08/09～2027/08/20 使用する",
         "2027-08-09 – 2027-08-20: Travel"},
    };
    ExpectBothLanguages(cases);
}

}  // namespace
}  // namespace velmo::ui
