/*
 * Turns holidays, dates and the core's exceptions into text for the user. The tables hold Japanese
 * source texts that QT_TRANSLATE_NOOP only marks for translation; the functions look them up by
 * enum value and translate at the moment of the call, so the result follows the translators
 * installed then. ExceptionText is the entry point for errors of unknown type: it finds the
 * dynamic type and hands over to the matching function.
 */
#include "ui/common/core_texts.h"

#include <QCoreApplication>
#include <iterator>
#include <optional>

namespace velmo::ui {

namespace {

// The name of each calendar::Holiday, in the order of its keys.
constexpr const char* HolidayNames[] = {
    "",
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "元旦"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "成人の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "建国記念の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "天皇誕生日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "春分の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "緑の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "昭和の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "憲法記念日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "子供の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "海の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "スポーツの日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "山の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "敬老の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "秋分の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "体育の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "文化の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "勤労感謝の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "皇太子明仁親王の結婚の儀"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "昭和天皇の大喪の礼"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "即位礼正殿の儀"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "皇太子徳仁親王の結婚の儀"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "天皇の即位の日"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "振休"),
    QT_TRANSLATE_NOOP("velmo::ui::HolidayNames", "国民の休日"),
};
// The holiday's value is the index, and the leading "" takes the place of None. A holiday added
// without a name stops the build here, but two names swapped would not: only the count is checked.
static_assert(std::size(HolidayNames) == static_cast<std::size_t>(calendar::LastHoliday) + 1);

// Each storage::IoError::Reason before Other, in its order.
constexpr const char* IoReasons[] = {
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ファイルが見つかりません"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "アクセスが拒否されました"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "読み取り専用のファイルシステムには書き込めません"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ディスクの空き領域が足りません"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ディスクの使用量の上限を超えました"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "入出力エラーが発生しました"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ファイルではなくディレクトリです"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "パスの途中がディレクトリではありません"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ファイルが既に存在します"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "開いているファイルが多すぎます"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ファイルが大きすぎます"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ファイル名が長すぎます"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ファイルは使用中です"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "ファイルの終わりを越えて読もうとしました"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "通常のファイルではありません"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "読み取り専用のファイルです"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "他のユーザーが作ったシンボリックリンクです"),
    QT_TRANSLATE_NOOP("velmo::ui::ErrorReasons", "%1 に書き込めません"),  // CannotWrite, with the file alone
};
// Other has no words of its own, so its value must equal the number of entries, here 18. It has to
// stay the last reason, or the indexes below would run past the table.
static_assert(std::size(IoReasons) == static_cast<std::size_t>(storage::IoError::Reason::Other));

// Each storage::PresetFileError::Reason, in its order; %N are the fault's values.
constexpr const char* PresetFaults[] = {
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "ルール名は [名前] と書いて下さい"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "キー=値 の行ではありません"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "ルール名 [名前] の前に値があります"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "知らないキーです: %1"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "shape は one-fare-back, ride-bands, month-band のどれかです"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "数ではありません: %1"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "%1 は %2～%3 の外です"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "rebate は 回 率 の二つの数です"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "帯は 開始回:率 と書いて下さい"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "帯は%1つまでです"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "帯は開始回の小さい順に書いて下さい"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "from は YYYY-MM-DD か YYYY-MM です"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "ルール「%1」に from と source がありません"),
};
// Checks the count alone. That an entry's %N agree with the values filled in for its reason in
// PresetErrorText is left to whoever edits either.
static_assert(std::size(PresetFaults) == static_cast<std::size_t>(storage::PresetFileError::LastReason) + 1);

}  // namespace

QString HolidayDisplayName(calendar::Holiday holiday)
{
    const auto key = static_cast<std::size_t>(holiday);
    // A value outside the table yields an empty text instead of a read past its end; a negative
    // one would turn huge in the cast and be caught by the same test.
    if (holiday == calendar::Holiday::None || key >= std::size(HolidayNames))
        return {};
    // Qt finds a translation by context and source text together, so this context must match the
    // one in the table's macros; otherwise the Japanese text comes back untranslated.
    return QCoreApplication::translate("velmo::ui::HolidayNames", HolidayNames[key]);
}

QString MonthDayDisplay(int month, int day)
{
    // Each number is padded with zeros to two digits: 12 and 3 give "12月03日". A translation may
    // put %2 before %1 to show the day first.
    return QCoreApplication::translate("velmo::ui::HolidayNames", "%1月%2日")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString IoErrorText(const storage::IoError& error)
{
    const QString file = QString::fromStdString(error.File().string());
    // This sentence names the file itself, so it returns before the common form below, which would
    // add the file a second time.
    if (error.Why() == storage::IoError::Reason::CannotWrite)
        return QCoreApplication::translate("velmo::ui::ErrorReasons", IoReasons[int(error.Why())]).arg(file);
    // Other must be told apart before the table is indexed, as its value lies one past the last
    // entry. Its words come from the system and are not translated.
    const QString reason = error.Why() == storage::IoError::Reason::Other
                               ? QString::fromStdString(error.SystemText())
                               : QCoreApplication::translate("velmo::ui::ErrorReasons", IoReasons[int(error.Why())]);
    // Both values go into one arg call, which replaces the markers in a single pass: a "%2" inside
    // the system's text or a "%1" in a file name stays as it is.
    return QCoreApplication::translate("velmo::ui::ErrorReasons", "%1: %2").arg(reason, file);
}

QString PresetErrorText(const storage::PresetFileError& error)
{
    using Reason = storage::PresetFileError::Reason;
    const QString text = QString::fromStdString(error.Text());
    QString fault = QCoreApplication::translate("velmo::ui::CoreMessages", PresetFaults[int(error.Why())]);
    // Only reasons whose entry holds markers are filled in. A new entry with a %N needs a case
    // here, or the user sees the bare marker.
    switch (error.Why()) {
    case Reason::UnknownKey:
    case Reason::NotNumber:
    case Reason::NoFirstDayOrSource:
        fault = fault.arg(text);
        break;
    case Reason::OutOfRange:
        // With the text "rate" and the bounds 0 and 100 this reads "rate は 0～100 の外です".
        fault = fault.arg(text, QString::number(error.Least()), QString::number(error.Most()));
        break;
    case Reason::TooManyBands:
        // For this reason Most() is the largest number of bands, not the bound of a value.
        fault = fault.arg(error.Most());
        break;
    default:
        break;
    }
    // The fault may quote text from the file, so it is inserted together with the others: an
    // unknown key written "%1" is not filled in a second time, as it could be with chained arg
    // calls.
    return QCoreApplication::translate("velmo::ui::CoreMessages", "%1 の %2 行目: %3")
        .arg(QString::fromStdString(error.File()), QString::number(error.Line()), fault);
}

QString EncodingErrorText(const storage::TextEncodingError& error)
{
    return QCoreApplication::translate("velmo::ui::CoreMessages",
                                       "「%1」はシフトJIS (コードページ932) で保存できない文字です")
        .arg(QString::fromStdString(error.Character()));
}

QString ExceptionText(const std::exception& error)
{
    // The casts are on pointers, so a type that does not match gives null and the next is tried,
    // where a cast to a reference would throw. Classes derived from these three match as well.
    if (const auto* io = dynamic_cast<const storage::IoError*>(&error))
        return IoErrorText(*io);
    if (const auto* preset = dynamic_cast<const storage::PresetFileError*>(&error))
        return PresetErrorText(*preset);
    if (const auto* encoding = dynamic_cast<const storage::TextEncodingError*>(&error))
        return EncodingErrorText(*encoding);
    return QString::fromStdString(error.what());
}

}  // namespace velmo::ui
