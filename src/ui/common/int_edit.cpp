/*
 * Reads whole numbers from form fields, accepting full-width input and, for amounts, thousands
 * separators and a closing 円. CheckedAmountIn builds on CheckedAmount, which takes the field's
 * text through ParseAmount and warns when that fails. A caller that gets nothing back can
 * therefore stop without a message of its own.
 */
#include "ui/common/int_edit.h"

#include <QCoreApplication>

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include "storage/int_text.h"
#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

QString FieldText(const QWidget* field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->text();
    if (const auto* box = qobject_cast<const QComboBox*>(field))
        return box->currentText();
    // Any other kind of widget counts as empty text.
    return {};
}

void Warn(QWidget* field, const QString& message)
{
    ShowWarning(field->window(), message);
    field->setFocus();
}

}  // namespace

QString Narrowed(const QString& text)
{
    QString narrow = text;
    for (QChar& c : narrow) {
        // Full-width forms lie 0xFEE0 above their ASCII twins: １ is U+FF11, and 0xFF11 - 0xFEE0 =
        // 0x31, the digit 1.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        else if (c.unicode() == 0x3000)
            c = QLatin1Char(' ');
    }
    return narrow;
}

std::optional<std::int32_t> TextToInt(const QString& text)
{
    return storage::ParseInt32(Narrowed(text).toStdString());
}

std::optional<std::int32_t> ParseAmount(const QString& text)
{
    QString amount = Narrowed(text);
    if (amount.endsWith(QChar(u'円')))
        amount.chop(1);
    // Commas go only once the grouping has matched: "13,870" becomes 13870, while "1,38" and
    // "1387,0" give nothing.
    if (amount.contains(QLatin1Char(','))) {
        static const QRegularExpression grouped(QStringLiteral("^[ \\t]*[+-]?[0-9]{1,3}(,[0-9]{3})+$"));
        if (!grouped.match(amount).hasMatch())
            return std::nullopt;
        amount.remove(QLatin1Char(','));
    }
    return storage::ParseInt32(amount.toStdString());
}

std::optional<std::int32_t> CheckedAmount(QWidget* field, const QString& name)
{
    const auto value = ParseAmount(FieldText(field));
    if (!value)
        Warn(field, name + QCoreApplication::translate("velmo::ui::IntEdit", "は整数で入力して下さい！"));
    return value;
}

std::optional<std::int32_t> CheckedAmountIn(QWidget* field, const QString& name, int least, int most,
                                            const QString& unit)
{
    const auto value = CheckedAmount(field, name);
    // An empty value has already been warned about in CheckedAmount, so it skips the range check
    // and no second box appears.
    if (value && (*value < least || *value > most)) {
        Warn(field,
             QCoreApplication::translate("velmo::ui::IntEdit", "%1は%2～%3%4で入力して下さい！")
                 .arg(name)
                 .arg(least)
                 .arg(most)
                 .arg(unit));
        return std::nullopt;
    }
    return value;
}

}  // namespace velmo::ui
