#include "ui/common/core_texts.h"

#include <QCoreApplication>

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
