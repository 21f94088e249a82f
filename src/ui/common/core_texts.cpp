#include "ui/common/core_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <optional>

namespace velmo::ui {

namespace {

// Every name calendar::HolidayName may give, for lupdate.
[[maybe_unused]] constexpr const char* HolidayNames[] = {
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

// Every reason storage::IoError puts before ": <file>".
[[maybe_unused]] constexpr const char* ErrorReasons[] = {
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
};

// The core's messages that carry values, as templates: each %N stands for a value of the message.
// The line of a rule table comes first, so that the fault after it is matched on its own.
constexpr const char* LineOfRuleTable = QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "%1 の %2 行目: %3");
constexpr const char* CoreMessages[] = {
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "ルール名は [名前] と書いて下さい"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "キー=値 の行ではありません"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "ルール名 [名前] の前に値があります"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "知らないキーです: %1"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "shape は one-fare-back, ride-bands, month-band のどれかです"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "数ではありません: %1"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "%1 は %2～%3 の外です"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "rebate は 回 率 の二つの数です"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "帯は 開始回:率 と書いて下さい"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "帯は4つまでです"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "帯は開始回の小さい順に書いて下さい"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "from は YYYY-MM-DD か YYYY-MM です"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "ルール「%1」に from と source がありません"),
    QT_TRANSLATE_NOOP("velmo::ui::CoreMessages", "「%1」はシフトJIS (コードページ932) で保存できない文字です"),
};

// Returns: the values of `message` in the places of `pattern`'s %1, %2, ..., or nothing when the
// message is not of the pattern.
std::optional<QStringList> ValuesOf(const char* pattern, const QString& message)
{
    QString expression = QRegularExpression::escape(QString::fromUtf8(pattern));
    // escape() writes "%1" as "\%1".
    static const QRegularExpression placeholder(QStringLiteral(R"(\\%[1-9])"));
    expression.replace(placeholder, QStringLiteral("(.*?)"));
    const QRegularExpression whole(QRegularExpression::anchoredPattern(expression),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = whole.match(message);
    if (!match.hasMatch())
        return std::nullopt;
    QStringList values = match.capturedTexts();
    values.removeFirst();
    return values;
}

// Returns: `pattern` translated, the values put back in their places at once, so that a value
// holding "%2" stays as it is.
QString Filled(const char* pattern, const QStringList& values)
{
    QString text = QCoreApplication::translate("velmo::ui::CoreMessages", pattern);
    QString filled;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const int number = at + 1 < text.size() && text[at] == QLatin1Char('%') ? text[at + 1].digitValue() : -1;
        if (number >= 1 && number <= values.size()) {
            filled += values[number - 1];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

std::optional<QString> TranslatedMessage(const QString& message)
{
    for (const char* pattern : CoreMessages) {
        if (const auto values = ValuesOf(pattern, message))
            return Filled(pattern, *values);
    }
    return std::nullopt;
}

}  // namespace

QString HolidayDisplayName(const std::string& japaneseName)
{
    return QCoreApplication::translate("velmo::ui::HolidayNames", japaneseName.c_str());
}

QString MonthDayDisplay(int month, int day)
{
    return QCoreApplication::translate("velmo::ui::HolidayNames", "%1月%2日")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString CoreErrorText(const std::string& japaneseMessage)
{
    const QString message = QString::fromStdString(japaneseMessage);
    if (auto values = ValuesOf(LineOfRuleTable, message)) {
        if (const auto fault = TranslatedMessage(values->last()))
            values->last() = *fault;
        return Filled(LineOfRuleTable, *values);
    }
    if (const auto translated = TranslatedMessage(message))
        return *translated;
    const QString separator = QStringLiteral(": ");
    const qsizetype end = message.indexOf(separator);
    if (end > 0) {
        const QByteArray reason = message.left(end).toUtf8();
        const QString translated = QCoreApplication::translate("velmo::ui::ErrorReasons", reason.constData());
        return translated + message.mid(end);
    }
    const QString unwritable = QStringLiteral(" に書き込めません");
    if (message.endsWith(unwritable))
        return QCoreApplication::translate("velmo::ui::ErrorReasons", "%1 に書き込めません")
            .arg(message.chopped(unwritable.size()));
    return message;
}

}  // namespace velmo::ui
