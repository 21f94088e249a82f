/*
 * Puts a ride-point rule into words by collecting clauses. RidePointRuleSentence takes one clause
 * from the helper for the rule's shape, adds the points given on each ride, drops empty clauses
 * and joins the rest. A helper with nothing to say returns an empty string, and the dropping
 * relies on that.
 */
#include "ui/dialogs/ride_point_rule_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace velmo::ui {
namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup misses and the
// source text shows.
QString Translated(const char* text)
{
    return QCoreApplication::translate("RidePointRule", text);
}

// 5 reads "0.5", 100 reads "10".
QString PercentOfPerMille(int perMille)
{
    return QString::number(perMille / 10.0, 'f', perMille % 10 == 0 ? 0 : 1);
}

// The bands in use: those up to the first without a start.
QList<storage::IcBand> UsedBands(const storage::RouteRecord& route)
{
    // Bands after a gap are ignored: starts of 11, 0, 31 leave only the first.
    QList<storage::IcBand> bands;
    for (const storage::IcBand& band : route.icBands) {
        if (band.from <= 0)
            break;
        bands << band;
    }
    return bands;
}

QString RebatePart(const storage::RouteRecord& route)
{
    if (route.icRebateFrom <= 0)
        return {};
    if (route.icRebatePercent <= 0)
        return Translated(QT_TRANSLATE_NOOP("RidePointRule", "%1回目は運賃1回分を還元")).arg(route.icRebateFrom);
    // The rebate rate is in whole percent, unlike the bands' per mille, so it is not converted. A
    // start of 10 with 10 percent names ride 10 for the full fare and ride 11 for the rate.
    return Translated(QT_TRANSLATE_NOOP("RidePointRule", "%1回目は運賃1回分、%2回目から%3%を還元"))
        .arg(route.icRebateFrom)
        .arg(route.icRebateFrom + 1)
        .arg(route.icRebatePercent);
}

QString RideBandsPart(const QList<storage::IcBand>& bands)
{
    if (bands.isEmpty())
        return {};
    QStringList steps;
    for (const storage::IcBand& band : bands)
        steps << Translated(QT_TRANSLATE_NOOP("RidePointRule", "%1回目から%2%"))
                     .arg(band.from)
                     .arg(PercentOfPerMille(band.perMille));
    return Translated(QT_TRANSLATE_NOOP("RidePointRule", "%1を還元"))
        .arg(steps.join(Translated(QT_TRANSLATE_NOOP("RidePointRule", "、"))));
}

// Unlike the ride bands, the rate reached here applies to all rides of the month, so the wording
// gives thresholds ("or more") and not starting rides.
QString MonthBandPart(const QList<storage::IcBand>& bands)
{
    if (bands.isEmpty())
        return {};
    QStringList steps;
    for (const storage::IcBand& band : bands)
        steps << Translated(QT_TRANSLATE_NOOP("RidePointRule", "%1回以上なら%2%"))
                     .arg(band.from)
                     .arg(PercentOfPerMille(band.perMille));
    return Translated(QT_TRANSLATE_NOOP("RidePointRule", "月の乗車が%1をその月の全乗車に還元"))
        .arg(steps.join(Translated(QT_TRANSLATE_NOOP("RidePointRule", "、"))));
}

}  // namespace

QString RidePointRuleSentence(const storage::RouteRecord& route)
{
    QStringList parts;
    // The fields of the other shapes may still hold values; they are left out of the sentence.
    switch (route.icRuleShape) {
    case storage::IcRuleShape::OneFareBack:
        parts << RebatePart(route);
        break;
    case storage::IcRuleShape::RideBands:
        parts << RideBandsPart(UsedBands(route));
        break;
    case storage::IcRuleShape::MonthBand:
        parts << MonthBandPart(UsedBands(route));
        break;
    }
    if (route.icPointsPerMille > 0)
        parts << Translated(QT_TRANSLATE_NOOP("RidePointRule", "毎回%1%のポイント"))
                     .arg(PercentOfPerMille(route.icPointsPerMille));
    if (route.icFixedPoints > 0)
        parts << Translated(QT_TRANSLATE_NOOP("RidePointRule", "毎回%1円のポイント")).arg(route.icFixedPoints);
    // A null string equals an empty one here, so this removes the helpers' empty results, which
    // would otherwise leave a stray separator.
    parts.removeAll(QString());
    if (parts.isEmpty())
        return Translated(QT_TRANSLATE_NOOP("RidePointRule", "還元もポイントもありません"));
    return parts.join(Translated(QT_TRANSLATE_NOOP("RidePointRule", "。")));
}

QString RidePointSourceText(const storage::RidePointPreset& preset)
{
    // Both texts go in with one arg call, so a "%2" inside the source would stay as it is; chained
    // calls would replace it.
    return Translated(QT_TRANSLATE_NOOP("RidePointRule", "出典: %1（%2から）"))
        .arg(QString::fromStdString(preset.source), QString::fromStdString(preset.validFrom));
}

}  // namespace velmo::ui
