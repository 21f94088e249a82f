/*
 * Builds CSV in memory: CsvBytes passes each field through CsvField, joins them into one text and
 * encodes it once at the end.
 */
#include "ui/common/csv.h"

namespace velmo::ui {

QString CsvField(const QString& field)
{
    const bool plain = !field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
                       !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r'));
    if (plain)
        return field;
    QString quoted = field;
    // Doubling comes before the outer quotes are added, which must stay single: a"b becomes
    // "a""b".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray CsvBytes(const QList<QStringList>& records)
{
    QString text;
    for (const QStringList& record : records) {
        QStringList fields;
        for (const QString& field : record)
            fields << CsvField(field);
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace velmo::ui
