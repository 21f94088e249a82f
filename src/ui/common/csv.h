#pragma once
// CSV as spreadsheet programs in Japan open it without asking: UTF-8 with a byte-order mark (without
// it they read Shift_JIS), CRLF after each record.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmo::ui {

// Returns: `field` as it stands, or in double quotes with its quotes doubled when it holds a comma,
// a quote or a line break.
QString CsvField(const QString& field);

// Returns: the records, the first usually the header, each field through CsvField, with the
// byte-order mark before them and CRLF after each.
QByteArray CsvBytes(const QList<QStringList>& records);

}  // namespace velmo::ui
