#pragma once
// The text-to-integer rule of edit fields, on QString, and the checks of amount and count fields
// that every form shares.

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace velmo::ui {

// Returns: `text` with its full-width ASCII forms (U+FF01-U+FF5E), as the IME types them, and the
// ideographic space in their narrow forms.
QString Narrowed(const QString& text);

// Returns: the integer in `text` by the rule of the settings file, full-width digits, signs and
// blanks (as the IME types them) read as their narrow forms.
std::optional<std::int32_t> TextToInt(const QString& text);

// Returns: the amount or count in `text` as people type it: what TextToInt takes, and also
// thousands separators set every three digits ("13,870", "１３，８７０") and a trailing 円.
std::optional<std::int32_t> ParseAmount(const QString& text);

// Returns: the amount or count typed in `field`, a line edit or an editable combo box. Else it
// warns "<name>は整数で入力して下さい！", gives `field` the focus and returns nothing.
std::optional<std::int32_t> CheckedAmount(QWidget* field, const QString& name);
// The same, and the value must lie in least..most: else the warning gives the range and `unit`.
std::optional<std::int32_t> CheckedAmountIn(QWidget* field, const QString& name, int least, int most,
                                            const QString& unit);

}  // namespace velmo::ui
