/*
 * Words weekly patterns, paces and pass verdicts as short translated texts. PatternLine and
 * PaceVerdictLine build full lines out of the smaller texts, so a change to one of those shows in
 * both its own callers and these lines. Weekdays are listed Monday first, but the arrays they
 * index start on Sunday, so lookups go through c_encoding().
 */
#include "ui/dialogs/pattern_texts.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

#include "ui/dialogs/plan_texts.h"

namespace velmo::ui {
namespace {

using namespace std::chrono;

// Monday first, as a working week reads.
constexpr weekday MondayFirst[] = {Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday};

// One decimal, with the locale's point: "2.8".
QString DaysText(double days)
{
    // std::round takes halves away from zero: 2.25 becomes 22.5, then 23, and reads "2.3". The C
    // locale keeps the point whatever the user's own locale writes.
    return QLocale::c().toString(std::round(days * 10) / 10, 'f', 1);
}

}  // namespace

QString WeekdayShortName(weekday day)
{
    static const char* const names[] = {QT_TRANSLATE_NOOP("velmo::ui::PatternTexts", "日"),
                                        QT_TRANSLATE_NOOP("velmo::ui::PatternTexts", "月"),
                                        QT_TRANSLATE_NOOP("velmo::ui::PatternTexts", "火"),
                                        QT_TRANSLATE_NOOP("velmo::ui::PatternTexts", "水"),
                                        QT_TRANSLATE_NOOP("velmo::ui::PatternTexts", "木"),
                                        QT_TRANSLATE_NOOP("velmo::ui::PatternTexts", "金"),
                                        QT_TRANSLATE_NOOP("velmo::ui::PatternTexts", "土")};
    // A weekday that is not ok() can encode above 6; the remainder keeps the index inside the
    // seven names.
    return QCoreApplication::translate("velmo::ui::PatternTexts", names[day.c_encoding() % 7]);
}

QString PatternSharesText(const planner::WeeklyPattern& pattern)
{
    QStringList parts;
    for (weekday day : MondayFirst) {
        // Goes by the count, not the rounded share: a weekday with a share of 0.004 is still
        // listed, as 0%.
        if (pattern.days[day.c_encoding()].travelled > 0)
            parts << QCoreApplication::translate("velmo::ui::PatternTexts", "%1 %2%")
                         .arg(WeekdayShortName(day))
                         .arg(std::lround(pattern.Share(day) * 100));
    }
    return parts.join(QCoreApplication::translate("velmo::ui::PatternTexts", "、"));
}

QString PaceText(const planner::WeeklyPattern& pattern)
{
    return QCoreApplication::translate("velmo::ui::PatternTexts", "週%1日（直近%2週）")
        .arg(DaysText(pattern.DaysPerWeek()))
        .arg(pattern.span.weeks);
}

QString PatternLine(const planner::WeeklyPattern& pattern)
{
    if (!pattern.Measured())
        return QCoreApplication::translate("velmo::ui::PatternTexts",
                                           "通勤パターン: 出勤のある週が%1週しかなく、測れません（%2週以上必要）")
            .arg(pattern.weeksCounted)
            .arg(planner::MinPatternWeeks);
    // One arg() call replaces both markers in a single pass, so the percent signs within the
    // shares are not searched for markers.
    return QCoreApplication::translate("velmo::ui::PatternTexts", "通勤パターン: %1　%2")
        .arg(PatternSharesText(pattern), PaceText(pattern));
}

QString TravelWeekdaysText(const storage::RestDayFlags& restDays)
{
    QString text;
    for (weekday day : MondayFirst) {
        if (!restDays[day.c_encoding()])
            text += WeekdayShortName(day);
    }
    // Empty only when all seven days are flagged as rest days.
    return text.isEmpty() ? QCoreApplication::translate("velmo::ui::PatternTexts", "なし") : text;
}

QString PassFromDaysText(const planner::PassFromDays& pass, int maxDays)
{
    const QString name = WayName(pass.pass.way, pass.pass.months);
    // No value means that the pass stays dearer even at `maxDays` days a week.
    if (pass.fromDays)
        return QCoreApplication::translate("velmo::ui::PatternTexts", "%1は週%2日から得").arg(name).arg(*pass.fromDays);
    return QCoreApplication::translate("velmo::ui::PatternTexts", "%1は週%2日でも割高").arg(name).arg(maxDays);
}

QString PaceVerdictLine(const planner::PaceVerdict& verdict)
{
    QString line = QCoreApplication::translate("velmo::ui::PatternTexts", "　週%1日（直近%2週）では %3 が最安")
                       .arg(DaysText(verdict.daysPerWeek))
                       .arg(verdict.weeks)
                       .arg(WayName(verdict.cheapest.way, verdict.cheapest.months));
    if (verdict.pass)
        line += QCoreApplication::translate("velmo::ui::PatternTexts", "。") +
                PassFromDaysText(*verdict.pass, verdict.maxDays);
    return line;
}

}  // namespace velmo::ui
